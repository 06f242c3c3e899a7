/*
 * Scans a rectangle of partition indices that is fixed at construction, either from the layer's
 * bounds or from the corners of an area. Each constructor sets the bounds first and then calls
 * reset(), which derives the start position and the total from them.
 */
#include "grid/tools/PartitionIteratorVirtual.h"

#include "grid/Grid.h"

namespace Tvl::Grid {

PartitionIteratorVirtual::PartitionIteratorVirtual(Grid &grid, int32_t layerIndex)
    : ToolBase(grid, layerIndex)
{
    useLayerBounds();
    reset();
}

PartitionIteratorVirtual::PartitionIteratorVirtual(
    Grid &grid, const Math::Rect2D &area, int32_t layerIndex)
    : ToolBase(grid, layerIndex)
{
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t top = 0;
    // The corner lookups run only for a bounded area, and a failure of either one falls back to
    // the layer's bounds.
    if (area.isNull() || area.isUnbounded()
        || !grid.cellIndexAt(area.left, area.bottom, left, bottom)
        || !grid.cellIndexAt(area.right, area.top, right, top)) {
        useLayerBounds();
    } else {
        m_minColumn = partitionOfCell(left);
        m_maxColumn = partitionOfCell(right);
        m_minRow = partitionOfCell(bottom);
        m_maxRow = partitionOfCell(top);
    }
    reset();
}

void PartitionIteratorVirtual::useLayerBounds()
{
    const LayerBounds b = m_grid.layerBounds(m_layerIndex);
    m_minColumn = b.minColumn;
    m_maxColumn = b.maxColumn;
    m_minRow = b.minRow;
    m_maxRow = b.maxRow;
}

void PartitionIteratorVirtual::reset()
{
    m_column = m_minColumn;
    m_row = m_maxRow;
    m_visited = 0;
    // Inverted bounds count as zero positions. Columns 2 to 5 and rows 1 to 3 give 4 * 3 = 12.
    m_positions = std::max<int64_t>(0, int64_t(m_maxColumn) - m_minColumn + 1)
        * std::max<int64_t>(0, int64_t(m_maxRow) - m_minRow + 1);
}

PartitionIteratorVirtual::Position PartitionIteratorVirtual::next()
{
    Position position;
    // The default Position has done set, so this is the end marker, and further calls keep
    // returning it.
    if (m_row < m_minRow || m_minColumn > m_maxColumn)
        return position;
    position.done = false;
    position.column = m_column;
    position.row = m_row;
    // A null partition marks a gap, not the end; callers must test done.
    position.partition = m_access.layer ? m_access.layer->findPartition(m_column, m_row) : nullptr;
    ++m_visited;
    if (m_column < m_maxColumn) {
        ++m_column;
    } else {
        // After the last column the scan drops to the row below; passing m_minRow ends it.
        m_column = m_minColumn;
        --m_row;
    }
    return position;
}

int32_t PartitionIteratorVirtual::progress() const
{
    return m_positions == 0 ? 100 : static_cast<int32_t>(m_visited * 100 / m_positions);
}

} // namespace Tvl::Grid
