#pragma once

#include "math/Point3D.h"

#include <cstdint>
#include <memory>

namespace Tvl::Grid {

class Cell;
class Partition;

// The 16384 cells of one partition in storage order.
class PartitionCellIterator
{
public:
    explicit PartitionCellIterator(Partition &partition);

    // The iterator's cell attached to the next cell, null after the last.
    Cell *next();
    // Centre of the cell returned last; (0, 0) before the first and after the end.
    Math::Point3D cellCentre() const;
    int32_t progress() const;
    void reset() { m_position = 0; }

private:
    Partition &m_partition;
    int32_t m_position = 0;
    std::shared_ptr<Cell> m_cell;
};

} // namespace Tvl::Grid
