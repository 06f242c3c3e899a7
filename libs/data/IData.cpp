/*
 * Default answers for data items that override little: streaming and item lookups report failure,
 * times and source id are 0, and the item counts as valid.
 */
#include "data/IData.h"

namespace Tvl::Data {

IData::~IData() = default;

qint32 IData::getSourceId() const
{
    return 0;
}

double IData::getTime() const
{
    return 0.0;
}

bool IData::writeToStream(QDataStream &) const
{
    return false;
}

bool IData::readFromStream(QDataStream &)
{
    return false;
}

double IData::getTimeTag() const
{
    return 0.0;
}

double IData::getDecodedTime() const
{
    return 0.0;
}

bool IData::isValid() const
{
    return true;
}

std::pair<double, double> IData::getTimeRange(double) const
{
    // A virtual call, so a kind overriding only getTime() gets a matching span.
    const double time = getTime();
    return { time, time };
}

bool IData::getItemIds(std::vector<ItemId> &) const
{
    return false;
}

bool IData::getItemValue(const ItemId &, ItemValue &) const
{
    return false;
}

} // namespace Tvl::Data
