#pragma once

#include <cstdint>

namespace Tvl::Grid {

class LayerCells;

// A layer and its index, handed to tools; empty for an index outside the layer list.
struct PartitionAccess
{
    LayerCells *layer = nullptr;
    int32_t index = -1;

    bool isValid() const { return layer != nullptr; }
};

} // namespace Tvl::Grid
