#include "modules/fixes/FixCoreDistanceSailed.h"

#include "modules/fixes/FixCoreInputs.h"

#include <cmath>

namespace {

constexpr double notDueSeconds = 999.0;

double distanceFromLastFix(const FixCoreInputs &inputs, const PositionBuffer::sElem &position)
{
    return std::hypot(position.x - inputs.lastFix.easting, position.y - inputs.lastFix.northing);
}

} // namespace

FixCoreDistanceSailed::FixCoreDistanceSailed(const FixCoreInputs &inputs)
    : FixCoreBase(inputs)
{ }

FixCoreDistanceSailed::~FixCoreDistanceSailed() = default;

double FixCoreDistanceSailed::secondsToNextFix(double now) const
{
    // A vessel at rest never reaches the next fix.
    if (inputs().speed == 0.0)
        return notDueSeconds;
    const PositionBuffer::sElem position = inputs().positions.interpolate(now, true);
    if (position.time == 0.0)
        return 0.0;
    return (settings().FixInterval - distanceFromLastFix(inputs(), position)) / inputs().speed;
}

double FixCoreDistanceSailed::actualInterval(
    const PositionBuffer::sElem &position, bool isStartOfLine) const
{
    if (isStartOfLine)
        return 0.0;
    return distanceFromLastFix(inputs(), position);
}
