#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class QDataStream;

namespace Tvl::Data {

struct ItemId;

// One formattable value of a data item. Consumers match values by key alone.
struct ItemValue
{
    QByteArray key; // "T" + itemType + subKey, see updateKey
    QByteArray subKey; // "O<observation>" for raw values, an item id key text otherwise
    qint32 itemType = 0;
    qint32 unitCode = 0;
    QVariant value; // invalid means "not filled"

    ItemValue() = default;
    ItemValue(const QByteArray &subKey, qint32 itemType, qint32 unitCode, int value);
    ItemValue(const QByteArray &subKey, qint32 itemType, qint32 unitCode, const QString &value);
    // A raw item's value of observation 0.
    static ItemValue observation(qint32 itemType, qint32 unitCode, double value);

    void updateKey();
    void setDouble(double x) { value = x; }
    void setObservation(qint32 observation);
    qint32 observationNumber() const;

    // Doubles in fixed notation with the given decimals; other values (or -1) as QVariant text.
    QString valueText(int decimals) const;

    bool writeTo(QDataStream &stream) const;
    bool readFrom(QDataStream &stream);

    void reset();
};

// Fills value with the key of id, its item type, the unit and the result.
void fillItemValue(const ItemId &id, qint32 unitCode, const QVariant &result, ItemValue &value);

} // namespace Tvl::Data
