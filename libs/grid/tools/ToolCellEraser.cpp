/*
 * Empties a whole layer in one call when there is neither polygon nor time filter, and otherwise
 * visits cells one by one and clears those that pass both tests. A rectangle is turned into a
 * polygon, so both take the same path. setTimeRange() has to come before execute() to have an
 * effect.
 */
#include "grid/tools/ToolCellEraser.h"

#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "math/PointInPolygon.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::Grid {

ToolCellEraser::ToolCellEraser(Grid &grid, int32_t layerIndex)
    : ExecToolBase(grid, layerIndex)
{ }

ToolCellEraser::ToolCellEraser(Grid &grid, int32_t layerIndex, const Math::Rect2D &rect)
    : ExecToolBase(grid, layerIndex)
    , m_polygon(Math::PolyLine3D::fromRect(rect))
{ }

ToolCellEraser::ToolCellEraser(Grid &grid, int32_t layerIndex, const Math::PolyLine3D &polygon)
    : ExecToolBase(grid, layerIndex)
    , m_polygon(polygon)
{ }

// The two times may come in either order. A refused call also drops a filter set earlier.
bool ToolCellEraser::setTimeRange(double a, double b)
{
    if (layer() && layer()->cellKind() == CellKindExtended) {
        m_timeFilter = true;
        m_fromTime = std::min(a, b);
        m_toTime = std::max(a, b);
        return true;
    }
    m_timeFilter = false;
    m_fromTime = DBL_MAX;
    m_toTime = -DBL_MAX;
    return false;
}

bool ToolCellEraser::execute(Util::IProgress *progress)
{
    if (!layer())
        return false;
    if (m_polygon.isEmpty() && !m_timeFilter) {
        m_grid.clearLayer(m_layerIndex);
        return true;
    }

    const Math::Rect2D area = m_polygon.isEmpty() ? Math::Rect2D() : m_polygon.boundingRect();
    // The iterator also yields the cells the area's edges only pass through: every cell, that
    // of a rectangle too, is decided by its centre.
    const bool pointTest = !m_polygon.isEmpty();
    Math::PointInPolygon inside;
    if (pointTest)
        inside.setPolygon(m_polygon, false);

    CellIterator cells(m_grid, area, m_layerIndex);
    while (Cell *cell = cells.nextValid()) {
        // Cells that hold nothing but rejected soundings are cleared too.
        if (cell->count() > 0 || cell->rejectedCount() > 0) {
            // With fewer than two points in the test there is no outline to decide by, and the
            // cells from the iterator are taken.
            bool take
                = !pointTest || inside.count() < 2 || inside.containsPoint(cells.cellCentre());
            // Overlap is enough: for a span of 100 to 200, a cell with times 50 to 120 is cleared
            // whole, one with 210 to 300 stays.
            if (take && m_timeFilter)
                take = cell->oldestTime() <= m_toTime && cell->newestTime() >= m_fromTime;
            if (take)
                cell->clear();
        }
        // A true result from setProgress() stops the run; cells cleared so far stay cleared.
        if (progress && progress->setProgress(cells.progress()))
            return false;
    }
    return true;
}

} // namespace Tvl::Grid
