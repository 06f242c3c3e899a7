#include "acquisition/timing/TimerSchedule.h"

#include "math/ScalarMath.h"

#include <cmath>
#include <limits>

namespace Tvl::OrvixShared {

namespace {

qint32 roundedMilliseconds(double seconds)
{
    const double milliseconds = Math::roundToDecimals(seconds * 1000.0, 0);
    if (std::isnan(milliseconds))
        return 0;
    if (milliseconds >= static_cast<double>(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (milliseconds <= static_cast<double>(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(milliseconds);
}

} // namespace

TimerSchedule TimerSchedule::at(double now, qint32 intervalMs, qint32 offsetMs)
{
    TimerSchedule schedule;
    schedule.now = now;
    if (intervalMs <= 0)
        return schedule;

    const double interval = intervalMs * 0.001;
    const double offset = offsetMs * 0.001;
    // The nearest instant of the offset grid, so that offsets beyond half an
    // interval still measure the deviation from the instant nearest to now.
    double base = Math::roundToStep(now - offset, interval) + offset;
    schedule.deviation = roundedMilliseconds(now - base);
    while (base < now + interval * 0.5)
        base += interval;
    schedule.wait = roundedMilliseconds(base - now);
    return schedule;
}

} // namespace Tvl::OrvixShared
