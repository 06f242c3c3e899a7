#pragma once

#include "decode/formats/ITranslator.h"

#include <QPair>
#include <QStringList>
#include <QVariantMap>

#include <map>

namespace Tvl::Decode::Fmt {

// Orders texts without regard to case, so that keys differing only in case are one key.
struct CaseInsensitiveLess
{
    bool operator()(const QString &a, const QString &b) const
    {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }
};

// A named list of text pairs; decode maps source words to targets, encode the reverse.
// An empty name means the table is not in use.
class TranslateTable : public ITranslator
{
public:
    using TextMap = std::map<QString, QString, CaseInsensitiveLess>;

    TranslateTable() = default;
    // The built-in table of kind 1, 2 or 3, unswapped; any other kind gives an empty table.
    explicit TranslateTable(int32_t kind);
    explicit TranslateTable(const QVariantMap &map);

    bool operator==(const TranslateTable &other) const;
    bool operator!=(const TranslateTable &other) const;

    void clear();
    QString name() const;

    QString encode(const QVariant &value) const override;
    QString decode(const QVariant &value) const override;

    // With keepDirection false the maps and defaults are exchanged.
    void loadPredefined(int32_t kind, bool keepDirection);

    void toSettingsMap(QVariantMap &map, const QString &prefix, const QString &suffix) const;
    bool fromSettingsMap(const QVariantMap &map, const QString &prefix, const QString &suffix);

    QStringList toStringList() const;
    bool fromStringList(const QStringList &lines);

    QPair<QStringList, QStringList> entries() const;
    QStringList entryLines() const;

    TextMap encoderMap;
    TextMap decoderMap;
    QString encoderDefault;
    QString decoderDefault;
    QString tableName;

private:
    void rebuildEncoder();
};

} // namespace Tvl::Decode::Fmt
