/*
 * Copies the indices of the partitions present at construction into the selection the base class
 * walks; without a layer it stays empty.
 */
#include "grid/tools/PartitionIteratorAll.h"

#include "grid/LayerCells.h"

namespace Tvl::Grid {

PartitionIteratorAll::PartitionIteratorAll(Grid &grid, int32_t layerIndex)
    : PartitionIteratorBase(grid, layerIndex)
{
    if (!m_access.layer)
        return;
    for (const auto &entry : m_access.layer->partitions())
        m_selected.push_back(entry.first);
}

} // namespace Tvl::Grid
