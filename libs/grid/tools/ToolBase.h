#pragma once

#include "grid/PartitionAccess.h"

#include <cstdint>
#include <memory>

namespace Tvl::Math {
class GridPyramid;
}

namespace Tvl::Grid {

class Cell;
class Grid;
class LayerCells;

// A tool bound to one grid and one layer. The index is held to the layer list: a negative one
// works on layer 0 and one at or beyond the count on the last layer, so callers that must not
// touch another layer check the index themselves. Tools live for one operation, under the lock
// of whoever shares the grid.
class ToolBase
{
public:
    ToolBase(Grid &grid, int32_t layerIndex);
    virtual ~ToolBase();
    ToolBase(const ToolBase &) = delete;
    ToolBase &operator=(const ToolBase &) = delete;

    static int32_t clampLayerIndex(const Grid &grid, int32_t layerIndex);

    Grid &grid() const { return m_grid; }
    int32_t layerIndex() const { return m_layerIndex; }
    // Null for a grid without layers.
    LayerCells *layer() const { return m_access.layer; }

protected:
    Grid &m_grid;
    const Math::GridPyramid &m_partitionGeometry;
    PartitionAccess m_access;
    std::shared_ptr<Cell> m_prototype;
    const Math::GridPyramid &m_cellGeometry;
    int32_t m_layerIndex = 0;
};

} // namespace Tvl::Grid
