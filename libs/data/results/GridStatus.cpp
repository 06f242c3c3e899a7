#include "data/results/GridStatus.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"

#include <QDataStream>

#include <cmath>

namespace Tvl::Data {

namespace {
constexpr qint32 streamVersion = 1;
constexpr qint32 kindGridStatus = 105;
constexpr qint32 firstItemType = 900;
constexpr qint32 lastItemType = 906;
} // namespace

qint32 GridStatus::getKind() const
{
    return kindGridStatus;
}

double GridStatus::getTime() const
{
    return time;
}

double GridStatus::getTimeTag() const
{
    return time;
}

double GridStatus::getDecodedTime() const
{
    return time;
}

bool GridStatus::isValid() const
{
    return true;
}

void GridStatus::clear()
{
    *this = GridStatus();
}

bool GridStatus::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << time << gridFileName << cellSize << qint64(currentSize) << recording
           << multibeamOverlap << meanHeightDiff << meanHitCount << coverageSpeed;
    return stream.status() == QDataStream::Ok;
}

bool GridStatus::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    qint64 size = 0;
    stream >> time >> gridFileName >> cellSize >> size >> recording >> multibeamOverlap
        >> meanHeightDiff >> meanHitCount >> coverageSpeed;
    currentSize = quint64(size);
    return stream.status() == QDataStream::Ok;
}

bool GridStatus::getItemIds(std::vector<ItemId> &ids) const
{
    for (qint32 itemType = firstItemType; itemType <= lastItemType; ++itemType)
        ids.push_back(makeResultItemId(kindGridStatus, itemType, 0));
    return true;
}

bool GridStatus::getItemValue(const ItemId &id, ItemValue &value) const
{
    QVariant result;
    qint32 unit = UnitNone;
    switch (id.itemType) {
    case 900:
        result = cellSize;
        unit = UnitLength;
        break;
    case 901:
        result = gridFileName;
        break;
    case 902:
        result = std::ldexp(double(currentSize), -20);
        break;
    case 903:
        result = multibeamOverlap;
        break;
    case 904:
        result = meanHeightDiff;
        unit = UnitLength;
        break;
    case 905:
        result = int(meanHitCount);
        break;
    case 906:
        result = coverageSpeed;
        break;
    default:
        value.reset();
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

} // namespace Tvl::Data
