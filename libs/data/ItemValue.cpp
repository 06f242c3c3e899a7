#include "data/ItemValue.h"

#include "data/ItemId.h"
#include "util/VariantStream.h"

#include <QDataStream>

namespace Tvl::Data {

namespace {
constexpr qint32 streamVersion = 1;
}

ItemValue::ItemValue(const QByteArray &subKey, qint32 itemType, qint32 unitCode, int value)
    : subKey(subKey)
    , itemType(itemType)
    , unitCode(unitCode)
    , value(value)
{
    updateKey();
}

ItemValue::ItemValue(
    const QByteArray &subKey, qint32 itemType, qint32 unitCode, const QString &value)
    : subKey(subKey)
    , itemType(itemType)
    , unitCode(unitCode)
    , value(value)
{
    updateKey();
}

ItemValue ItemValue::observation(qint32 itemType, qint32 unitCode, double value)
{
    ItemValue record;
    record.itemType = itemType;
    record.unitCode = unitCode;
    record.value = value;
    record.setObservation(0);
    return record;
}

void ItemValue::updateKey()
{
    key = 'T' + QByteArray::number(itemType) + subKey;
}

void ItemValue::setObservation(qint32 observation)
{
    subKey = 'O' + QByteArray::number(observation);
    updateKey();
}

qint32 ItemValue::observationNumber() const
{
    int end = 1;
    while (end < subKey.size() && subKey.at(end) >= '0' && subKey.at(end) <= '9')
        ++end;
    if (end <= 1)
        return 0;
    bool ok = false;
    const qint32 number = subKey.mid(1, end - 1).toInt(&ok);
    // A digit run too long for 32 bits names no observation.
    return ok ? number : 0;
}

QString ItemValue::valueText(int decimals) const
{
    if (decimals == -1 || value.userType() != QMetaType::Double)
        return value.toString();
    return QString::number(value.toDouble(), 'f', decimals);
}

bool ItemValue::writeTo(QDataStream &stream) const
{
    stream << streamVersion << QString::fromUtf8(key) << QString::fromUtf8(subKey) << itemType
           << unitCode << value;
    return stream.status() == QDataStream::Ok;
}

bool ItemValue::readFrom(QDataStream &stream)
{
    reset();
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    QString keyText;
    QString subKeyText;
    stream >> keyText >> subKeyText >> itemType >> unitCode;
    // Values are numbers and texts; any other type in a stream from outside is refused.
    if (!Util::readPlainVariant(stream, value)) {
        reset();
        return false;
    }
    key = keyText.toUtf8();
    subKey = subKeyText.toUtf8();
    return stream.status() == QDataStream::Ok;
}

void ItemValue::reset()
{
    *this = ItemValue();
}

void fillItemValue(const ItemId &id, qint32 unitCode, const QVariant &result, ItemValue &value)
{
    value.subKey = id.key();
    value.itemType = id.itemType;
    value.unitCode = unitCode;
    value.value = result;
    value.updateKey();
}

} // namespace Tvl::Data
