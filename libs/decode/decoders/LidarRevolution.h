#pragma once

#include "decode/decoders/LidarScan.h"

#include <vector>

namespace Tvl::Decode {

// The points of a spinning lidar's revolution in progress, kept across packets, and the
// revolutions that the current packet closed. Closed revolutions are moved, not copied.
class LidarRevolution
{
public:
    // A scanner whose azimuth or frame never turns over would otherwise grow the revolution
    // without end: past this many points it is closed as it stands (about eight revolutions of
    // the densest scanners read here).
    static constexpr std::size_t maximumPoints = std::size_t(1) << 21;

    // Appends a point fired at the azimuth (any unit); a firing azimuth below the previous
    // one begins a new revolution first.
    void addFiring(const LidarPoint &point, double firingAzimuth);
    void add(const LidarPoint &point);
    // Closes the revolution in progress, when it holds points; the next one is pre-sized to it.
    void close();
    const std::vector<LidarPoint> &current() const { return m_current; }
    // The closed revolutions, in order; the list is left empty.
    std::vector<std::vector<LidarPoint>> takeClosed();

private:
    std::vector<LidarPoint> m_current;
    std::vector<std::vector<LidarPoint>> m_closed;
    double m_lastFiring = 0.0;
};

} // namespace Tvl::Decode
