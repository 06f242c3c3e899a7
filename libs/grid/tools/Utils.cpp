/*
 * Helpers around one grid, held by reference, so the grid must outlive them. The sounding count
 * walks the partitions around a box and then their cells, while the rectangle overlap is plain
 * arithmetic that needs no grid.
 */
#include "grid/tools/Utils.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/PartitionCellIterator.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "math/OrientedBox2D.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::Grid {

Utils::Utils(Grid &grid, Util::IProgress *progress)
    : m_grid(grid)
    , m_progress(progress)
{ }

int64_t Utils::countSoundingsInBox(const Math::OrientedBox2D &box) const
{
    int64_t total = 0;
    PartitionIteratorArea partitions(box.boundingRect(), m_grid, 0);
    while (Partition *partition = partitions.next()) {
        // A partition wholly in the box needs no test per cell; in the others every cell centre is
        // tested.
        const bool inside = box.containsRect(partition->extent());
        PartitionCellIterator cells(*partition);
        while (const Cell *cell = cells.next()) {
            if (inside || box.containsPoint(cells.cellCentre()))
                total += static_cast<int64_t>(cell->count()) + cell->rejectedCount();
        }
    }
    return total;
}

bool Utils::reportProgress(int32_t percent) const
{
    // Without a progress object the answer is false, so the work runs on.
    return m_progress && m_progress->setProgress(percent);
}

Math::Rect2D Utils::intersectIndexRects(int32_t left1, int32_t bottom1, int32_t right1,
    int32_t top1, int32_t left2, int32_t bottom2, int32_t right2, int32_t top2)
{
    const int32_t left = std::max(left1, left2);
    const int32_t right = std::min(right1, right2);
    const int32_t bottom = std::max(bottom1, bottom2);
    const int32_t top = std::min(top1, top2);
    // Corners are inclusive: columns 0 to 5 and 5 to 9 overlap in column 5.
    if (left > right || bottom > top)
        return Math::Rect2D();
    return Math::Rect2D(left, top, right, bottom);
}

} // namespace Tvl::Grid
