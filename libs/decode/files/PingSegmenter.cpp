#include "decode/files/PingSegmenter.h"

#include <cmath>
#include <limits>

namespace Tvl::Decode {

void PingSegmenter::reset()
{
    m_pointsInPing = 0;
    m_spacingSum = 0.0;
    m_spacingCount = 0;
    m_checkedTimes = false;
    m_minPoints = 1;
    m_maxPoints = 4096;
    m_splitOnSystem = false;
    m_firstPoint = Data::PingBeam();
    m_lastPoint = Data::PingBeam();
}

void PingSegmenter::setSpacingMode(int minPoints, int maxPoints)
{
    reset();
    m_minPoints = minPoints;
    m_maxPoints = maxPoints;
    m_mode = Spacing;
}

void PingSegmenter::setTimeMode(bool splitOnSystem, double gap)
{
    reset();
    m_timeGap = gap;
    m_splitOnSystem = splitOnSystem;
    m_mode = Time;
}

void PingSegmenter::setCountMode(int maxPoints)
{
    reset();
    m_maxPoints = maxPoints;
    m_mode = Count;
}

void PingSegmenter::start(const Data::PingBeam &point)
{
    if (m_mode != Time)
        return;
    m_pointsInPing = 1;
    m_firstPoint = point;
    m_lastPoint = point;
}

double PingSegmenter::meanSpacing() const
{
    if (m_spacingCount == 0)
        return std::numeric_limits<double>::max();
    return m_spacingSum / m_spacingCount;
}

bool PingSegmenter::isNewPingBySpacing(const Data::PingBeam &point)
{
    const double d
        = std::hypot(point.easting - m_lastPoint.easting, point.northing - m_lastPoint.northing);
    const double mean = meanSpacing();
    if (m_spacingCount > spacingWarmUp && m_pointsInPing >= m_minPoints
        && (d > 10.0 * mean || m_pointsInPing >= m_maxPoints))
        return true;
    if (m_pointsInPing > 0) {
        m_spacingSum += d;
        // A running mean over the last distances once the window is full.
        if (m_spacingCount >= spacingWindow)
            m_spacingSum -= mean;
        else
            ++m_spacingCount;
    }
    return false;
}

bool PingSegmenter::isNewPingByTime(const Data::PingBeam &point) const
{
    if (m_pointsInPing <= 0)
        return false;
    return std::fabs(point.time - m_firstPoint.time) >= m_timeGap
        || (m_splitOnSystem && point.systemId != m_lastPoint.systemId)
        || m_pointsInPing >= m_maxPoints;
}

bool PingSegmenter::isNewPing(const Data::PingBeam &point)
{
    if (!m_checkedTimes) {
        // Points without times are cut by spacing.
        if (m_mode == Time && point.time == 0.0)
            m_mode = Spacing;
        m_checkedTimes = true;
    }

    bool newPing = false;
    switch (m_mode) {
    case Spacing:
        newPing = isNewPingBySpacing(point);
        break;
    case Time:
        newPing = isNewPingByTime(point);
        break;
    default:
        newPing = m_pointsInPing >= m_maxPoints;
        break;
    }

    m_lastPoint = point;
    if (m_pointsInPing == 0 || newPing)
        m_firstPoint = point;
    if (newPing) {
        m_pointsInPing = 0;
        return true;
    }
    ++m_pointsInPing;
    return false;
}

} // namespace Tvl::Decode
