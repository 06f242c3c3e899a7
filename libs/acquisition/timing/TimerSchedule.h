#pragma once

#include <QtGlobal>

namespace Tvl::OrvixShared {

// Where a clock time stands against the instants that are whole multiples of
// an interval plus an offset.
struct TimerSchedule
{
    // The clock time the schedule was taken at.
    double now = 0.0;
    // Milliseconds until the next aligned instant at least half an interval ahead.
    qint32 wait = 0;
    // Milliseconds from the nearest aligned instant to now.
    qint32 deviation = 0;

    // Without a positive interval nothing is aligned: wait and deviation are 0.
    static TimerSchedule at(double now, qint32 intervalMs, qint32 offsetMs);
};

} // namespace Tvl::OrvixShared
