/*
 * Splits a global cell index into a partition and a position within it, then attaches a cell to
 * that record. The valueAt functions hand out separate cells, whereas cellAt() reuses one, which
 * suits scans that only look.
 */
#include "grid/tools/ToolCellFinder.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"

namespace Tvl::Grid {

namespace {

int32_t positionOf(int32_t column, int32_t row)
{
    // Cells lie row by row: local column 3 and local row 2 with 128 cells a side give 3 + 128 * 2
    // = 259.
    return localOfCell(column) + Partition::CellsPerSide * localOfCell(row);
}

} // namespace

ToolCellFinder::ToolCellFinder(Grid &grid, int32_t layerIndex)
    : ToolBase(grid, layerIndex)
{
    // A cell of its own, so that cellAt() leaves m_prototype unattached.
    if (m_prototype)
        m_cell = m_prototype->clone();
}

Partition *ToolCellFinder::partitionOf(int32_t column, int32_t row)
{
    const int32_t pc = partitionOfCell(column);
    const int32_t pr = partitionOfCell(row);
    // The kept pointer is read here, so the partition must outlive its use by this finder.
    if (m_last && m_last->column() == pc && m_last->row() == pr)
        return m_last;
    if (!m_access.layer)
        return nullptr;
    Partition *found = m_access.layer->findPartition(pc, pr);
    // A miss keeps the earlier partition, which stays useful when a scan crosses a gap.
    if (found)
        m_last = found;
    return found;
}

std::shared_ptr<Cell> ToolCellFinder::valueAt(double x, double y)
{
    int32_t column = 0;
    int32_t row = 0;
    if (!m_grid.cellIndexAt(x, y, column, row))
        return {};
    return valueAtIndex(column, row);
}

std::shared_ptr<Cell> ToolCellFinder::valueAtIndex(int32_t column, int32_t row)
{
    Partition *partition = partitionOf(column, row);
    return partition ? partition->cell(positionOf(column, row)) : std::shared_ptr<Cell>();
}

Cell *ToolCellFinder::cellAt(int32_t column, int32_t row)
{
    Partition *partition = partitionOf(column, row);
    if (!partition || !m_cell)
        return nullptr;
    m_cell->attach(partition->recordAt(positionOf(column, row)));
    return m_cell.get();
}

} // namespace Tvl::Grid
