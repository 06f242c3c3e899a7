#pragma once

#include <QtGlobal>

#include <utility>

class ClockImpl;

// The process clock as the acquisition program, its modules and drivers read
// it. Times are seconds since 1970-01-01 UTC; seconds since start-up count
// from the performance counter's origin.
namespace Tvl::OrvixShared {

ClockImpl *clockImplementation();
double currentClockTime();
double clockSecondsSinceStartup();
// (clock time, seconds since start-up) of one instant.
std::pair<double, double> currentClockTimeAndSecondsSinceStartup();
// The clock time of a moment given in seconds since start-up; the fallback
// while the clock is not synchronised.
double clockTimeFromSecondsSinceStartup(double secondsSinceStartup, double fallbackTime);
// Synchronises the clock to the time at that counter reading; returns the
// clock's jump (0 for a first synchronisation).
double setClockSync(qint64 counter, double time, double accuracy);
void restoreSystemClock();
bool clockSyncActive();
double clockAccuracy();
double clockAgeOfLastSync();

} // namespace Tvl::OrvixShared
