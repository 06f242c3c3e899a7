/*
 * Steps through the index list that derived constructors fill, looking each partition up again
 * when its turn comes. Derived classes must leave the list empty when there is no layer, because
 * next() uses the layer unchecked.
 */
#include "grid/tools/PartitionIteratorBase.h"

#include "grid/LayerCells.h"

namespace Tvl::Grid {

PartitionIteratorBase::PartitionIteratorBase(Grid &grid, int32_t layerIndex)
    : ToolBase(grid, layerIndex)
{ }

void PartitionIteratorBase::reset()
{
    m_position = 0;
    m_visited = 0;
}

Partition *PartitionIteratorBase::next()
{
    while (m_position < m_selected.size()) {
        const PartitionIndex index = m_selected[m_position++];
        // Counted before the lookup, so removed partitions still bring progress to 100.
        ++m_visited;
        if (Partition *p = m_access.layer->findPartition(index.column, index.row))
            return p;
    }
    return nullptr;
}

int32_t PartitionIteratorBase::progress() const
{
    if (m_selected.empty())
        return 100;
    // The 64-bit product keeps counts above about 21 million from overflowing.
    return static_cast<int32_t>(
        static_cast<int64_t>(m_visited) * 100 / static_cast<int64_t>(m_selected.size()));
}

} // namespace Tvl::Grid
