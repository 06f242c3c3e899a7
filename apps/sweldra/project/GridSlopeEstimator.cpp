/*
 * Estimates how the surface tilts at a grid cell from its neighbours' means, and uses that tilt to
 * shift a height to the cell's centre. correctedHeight asks slopeOf, which fills a cache entry on
 * first use through slopeAlong and valueOf. Cached slopes don't follow later changes to the grid;
 * clearCache makes them be worked out anew.
 */
#include "project/GridSlopeEstimator.h"

#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"

namespace {

uint64_t keyOf(int32_t column, int32_t row)
{
    return (uint64_t(uint32_t(column)) << 32) | uint32_t(row);
}

} // namespace

GridSlopeEstimator::GridSlopeEstimator(Tvl::Grid::Grid &grid)
    : m_grid(grid)
    , m_finder(grid, std::max(0, grid.indexOfLayerKind(Tvl::Grid::LayerDefault)))
    , m_cellSize(grid.cellSize())
    , m_twiceCellSize(2.0 * grid.cellSize())
{ }

GridSlopeEstimator::~GridSlopeEstimator() = default;

void GridSlopeEstimator::clearCache()
{
    // m_last points into m_cache, so both are reset together; otherwise a repeated key would
    // return a destroyed entry.
    m_cache.clear();
    m_lastKey = UINT64_MAX;
    m_last = nullptr;
}

double GridSlopeEstimator::valueOf(int32_t column, int32_t row)
{
    const Tvl::Grid::Cell *cell = m_finder.cellAt(column, row);
    return cell && cell->count() > 0 ? cell->mean() : DBL_MAX;
}

float GridSlopeEstimator::slopeAlong(int32_t column, int32_t row, int32_t dc, int32_t dr)
{
    const double next = valueOf(column + dc, row + dr);
    const double previous = valueOf(column - dc, row - dr);
    // Values 12.0 and 11.0 on either side of a 0.5 cell give 1.0 / 1.0, a slope of 1.
    if (next != DBL_MAX && previous != DBL_MAX)
        return float((next - previous) / m_twiceCellSize);
    if (next == DBL_MAX && previous == DBL_MAX)
        return 0.0f;
    const double own = valueOf(column, row);
    // A lone neighbour beside a cell without value of its own gives no slope.
    if (own == DBL_MAX)
        return 0.0f;
    return next != DBL_MAX ? float((next - own) / m_cellSize)
                           : float((own - previous) / m_cellSize);
}

const CellSlope &GridSlopeEstimator::slopeOf(int32_t column, int32_t row)
{
    // Emptying the map ends references returned earlier, so use a result before asking for another
    // cell.
    if (m_cache.size() > MaxCacheSize)
        clearCache();
    const uint64_t key = keyOf(column, row);
    if (key == m_lastKey && m_last)
        return *m_last;
    CellSlope &slope = m_cache[key];
    m_lastKey = key;
    m_last = &slope;
    if (slope.slopeX != FLT_MAX && slope.slopeY != FLT_MAX)
        return slope;
    const Tvl::Math::Point3D centre = m_grid.cellCentre(column, row);
    slope.centreX = centre.x;
    slope.centreY = centre.y;
    slope.slopeX = slopeAlong(column, row, 1, 0);
    slope.slopeY = slopeAlong(column, row, 0, 1);
    return slope;
}

double GridSlopeEstimator::correctedHeight(
    double x, double y, double z, int32_t column, int32_t row)
{
    const CellSlope &s = slopeOf(column, row);
    // With slopeX 0.1, a beam 2.0 east of the centre at z -10.0 becomes -10.2.
    return z - ((y - s.centreY) * double(s.slopeY) + (x - s.centreX) * double(s.slopeX));
}
