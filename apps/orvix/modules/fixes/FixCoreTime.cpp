#include "modules/fixes/FixCoreTime.h"

#include "modules/fixes/FixCoreInputs.h"

#include <cmath>

FixCoreTime::FixCoreTime(const FixCoreInputs &inputs)
    : FixCoreBase(inputs)
{ }

FixCoreTime::~FixCoreTime() = default;

double FixCoreTime::secondsToNextFix(double lastFixTime, double now) const
{
    return lastFixTime + settings().FixInterval - now;
}

double FixCoreTime::actualInterval(const PositionBuffer::sElem &position, bool isStartOfLine) const
{
    if (isStartOfLine)
        return 0.0;
    return std::fabs(position.time - inputs().lastFix.time);
}
