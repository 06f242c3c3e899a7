/*
 * Finds the extent of the cells that hold data for an attribute. The attribute picks the layer at
 * construction, and execute then walks the layer's partitions record by record, reading them
 * through a single cell object and widening the rectangle by the centre of a cell with a non-zero
 * count. A cancel ends both loops but still passes through the final step for a single cell.
 */
#include "grid/tools/ToolExtendsFinder.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/PartitionIteratorAll.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::Grid {

int32_t ToolExtendsFinder::layerOfAttribute(int32_t attribute)
{
    if (attribute == AttributeReference)
        return 1;
    if (attribute == AttributeIntensity)
        return 3;
    return 0;
}

ToolExtendsFinder::ToolExtendsFinder(Grid &grid, int32_t attribute)
    : ExecToolBase(grid, layerOfAttribute(attribute))
    , m_attribute(attribute)
{
}

bool ToolExtendsFinder::execute(Util::IProgress *progress)
{
    // layerOfAttribute can name a layer that this grid does not have, so the index is checked
    // before anything is read.
    if (!layer() || !m_prototype || layerOfAttribute(m_attribute) >= m_grid.layerCount())
        return false;
    if (progress)
        progress->setProgress(0);
    m_extent.reset();
    bool found = false;
    bool cancelled = false;
    // One clone is attached to record after record, which leaves the shared prototype alone and
    // needs no new cell per record.
    std::shared_ptr<Cell> cell = m_prototype->clone();
    PartitionIteratorAll partitions(m_grid, m_layerIndex);
    const int32_t n = partitions.selectedCount();
    int32_t i = 0;
    while (!cancelled) {
        Partition *p = partitions.next();
        if (!p)
            break;
        if (p->hasStorage()) {
            for (int32_t k = 0; k < Partition::CellCount && !cancelled; ++k) {
                cell->attach(p->recordAt(k));
                const uint32_t count
                    = m_attribute == AttributeRejectCount ? cell->rejectedCount() : cell->count();
                if (count != 0) {
                    // Records lie row by row within a partition: with 8 cells per side, k = 19 is
                    // column 3, row 2, added to the partition's own offset.
                    const Math::Point3D c = m_grid.cellCentre(
                        p->column() * Partition::CellsPerSide + k % Partition::CellsPerSide,
                        p->row() * Partition::CellsPerSide + k / Partition::CellsPerSide);
                    // The first hit replaces the reset rectangle, so its values never enter the
                    // min and max.
                    if (!found) {
                        m_extent = Math::Rect2D(c.x, c.y, c.x, c.y);
                        found = true;
                    } else {
                        m_extent.left = std::min(m_extent.left, c.x);
                        m_extent.right = std::max(m_extent.right, c.x);
                        m_extent.bottom = std::min(m_extent.bottom, c.y);
                        m_extent.top = std::max(m_extent.top, c.y);
                    }
                }
                if (progress && progress->setProgress(n > 0 ? 100 * i / n : 0))
                    cancelled = true;
            }
        }
        // Partitions without storage count as well, because n includes them.
        ++i;
    }
    // A single centre has no size, so half a cell is added on each side: centre (11, 5) with cell
    // size 2 becomes x 10 to 12 and y 4 to 6.
    if (found && m_extent.left == m_extent.right && m_extent.top == m_extent.bottom) {
        const double h = m_grid.cellSize() / 2.0;
        m_extent = Math::Rect2D(m_extent.left - h, m_extent.top + h, m_extent.left + h, m_extent.top - h);
    }
    return found;
}

} // namespace Tvl::Grid
