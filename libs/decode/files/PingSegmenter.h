#pragma once

#include "data/results/PingBeam.h"

namespace Tvl::Decode {

// Decides, point by point, where one ping of a point file ends and the next begins: by a
// time gap (optionally also by a change of system), by a jump in point spacing, or by a
// fixed number of points.
class PingSegmenter
{
public:
    enum Mode
    {
        Spacing = 1,
        Time = 2,
        Count = 3
    };

    PingSegmenter() = default;

    // Mode and time gap stay.
    void reset();
    void setSpacingMode(int minPoints, int maxPoints);
    void setTimeMode(bool splitOnSystem, double gap);
    void setCountMode(int maxPoints);

    // Time mode: the point opens the current ping.
    void start(const Data::PingBeam &point);
    // True when the point begins a new ping; the caller keeps it for that ping.
    bool isNewPing(const Data::PingBeam &point);
    // The largest double while no distance has been summed.
    double meanSpacing() const;

    int mode() const { return m_mode; }
    int pointsInPing() const { return m_pointsInPing; }
    int spacingCount() const { return m_spacingCount; }

private:
    static constexpr int spacingWindow = 500;
    static constexpr int spacingWarmUp = 50;

    bool isNewPingBySpacing(const Data::PingBeam &point);
    bool isNewPingByTime(const Data::PingBeam &point) const;

    double m_spacingSum = 0.0;
    int m_spacingCount = 0;
    int m_minPoints = 1;
    int m_maxPoints = 4096;
    double m_timeGap = 0.0;
    bool m_splitOnSystem = false;
    int m_mode = Time;
    Data::PingBeam m_firstPoint;
    Data::PingBeam m_lastPoint;
    int m_pointsInPing = 0;
    bool m_checkedTimes = false;
};

} // namespace Tvl::Decode
