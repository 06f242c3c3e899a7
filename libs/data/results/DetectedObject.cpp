#include "data/results/DetectedObject.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"

#include <QDataStream>

namespace Tvl::Data {

namespace {
constexpr qint32 streamVersion = 1;
constexpr qint32 kindDetectedObject = 103;
constexpr qint32 firstItemType = 750;
constexpr qint32 lastItemType = 757;
} // namespace

qint32 DetectedObject::getKind() const
{
    return kindDetectedObject;
}

qint32 DetectedObject::getSourceId() const
{
    return sourceId;
}

double DetectedObject::getTime() const
{
    return time;
}

double DetectedObject::getTimeTag() const
{
    return timeTag;
}

double DetectedObject::getDecodedTime() const
{
    return time;
}

bool DetectedObject::isValid() const
{
    return true;
}

void DetectedObject::clear()
{
    *this = DetectedObject();
}

bool DetectedObject::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << sourceId << valueA << valueB << time << timeTag << quality
           << centerEasting << centerNorthing << centerHeight << detectionEasting
           << detectionNorthing << detectionHeight;
    for (double value : values)
        stream << value;
    stream << objectType;
    return stream.status() == QDataStream::Ok;
}

bool DetectedObject::readFromStream(QDataStream &stream)
{
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    stream >> sourceId >> valueA >> valueB >> time >> timeTag >> quality >> centerEasting
        >> centerNorthing >> centerHeight >> detectionEasting >> detectionNorthing
        >> detectionHeight;
    for (double &value : values)
        stream >> value;
    stream >> objectType;
    return stream.status() == QDataStream::Ok;
}

bool DetectedObject::getItemIds(std::vector<ItemId> &ids) const
{
    for (qint32 itemType = firstItemType; itemType <= lastItemType; ++itemType)
        ids.push_back(makeResultItemId(kindDetectedObject, itemType, sourceId));
    return true;
}

bool DetectedObject::getItemValue(const ItemId &id, ItemValue &value) const
{
    QVariant result;
    qint32 unit = UnitLength;
    switch (id.itemType) {
    case 750:
        result = centerEasting;
        break;
    case 751:
        result = centerNorthing;
        break;
    case 752:
        result = centerHeight;
        break;
    case 753:
        result = detectionEasting;
        break;
    case 754:
        result = detectionNorthing;
        break;
    case 755:
        result = detectionHeight;
        break;
    case 756:
        result = quality;
        unit = UnitNone;
        break;
    case 757:
        result = int(objectType);
        unit = UnitNone;
        break;
    default:
        value.reset();
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

} // namespace Tvl::Data
