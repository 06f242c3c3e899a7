#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Tvl::Data {

// Names one formattable value of a data item: which object (firstId, secondId,
// thirdId) of which data kind, and which quantity (itemType).
struct ItemId
{
    qint32 firstId = 0;
    qint32 secondId = 0;
    qint32 thirdId = 0;
    qint32 dataKind = 0;
    qint32 itemType = 0;
    QString name;

    // Letter of the data kind followed by the ids, e.g. "M3,-1" or "O5".
    QByteArray key() const;
    // "T" + item type + key(); equals the key of the ItemValue an item yields for this id.
    QByteArray typedKey() const;

    // Parses a key text; false (record unchanged) for an empty text or an unknown letter.
    bool fromKeyText(const QString &text);
    // Parses a typed key ("T" digits key text).
    bool readTypedKey(const QString &text);
};

} // namespace Tvl::Data
