/*
 * Moves a single cell object over the records of a partition, so the pointer from next() shows
 * another record after each call. The position counts the cells handed out, and cellCentre() and
 * progress() derive from it.
 */
#include "grid/tools/PartitionCellIterator.h"

#include "grid/Partition.h"
#include "grid/cells/Cell.h"

#include <algorithm>

namespace Tvl::Grid {

PartitionCellIterator::PartitionCellIterator(Partition &partition)
    : m_partition(partition)
    , m_cell(createCell(partition.cellKind()))
{ }

Cell *PartitionCellIterator::next()
{
    if (m_position >= Partition::CellCount || !m_cell) {
        // One past the count marks the end; the count itself still means that the last cell is
        // current.
        m_position = Partition::CellCount + 1;
        return nullptr;
    }
    m_cell->attach(m_partition.recordAt(m_position++));
    return m_cell.get();
}

Math::Point3D PartitionCellIterator::cellCentre() const
{
    if (m_position <= 0 || m_position > Partition::CellCount)
        return Math::Point3D(0.0, 0.0, 0.0);
    // next() has already advanced, so the current cell is one back. With 128 cells a side,
    // position 130 gives 129, which is column 1, row 1, centred 1.5 cells from the origin.
    const int32_t at = m_position - 1;
    const double size = m_partition.cellSize();
    return Math::Point3D(
        m_partition.geometry().originX() + (at % Partition::CellsPerSide + 0.5) * size,
        m_partition.geometry().originY() + (at / Partition::CellsPerSide + 0.5) * size, 0.0);
}

int32_t PartitionCellIterator::progress() const
{
    return std::min(m_position, Partition::CellCount) * 100 / Partition::CellCount;
}

} // namespace Tvl::Grid
