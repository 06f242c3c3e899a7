#pragma once

#include "grid/tools/PartitionIteratorBase.h"

namespace Tvl::Grid {

// Every partition of the layer, in map order (by row, then column).
class PartitionIteratorAll : public PartitionIteratorBase
{
public:
    PartitionIteratorAll(Grid &grid, int32_t layerIndex);
};

} // namespace Tvl::Grid
