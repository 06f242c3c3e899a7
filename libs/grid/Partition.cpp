/*
 * Holds a square of cells as one flat block of bytes, together with its place on the ground. The
 * block is allocated when a record is first asked for, and cell objects are views attached to
 * records inside it. Record pointers last until the storage is replaced or cleared.
 */
#include "grid/Partition.h"

#include "grid/cells/Cell.h"

namespace Tvl::Grid {

Partition::Partition()
{
    init(0.0, 0.0, 0, 0, CellKindFull, 1.0, 0);
}

Partition::Partition(double originX, double originY, int32_t column, int32_t row, int32_t cellKind,
    double cellSize, uint8_t flag)
{
    init(originX, originY, column, row, cellKind, cellSize, flag);
}

void Partition::init(double originX, double originY, int32_t column, int32_t row, int32_t cellKind,
    double cellSize, uint8_t flag)
{
    m_geometry.setGrid(originX, originY, cellSize, cellSize);
    m_cellSize = cellSize;
    m_flag = flag;
    m_column = column;
    m_row = row;
    m_cellKind = cellKind;
    m_bytesPerCell = cellByteSize(cellKind);
    // Old records go, since their size may not fit the new kind; the next access allocates again.
    m_cells.clear();
    // Limits in local cells, both ends inclusive, covering the whole partition.
    m_left = 0;
    m_top = CellsPerSide - 1;
    m_right = CellsPerSide - 1;
    m_bottom = 0;
}

void Partition::allocateCells()
{
    // Filling only an empty block keeps values already stored.
    if (m_cells.empty())
        m_cells.assign(static_cast<size_t>(CellCount) * static_cast<size_t>(m_bytesPerCell), 0);
}

char *Partition::recordAt(int32_t position)
{
    allocateCells();
    // The position is not checked; with 20 bytes to a cell, position 130 starts at byte 2600.
    return m_cells.data() + static_cast<size_t>(position) * static_cast<size_t>(m_bytesPerCell);
}

std::shared_ptr<Cell> Partition::cell(int32_t position)
{
    auto c = createCell(m_cellKind);
    // Outside the range the cell comes back unattached. Inside it, even a mere read allocates the
    // storage.
    if (c && position >= 0 && position < CellCount)
        c->attach(recordAt(position));
    return c;
}

bool Partition::mergeFrom(Partition &other)
{
    // Checked before recordAt is called, so a refused merge allocates nothing in either partition.
    if (!hasStorage() || !other.hasStorage() || m_cells.size() != other.m_cells.size()
        || m_cellKind != other.m_cellKind)
        return false;
    auto mine = createCell(m_cellKind);
    auto theirs = createCell(m_cellKind);
    if (!mine)
        return false;
    for (int32_t i = 0; i < CellCount; ++i) {
        // Two views are moved along the records in step, rather than made anew for each cell.
        mine->attach(recordAt(i));
        theirs->attach(other.recordAt(i));
        mine->merge(*theirs);
    }
    return true;
}

Math::Rect2D Partition::extent() const
{
    const double x0 = m_geometry.originX();
    const double y0 = m_geometry.originY();
    // The 1 added takes in the far side of the last cell: origin (100, 200) and cell size 0.5 give
    // left 100, top 264, right 164, bottom 200.
    return Math::Rect2D(x0 + m_left * m_cellSize, y0 + (m_top + 1) * m_cellSize,
        x0 + (m_right + 1) * m_cellSize, y0 + m_bottom * m_cellSize);
}

Math::Rect2D Partition::cellCentreExtent() const
{
    Math::Rect2D r = extent();
    const double half = m_cellSize / 2.0;
    // Half a cell inwards on each side: the example above becomes 100.25, 263.75, 163.75, 200.25.
    return Math::Rect2D(r.left + half, r.top - half, r.right - half, r.bottom + half);
}

Math::Point3D Partition::centre() const
{
    const double x0 = m_geometry.isSet() ? m_geometry.originX() : 0.0;
    const double y0 = m_geometry.isSet() ? m_geometry.originY() : 0.0;
    // 64 cells from the corner, the line between cells 63 and 64 and not a cell's centre.
    const double half = CellsPerSide / 2 * m_cellSize;
    return Math::Point3D(x0 + half, y0 + half, 0.0);
}

} // namespace Tvl::Grid
