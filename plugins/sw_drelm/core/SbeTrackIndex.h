#pragma once

#include <utility>
#include <vector>

namespace Tvl::Drelm {

class SbeChannelMap;

// Time index of the line's track, from the soundings of the largest channel.
class SbeTrackIndex
{
public:
    struct Position
    {
        double easting = 0.0;
        double northing = 0.0;
        double height = 0.0;
        double time = 0.0;
    };

    void buildFrom(const SbeChannelMap &store);
    // Easting and northing interpolated in time, clamped to the ends; (0, 0) when empty.
    std::pair<double, double> positionAtTime(double time) const;
    // The time interpolated in transducer chainage, clamped to the ends; 0 when empty.
    double timeAtChainage(double chainage) const;

    const std::vector<Position> &positions() const { return m_positions; }
    const std::vector<std::pair<double, double>> &chainageTimes() const { return m_chainageTimes; }

private:
    std::vector<Position> m_positions; // by time
    std::vector<std::pair<double, double>> m_chainageTimes; // (chainage, time) by chainage
};

} // namespace Tvl::Drelm
