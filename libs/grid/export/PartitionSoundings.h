#pragma once

#include "math/Point3D.h"

#include <cstdint>
#include <vector>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Grid {
class Grid;
class Partition;
}

namespace Tvl::Grid::Export {

class IPingDataProvider;
class SelectionPolygons;

// The soundings of one partition's cells, read back from the pings for the exports that
// write soundings rather than cell statistics: per cell the shoalest sounding or all of them.
class PartitionSoundings
{
public:
    enum class Kind
    {
        Shoalest,
        List,
        TimeLimits
    };
    // Oldest and newest sounding time of a cell, seconds since 1970; 0, 0 without soundings.
    struct TimeLimit
    {
        double oldest = 0.0;
        double newest = 0.0;
    };
    static constexpr double NoHeight = -1.7976931348623157e308;

    PartitionSoundings(const Grid &grid, const Partition &partition, Kind kind,
        double heightFactor = 1.0);

    // Asks the provider for the pings over the partition grown by half a cell; nothing without
    // a provider or when the polygons miss that area.
    void collect(IPingDataProvider *provider, const SelectionPolygons &polygons);
    // The accepted beams of the ping that fall in this partition (and in the polygons).
    void addPing(const Data::PingResult &ping, const SelectionPolygons &polygons);

    // Cells row by row from the partition's lower row, west to east.
    const std::vector<Math::Point3D> &shoalest() const { return m_shoalest; }
    const std::vector<std::vector<Math::Point3D>> &lists() const { return m_lists; }
    const std::vector<TimeLimit> &timeLimits() const { return m_times; }

private:
    const Grid &m_grid;
    const Partition &m_partition;
    Kind m_kind;
    double m_heightFactor;
    std::vector<Math::Point3D> m_shoalest;
    std::vector<std::vector<Math::Point3D>> m_lists;
    std::vector<TimeLimit> m_times;
};

} // namespace Tvl::Grid::Export
