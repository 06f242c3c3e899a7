#pragma once

#include "grid/tools/ToolBase.h"

#include <memory>

namespace Tvl::Grid {

class Partition;

// Maps positions and global cell indices to the cells of a layer. Lookups allocate the storage
// of an existing partition but never create a partition; the partition found last is kept, so
// consecutive lookups in one partition skip the map search.
class ToolCellFinder : public ToolBase
{
public:
    ToolCellFinder(Grid &grid, int32_t layerIndex);

    std::shared_ptr<Cell> valueAt(double x, double y);
    // A new cell attached to the global cell; empty when its partition does not exist.
    std::shared_ptr<Cell> valueAtIndex(int32_t column, int32_t row);
    // The finder's own cell, re-attached by the next call; null without partition.
    Cell *cellAt(int32_t column, int32_t row);
    // The partition holding the global cell, or null.
    Partition *partitionOf(int32_t column, int32_t row);

protected:
    std::shared_ptr<Cell> m_cell;
    Partition *m_last = nullptr;
};

} // namespace Tvl::Grid
