#pragma once

#include "grid/PartitionIndex.h"

#include <QVector>

#include <cstdint>
#include <map>
#include <vector>

namespace Tvl::Data {
class PingResult;
struct PingBeam;
} // namespace Tvl::Data

namespace Tvl::Grid {
class Grid;
}

// Short-term coverage of the incoming pings: which cells were hit in the last seconds, how many
// of them already held data, how far the new heights lie from the surface there and how fast
// new cells are covered. Updated at most once per interval; not locked itself.
class CoverageStatistics
{
public:
    static constexpr double WindowSeconds = 2.5;

    // now: clock seconds. Takes the ping before its soundings reach the grid.
    void addPing(const Tvl::Data::PingResult &ping, Tvl::Grid::Grid &grid, double now);
    // The mean each sounding's cell had before it entered the window; DBL_MAX when the cell is
    // not in the window or held no data then.
    QVector<double> recentSurfaceHeights(
        const std::vector<Tvl::Data::PingBeam> &soundings, const Tvl::Grid::Grid &grid) const;

    double interval() const { return m_interval; }
    int64_t cellsEntered() const { return m_cellsEntered; }
    int32_t recentCellCount() const { return static_cast<int32_t>(m_recent.size()); }
    double overlapPercent() const { return m_overlapPercent; }
    double meanDifference() const { return m_meanDifference; }
    int32_t soundingsPerCell() const { return m_soundingsPerCell; }
    double newCellsPerSecond() const { return m_newCellsPerSecond; }

private:
    struct RecentCell
    {
        double time = 0.0;
        int32_t hits = 0;
        double sum = 0.0;
        int32_t countBefore = 0;
        double meanBefore = 0.0;
    };

    void update(double now);

    double m_interval = 1.0;
    double m_lastUpdate = 0.0;
    int64_t m_cellsEntered = 0;
    // Global cell index (column, row), by row, then column.
    std::map<Tvl::Grid::PartitionIndex, RecentCell> m_recent;
    double m_overlapPercent = 0.0;
    double m_meanDifference = 0.0;
    int32_t m_soundingsPerCell = 0;
    int64_t m_cellsEnteredAtLastUpdate = 0;
    double m_newCellsPerSecond = 0.0;
};
