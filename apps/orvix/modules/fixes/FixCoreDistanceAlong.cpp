#include "modules/fixes/FixCoreDistanceAlong.h"

#include "modules/fixes/FixCoreInputs.h"

#include <cmath>

namespace {
constexpr double notDueSeconds = 999.0;
constexpr double speedLookBackSeconds = 5.0;
} // namespace

FixCoreDistanceAlong::FixCoreDistanceAlong(const FixCoreInputs &inputs)
    : FixCoreBase(inputs)
{ }

FixCoreDistanceAlong::~FixCoreDistanceAlong() = default;

double FixCoreDistanceAlong::secondsToNextFix(double now) const
{
    const double alongSpeed = inputs().positions.alongSpeed(speedLookBackSeconds);
    if (inputs().speed == 0.0 || alongSpeed == 0.0)
        return notDueSeconds;
    const PositionBuffer::sElem position = inputs().positions.interpolate(now, true);
    if (position.time == 0.0)
        return 0.0;
    return (settings().FixInterval - std::fabs(position.along - inputs().lastAlong)) / alongSpeed;
}

double FixCoreDistanceAlong::actualInterval(
    const PositionBuffer::sElem &position, bool isStartOfLine) const
{
    if (isStartOfLine)
        return 0.0;
    return std::fabs(position.along - inputs().lastAlong);
}
