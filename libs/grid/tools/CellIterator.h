#pragma once

#include "grid/tools/PartitionIteratorArea.h"
#include "math/Point3D.h"

#include <cstdint>
#include <memory>

namespace Tvl::Grid {

class Cell;
class Partition;

// The cells of a layer inside an area: the partitions meeting it, and within a partition that
// is not wholly inside, the cells whose global index lies within the area's index bounds
// (edges by floor, so a right edge on a cell edge takes the cell beyond it). A null area visits
// every cell of every partition.
class CellIterator
{
public:
    CellIterator(Grid &grid, const Math::Rect2D &area, int32_t layerIndex);
    virtual ~CellIterator();

    Cell *nextValid();
    Math::Point3D cellCentre() const;
    void cellIndex(int32_t &column, int32_t &row) const;
    int32_t progress() const;
    void reset();
    int32_t layerIndex() const { return m_partitions.layerIndex(); }

private:
    bool rawStep();
    bool passes() const;

    PartitionIteratorArea m_partitions;
    Grid &m_grid;
    std::shared_ptr<Cell> m_cell;
    Partition *m_current = nullptr;
    bool m_inside = false;
    int32_t m_position = 0;
    int64_t m_visited = 0;
    int64_t m_toVisit = 0;
    int32_t m_column = 0;
    int32_t m_row = 0;
    int64_t m_left = 0;
    int64_t m_right = 0;
    int64_t m_bottom = 0;
    int64_t m_top = 0;
    bool m_unbounded = false;
};

} // namespace Tvl::Grid
