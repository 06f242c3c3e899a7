/*
 * Walks the cells of one layer partition by partition and hands out those inside the area. The
 * constructor turns the area's edges into global cell indices, and each step then compares
 * integers instead of coordinates. One cell object is attached to record after record, so a
 * returned pointer shows different data after the next step.
 */
#include "grid/tools/CellIterator.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"

#include <climits>
#include <cmath>

namespace Tvl::Grid {

namespace {

// Index bound of an edge, held inside 64 bits for far or unbounded edges.
int64_t edgeIndex(double edge, double origin, double cellSize)
{
    const double index = std::floor((edge - origin) / cellSize);
    // Written as a negated comparison so that NaN lands here too, since converting it or an
    // out-of-range double to an integer is undefined.
    if (!(index > -9.0e18))
        return INT64_MIN;
    if (!(index < 9.0e18))
        return INT64_MAX;
    return static_cast<int64_t>(index);
}

} // namespace

CellIterator::CellIterator(Grid &grid, const Math::Rect2D &area, int32_t layerIndex)
    : m_partitions(area, grid, layerIndex)
    , m_grid(grid)
{
    // Without a layer the cell stays null and iteration ends at once.
    if (LayerCells *layer = m_partitions.layer())
        m_cell = createCell(layer->cellKind());
    const Math::Rect2D &a = m_partitions.area();
    m_unbounded = a.isUnbounded();
    const double x0 = grid.cellGeometry().originX();
    const double y0 = grid.cellGeometry().originY();
    m_left = edgeIndex(a.left, x0, grid.cellSize());
    m_right = edgeIndex(a.right, x0, grid.cellSize());
    m_bottom = edgeIndex(a.bottom, y0, grid.cellSize());
    m_top = edgeIndex(a.top, y0, grid.cellSize());
    m_toVisit = static_cast<int64_t>(Partition::CellCount) * m_partitions.selectedCount();
    reset();
}

CellIterator::~CellIterator() = default;

void CellIterator::reset()
{
    m_partitions.reset();
    m_current = nullptr;
    // A position past the end makes the first step fetch a partition.
    m_position = Partition::CellCount;
    m_visited = 0;
}

bool CellIterator::rawStep()
{
    if (!m_cell)
        return false;
    if (!m_current || m_position >= Partition::CellCount) {
        m_current = m_partitions.next();
        if (!m_current)
            return false;
        m_inside = m_unbounded || m_partitions.area().containsRect(m_current->extent());
        m_position = 0;
    }
    m_cell->attach(m_current->recordAt(m_position));
    // Positions run row by row within a partition; in partition column -1, position 0 gives global
    // column -CellsPerSide.
    m_column = m_position % Partition::CellsPerSide + Partition::CellsPerSide * m_current->column();
    m_row = m_position / Partition::CellsPerSide + Partition::CellsPerSide * m_current->row();
    ++m_visited;
    ++m_position;
    return true;
}

bool CellIterator::passes() const
{
    return m_inside
        || (m_column >= m_left && m_column <= m_right && m_row >= m_bottom && m_row <= m_top);
}

Cell *CellIterator::nextValid()
{
    while (rawStep()) {
        if (passes())
            return m_cell.get();
    }
    return nullptr;
}

Math::Point3D CellIterator::cellCentre() const
{
    return m_grid.cellCentre(m_column, m_row);
}

void CellIterator::cellIndex(int32_t &column, int32_t &row) const
{
    column = m_column;
    row = m_row;
}

int32_t CellIterator::progress() const
{
    // Rejected cells count as visited: 200 of 800 gives 25.
    return m_toVisit == 0 ? 0 : static_cast<int32_t>(m_visited * 100 / m_toVisit);
}

} // namespace Tvl::Grid
