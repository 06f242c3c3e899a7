#include "modules/fixes/FixCoreTime.h"

#include "modules/fixes/FixCoreInputs.h"

#include <cmath>

FixCoreTime::FixCoreTime(const FixCoreInputs &inputs)
    : FixCoreBase(inputs)
{ }

FixCoreTime::~FixCoreTime() = default;

double FixCoreTime::secondsToNextFix(double) const
{
    return settings().FixInterval - inputs().secondsSinceLastFix;
}

double FixCoreTime::actualInterval(const PositionBuffer::sElem &, bool isStartOfLine) const
{
    if (isStartOfLine)
        return 0.0;
    return std::fabs(inputs().secondsSinceLastFix);
}
