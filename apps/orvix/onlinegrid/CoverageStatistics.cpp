#include "onlinegrid/CoverageStatistics.h"

#include "data/results/PingResult.h"
#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"

#include <cfloat>
#include <cmath>

using namespace Tvl;

void CoverageStatistics::addPing(const Data::PingResult &ping, Grid::Grid &grid, double now)
{
    const int32_t layer = grid.indexOfLayerKind(Grid::LayerDefault);
    std::unique_ptr<Grid::ToolCellFinder> finder;
    if (layer >= 0)
        finder = std::make_unique<Grid::ToolCellFinder>(grid, layer);
    for (const Data::PingBeam &beam : ping.beams) {
        if (beam.flags & 0x01)
            continue;
        int32_t column = 0;
        int32_t row = 0;
        if (!grid.cellIndexAt(beam.easting, beam.northing, column, row))
            continue;
        const Grid::PartitionIndex index { column, row };
        const double z = Data::getBeamZ(beam);
        auto it = m_recent.find(index);
        if (it == m_recent.end()) {
            const Grid::Cell *cell = finder ? finder->cellAt(column, row) : nullptr;
            RecentCell entry;
            entry.time = now;
            entry.hits = 1;
            entry.sum = z;
            entry.countBefore = cell ? static_cast<int32_t>(cell->count()) : 0;
            entry.meanBefore = cell ? cell->mean() : 0.0;
            m_recent.emplace(index, entry);
            ++m_cellsEntered;
        } else {
            it->second.time = now;
            ++it->second.hits;
            it->second.sum += z;
        }
    }
    if (now - m_lastUpdate > m_interval)
        update(now);
}

void CoverageStatistics::update(double now)
{
    int64_t removed = 0;
    int64_t soundings = 0;
    for (auto it = m_recent.begin(); it != m_recent.end();) {
        if (it->second.time < now - WindowSeconds) {
            ++removed;
            soundings += it->second.hits + it->second.countBefore;
            it = m_recent.erase(it);
        } else {
            ++it;
        }
    }
    int64_t fresh = 0;
    int64_t overlap = 0;
    double difference = 0.0;
    for (const auto &entry : m_recent) {
        const RecentCell &cell = entry.second;
        if (!(cell.time > m_lastUpdate))
            continue;
        if (cell.countBefore == 0) {
            ++fresh;
        } else {
            ++overlap;
            difference += std::fabs(cell.sum / cell.hits - cell.meanBefore);
        }
    }
    m_overlapPercent = fresh + overlap > 0 ? overlap * 100.0 / (fresh + overlap) : 0.0;
    m_meanDifference = overlap > 0 ? difference / overlap : 0.0;
    if (now - m_lastUpdate > 0.0)
        m_newCellsPerSecond = (m_cellsEntered - m_cellsEnteredAtLastUpdate) / (now - m_lastUpdate);
    m_cellsEnteredAtLastUpdate = m_cellsEntered;
    if (removed > 0)
        m_soundingsPerCell = static_cast<int32_t>(soundings / removed);
    m_lastUpdate = now;
}

QVector<double> CoverageStatistics::recentSurfaceHeights(
    const std::vector<Data::PingBeam> &soundings, const Grid::Grid &grid) const
{
    QVector<double> heights(static_cast<int>(soundings.size()), DBL_MAX);
    bool havePrevious = false;
    Grid::PartitionIndex previous;
    double previousValue = DBL_MAX;
    for (size_t i = 0; i < soundings.size(); ++i) {
        int32_t column = 0;
        int32_t row = 0;
        if (!grid.cellIndexAt(soundings[i].easting, soundings[i].northing, column, row))
            continue;
        const Grid::PartitionIndex index { column, row };
        if (!havePrevious || !(index == previous)) {
            const auto it = m_recent.find(index);
            previousValue = it != m_recent.end() && it->second.countBefore > 0
                ? it->second.meanBefore
                : DBL_MAX;
            previous = index;
            havePrevious = true;
        }
        heights[static_cast<int>(i)] = previousValue;
    }
    return heights;
}
