/*
 * Binds a tool to its grid and resolves the layer once, at construction, along with a prototype
 * cell of the layer's kind.
 */
#include "grid/tools/ToolBase.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"

#include <algorithm>

namespace Tvl::Grid {

ToolBase::ToolBase(Grid &grid, int32_t layerIndex)
    : m_grid(grid)
    , m_partitionGeometry(grid.partitionGeometry())
    , m_cellGeometry(grid.cellGeometry())
    , m_layerIndex(clampLayerIndex(grid, layerIndex))
{
    m_access = grid.layerAccess(m_layerIndex);
    if (m_access.layer)
        m_prototype = createCell(m_access.layer->cellKind());
}

ToolBase::~ToolBase() = default;

int32_t ToolBase::clampLayerIndex(const Grid &grid, int32_t layerIndex)
{
    // With three layers, 7 becomes 2. Without layers the inner minimum is -1 and the result 0, so
    // layer() must still be tested.
    return std::max(0, std::min(layerIndex, grid.layerCount() - 1));
}

} // namespace Tvl::Grid
