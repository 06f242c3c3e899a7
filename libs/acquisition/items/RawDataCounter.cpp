#include "acquisition/items/RawDataCounter.h"

namespace Tvl::OrvixShared {

void RawDataCounter::update(double t, qint64 amount)
{
    if (t > windowStartTime + windowSeconds) {
        windowStartTime = lastTime;
        windowStartTotal = total;
        windowStartCount = count;
    }
    total += amount;
    ++count;
    lastTime = t;
}

bool RawDataCounter::operator==(const RawDataCounter &other) const
{
    return id == other.id && lastTime == other.lastTime && total == other.total
        && count == other.count && windowStartTime == other.windowStartTime
        && windowStartTotal == other.windowStartTotal && windowStartCount == other.windowStartCount;
}

} // namespace Tvl::OrvixShared
