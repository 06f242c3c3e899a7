/*
 * Holds the holes of a search and counts, sorts, filters and looks them up by cell. Sorting and
 * removal leave the ids as they are; renumber assigns them afresh from the current order.
 */
#include "grid/holes/HoleList.h"

#include <algorithm>

namespace Tvl::Grid {

void HoleList::clear()
{
    holes.clear();
    emptyCellCount = 0;
    time = QDateTime();
}

uint64_t HoleList::totalCellCount() const
{
    uint64_t n = 0;
    for (const Hole &h : holes)
        n += h.cells.size();
    return n;
}

void HoleList::sortBySize()
{
    std::stable_sort(holes.begin(), holes.end(),
        [](const Hole &a, const Hole &b) { return a.cells.size() < b.cells.size(); });
}

void HoleList::sortBySizeDescending()
{
    // Reversing also turns round holes of equal size: sizes 3a, 5, 3b end as 5, 3b, 3a.
    sortBySize();
    std::reverse(holes.begin(), holes.end());
}

const HoleList::Hole *HoleList::holeOfCell(
    int32_t partitionColumn, int32_t partitionRow, int32_t cellColumn, int32_t cellRow) const
{
    for (const Hole &h : holes) {
        for (const HoleCell &c : h.cells) {
            if (c.partitionColumn == partitionColumn && c.partitionRow == partitionRow
                && c.cellColumn == cellColumn && c.cellRow == cellRow)
                return &h;
        }
    }
    return nullptr;
}

void HoleList::removeSmallHoles(int32_t n)
{
    // Without this return a negative n would become a huge size_t below and drop every hole.
    if (n < 2)
        return;
    holes.erase(std::remove_if(holes.begin(), holes.end(),
                    [n](const Hole &h) { return h.cells.size() < size_t(n); }),
        holes.end());
}

void HoleList::removeLargeHoles(int32_t n)
{
    // A hole of exactly n cells stays; a negative n drops them all.
    holes.erase(std::remove_if(holes.begin(), holes.end(),
                    [n](const Hole &h) { return n < 0 || h.cells.size() > size_t(n); }),
        holes.end());
}

int32_t HoleList::countHolesOfAtLeast(int32_t n) const
{
    return int32_t(std::count_if(holes.begin(), holes.end(),
        [n](const Hole &h) { return n <= 0 || h.cells.size() >= size_t(n); }));
}

void HoleList::renumber()
{
    int32_t id = 1;
    for (Hole &h : holes)
        h.id = id++;
}

} // namespace Tvl::Grid
