#include "data/results/FixResult.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"

#include <QDataStream>

namespace Tvl::Data {

namespace {
constexpr qint32 streamVersion = 1;
constexpr qint32 kindFix = 102;
constexpr qint32 itemTypes[] = { 800, 801, 802, 803, 804, 805 };
} // namespace

qint32 FixResult::getKind() const
{
    return kindFix;
}

double FixResult::getTime() const
{
    return time;
}

double FixResult::getTimeTag() const
{
    return timeTag;
}

double FixResult::getDecodedTime() const
{
    return time;
}

bool FixResult::isValid() const
{
    return true;
}

void FixResult::clear()
{
    *this = FixResult();
}

bool FixResult::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << fixFlags << timeTag << time << actualInterval << timeToNext
           << fixValue << fixNumber << easting << northing << height << fixValue2;
    return stream.status() == QDataStream::Ok;
}

bool FixResult::readFromStream(QDataStream &stream)
{
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    stream >> fixFlags >> timeTag >> time >> actualInterval >> timeToNext >> fixValue >> fixNumber
        >> easting >> northing >> height >> fixValue2;
    return stream.status() == QDataStream::Ok;
}

bool FixResult::getItemIds(std::vector<ItemId> &ids) const
{
    for (qint32 itemType : itemTypes)
        ids.push_back(makeResultItemId(kindFix, itemType, 0));
    return true;
}

bool FixResult::getItemValue(const ItemId &id, ItemValue &value) const
{
    QVariant result;
    qint32 unit = UnitLength;
    switch (id.itemType) {
    case 800:
        result = uint(fixNumber);
        unit = UnitNone;
        break;
    case 801:
        result = timeToNext;
        unit = UnitNone;
        break;
    case 802:
        result = easting;
        break;
    case 803:
        result = northing;
        break;
    case 804:
        result = height;
        break;
    case 805:
        result = actualInterval;
        break;
    default:
        value.reset();
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

QString FixResult::fixLabel() const
{
    const QString number = QString::number(fixNumber);
    if (fixFlags & FlagStartOfLine)
        return QStringLiteral("SOL ") + number;
    if (fixFlags & FlagEndOfLine)
        return QStringLiteral("EOL ") + number;
    return QStringLiteral("FIX ") + number;
}

} // namespace Tvl::Data
