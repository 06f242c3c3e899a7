#pragma once

#include "grid/PartitionIndex.h"
#include "grid/tools/ToolBase.h"

#include <vector>

namespace Tvl::Grid {

class Partition;

// Walks a list of partitions of a layer chosen when the iterator is made; partitions created
// later are not visited, and one removed meanwhile is passed over.
class PartitionIteratorBase : public ToolBase
{
public:
    PartitionIteratorBase(Grid &grid, int32_t layerIndex);

    virtual void reset();
    // The next partition, null at the end.
    virtual Partition *next();
    // Percent of the selected partitions visited; 100 when none is selected.
    virtual int32_t progress() const;
    int32_t selectedCount() const { return static_cast<int32_t>(m_selected.size()); }

protected:
    std::vector<PartitionIndex> m_selected;
    size_t m_position = 0;
    int32_t m_visited = 0;
};

} // namespace Tvl::Grid
