#include "modules/clock/WindowsClock.h"

#include "clock/CounterSeconds.h"
#include "platform/systemclock/ISystemClock.h"
#include "platform/systemclock/PerformanceCounter.h"

#include <algorithm>
#include <cmath>

namespace ClockSync {

int setWindowsClock(Tvl::Platform::ISystemClock &systemClock, qint64 counterReading,
    double clockTime, double tolerance, qint64 &milliseconds)
{
    using Tvl::Platform::SetSystemTimeResult;

    milliseconds = 0;
    const double elapsed = Tvl::Clock::counterSecondsBetween(
        counterReading, Tvl::Platform::performanceCounter(), Tvl::Platform::performanceFrequency());
    const double time = clockTime + elapsed;
    const double error = time - systemClock.currentTime();
    if (!std::isfinite(error))
        return WindowsClockFailed;
    if (std::abs(error) <= tolerance)
        return WindowsClockWithinTolerance;

    // Kept inside the 64-bit range; no clock is ever that far off.
    const double correction = std::clamp(std::trunc(1000.0 * error + 0.5), -9.0e18, 9.0e18);
    milliseconds = static_cast<qint64>(correction);
    switch (systemClock.setTime(time)) {
    case SetSystemTimeResult::Done:
        return WindowsClockSet;
    case SetSystemTimeResult::NotPermitted:
        return WindowsClockNoPrivilege;
    case SetSystemTimeResult::Failed:
        break;
    }
    return WindowsClockFailed;
}

} // namespace ClockSync
