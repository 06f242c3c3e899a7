#pragma once

#include "grid/tools/ToolBase.h"
#include "math/Rect2D.h"

namespace Tvl::Grid {

class Partition;

// Every partition position of a rectangle of partition indices, top row first and left to
// right within a row, with or without a partition, so that exporters can write whole rasters.
class PartitionIteratorVirtual : public ToolBase
{
public:
    struct Position
    {
        bool done = true;
        int32_t column = 0;
        int32_t row = 0;
        Partition *partition = nullptr;
    };

    // Over the layer's bounds.
    PartitionIteratorVirtual(Grid &grid, int32_t layerIndex);
    // Over the partitions holding the area's corners; a null or unbounded area, or a grid
    // without origin, gives the layer's bounds.
    PartitionIteratorVirtual(Grid &grid, const Math::Rect2D &area, int32_t layerIndex);

    Position next();
    int32_t progress() const;
    void reset();

    int32_t minColumn() const { return m_minColumn; }
    int32_t maxColumn() const { return m_maxColumn; }
    int32_t minRow() const { return m_minRow; }
    int32_t maxRow() const { return m_maxRow; }

private:
    void useLayerBounds();

    int32_t m_minColumn = 0;
    int32_t m_maxColumn = 0;
    int32_t m_minRow = 0;
    int32_t m_maxRow = 0;
    int32_t m_column = 0;
    int32_t m_row = 0;
    int64_t m_positions = 0;
    int64_t m_visited = 0;
};

} // namespace Tvl::Grid
