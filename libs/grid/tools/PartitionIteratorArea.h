#pragma once

#include "grid/tools/PartitionIteratorBase.h"
#include "math/Rect2D.h"

namespace Tvl::Math {
class PolyLine3D;
}

namespace Tvl::Grid {

// The partitions of the layer that meet an area, in map order.
class PartitionIteratorArea : public PartitionIteratorBase
{
public:
    // A null area is unbounded: every partition.
    PartitionIteratorArea(const Math::Rect2D &area, Grid &grid, int32_t layerIndex);
    // The partitions the polygon's line touches; all of them for a polygon without vertices.
    PartitionIteratorArea(const Math::PolyLine3D &polygon, Grid &grid, int32_t layerIndex);

    const Math::Rect2D &area() const { return m_area; }

private:
    Math::Rect2D m_area;
};

} // namespace Tvl::Grid
