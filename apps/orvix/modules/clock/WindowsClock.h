#pragma once

#include <QtGlobal>

namespace Tvl::Platform {
class ISystemClock;
}

namespace ClockSync {

// Results of setting the operating system's clock.
enum WindowsClockResult : int
{
    WindowsClockSet = 0,
    WindowsClockWithinTolerance = 1,
    WindowsClockNoPrivilege = 2,
    WindowsClockFailed = 3
};

// Sets the system clock to the process-clock time clockTime, read at the
// performance-counter reading counterReading and carried forward to now,
// unless the two agree within the tolerance (seconds). milliseconds receives
// the correction, 0 when nothing was set. Returns a WindowsClockResult.
int setWindowsClock(Tvl::Platform::ISystemClock &systemClock, qint64 counterReading,
    double clockTime, double tolerance, qint64 &milliseconds);

} // namespace ClockSync
