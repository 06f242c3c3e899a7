#pragma once

#include <QtGlobal>

namespace Tvl::OrvixShared {

// Running count of packets or items with the start of the current window,
// from which a display derives a rate and an age.
struct RawDataCounter
{
    // Seconds after the window start past which the next update opens a new window.
    static constexpr double windowSeconds = 5.0;

    qint32 id = 0;
    double lastTime = 0.0;
    qint64 total = 0;
    qint64 count = 0;
    double windowStartTime = 0.0;
    qint64 windowStartTotal = 0;
    qint64 windowStartCount = 0;

    // Counts one packet or item of that amount at clock time t.
    void update(double t, qint64 amount);

    bool operator==(const RawDataCounter &other) const;
    bool operator!=(const RawDataCounter &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
