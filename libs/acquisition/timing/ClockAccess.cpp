/*
 * Gives the rest of the program free functions for the one shared clock. Each of them forwards to
 * the same ClockImpl, which is looked up on first use and then kept.
 */
#include "acquisition/timing/ClockAccess.h"

#include "clock/ClockImpl.h"

#include <atomic>

namespace Tvl::OrvixShared {

namespace {

// Fetched on first use; every thread that fetches it stores the same value.
std::atomic<ClockImpl *> cachedClock { nullptr };

// Threads may race here and look the clock up twice, which does no harm as they store the same
// pointer; the atomic keeps the race defined. The lookup must not return null, since the result is
// dereferenced.
ClockImpl &clock()
{
    ClockImpl *current = cachedClock.load(std::memory_order_relaxed);
    if (!current) {
        current = GetClockImplementation();
        cachedClock.store(current, std::memory_order_relaxed);
    }
    return *current;
}

} // namespace

ClockImpl *clockImplementation()
{
    return &clock();
}

double currentClockTime()
{
    return clock().getCurrentTime();
}

double clockSecondsSinceStartup()
{
    return clock().getCurrentSecSinceStartup();
}

// Asks once for both values, as two separate calls would let time pass between the readings.
std::pair<double, double> currentClockTimeAndSecondsSinceStartup()
{
    return clock().getCurrentTimeAndSecSinceStartup();
}

double clockTimeFromSecondsSinceStartup(double secondsSinceStartup, double fallbackTime)
{
    return clock().getTimeFromSecSinceStartup(secondsSinceStartup, fallbackTime);
}

double setClockSync(qint64 counter, double time, double accuracy)
{
    return clock().setClock(counter, time, accuracy);
}

void restoreSystemClock()
{
    clock().restoreToSystemClock();
}

bool clockSyncActive()
{
    return clock().isSyncActive();
}

double clockAccuracy()
{
    return clock().getAccuracy();
}

double clockAgeOfLastSync()
{
    return clock().getAgeOfLastSync();
}

} // namespace Tvl::OrvixShared
