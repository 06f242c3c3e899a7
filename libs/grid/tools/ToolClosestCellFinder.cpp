/*
 * Offers two searches over square rings of cells. closest() stops at the first covered cell in
 * ring order, while heightAt() compares true distances over all rings. They have separate limits,
 * searchRadius and m_searchRing, and the box set by limitTo() applies only to heightAt().
 */
#include "grid/tools/ToolClosestCellFinder.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "math/Point3D.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Tvl::Grid {

// A negative ring stays negative in searchRadius, so closest() finds nothing, but becomes 0 for
// heightAt(), which still looks at the cell under the position.
ToolClosestCellFinder::ToolClosestCellFinder(Grid &grid, int32_t layerIndex, int32_t searchRing)
    : ToolCellFinder(grid, layerIndex)
    , searchRadius(searchRing)
    , m_searchRing(std::max(searchRing, 0))
{
}

// Lists the 8 * d cells of ring d once each. For d = 2 these are 4 on the axes, 8 from the loop
// and 4 corners.
void ToolClosestCellFinder::buildRing(int32_t x, int32_t y, int32_t d)
{
    m_ring.clear();
    // Without this case the centre would be listed eight times.
    if (d == 0) {
        m_ring.emplace_back(x, y);
        return;
    }
    m_ring.emplace_back(x, y + d);
    m_ring.emplace_back(x + d, y);
    m_ring.emplace_back(x, y - d);
    m_ring.emplace_back(x - d, y);
    for (int32_t f = 1; f < d; ++f) {
        for (int32_t s = -1; s <= 1; s += 2) {
            m_ring.emplace_back(x + s * f, y + d);
            m_ring.emplace_back(x + d, y + s * f);
            m_ring.emplace_back(x + s * f, y - d);
            m_ring.emplace_back(x - d, y + s * f);
        }
    }
    m_ring.emplace_back(x - d, y + d);
    m_ring.emplace_back(x + d, y + d);
    m_ring.emplace_back(x + d, y - d);
    m_ring.emplace_back(x - d, y - d);
}

std::shared_ptr<Cell> ToolClosestCellFinder::closest(const std::pair<int32_t, int32_t> &cell)
{
    // Ring order is not strict distance order: a corner of ring 3, 4.24 cells away, is returned
    // before an axis cell of ring 4.
    for (int32_t d = 0; d <= searchRadius; ++d) {
        buildRing(cell.first, cell.second, d);
        for (const auto &address : m_ring) {
            const Cell *found = cellAt(address.first, address.second);
            if (found && found->count() > 0)
                return valueAtIndex(address.first, address.second);
        }
    }
    return {};
}

std::shared_ptr<Cell> ToolClosestCellFinder::closestAt(double x, double y)
{
    int32_t column = 0;
    int32_t row = 0;
    if (!m_grid.cellIndexAt(x, y, column, row))
        return {};
    return closest({column, row});
}

bool ToolClosestCellFinder::heightAt(double x, double y, double &height)
{
    int32_t column = 0;
    int32_t row = 0;
    if (!m_grid.cellIndexAt(x, y, column, row))
        return false;
    double best = std::numeric_limits<double>::max();
    bool found = false;
    // Ring k holds the cells at Chebyshev distance k; a nearer ring can still lose to a corner
    // of the next, so every ring is looked at.
    for (int32_t k = 0; k <= m_searchRing; ++k) {
        for (int32_t dr = -k; dr <= k; ++dr) {
            for (int32_t dc = -k; dc <= k; ++dc) {
                // Skips the inner cells, which earlier rings have already covered.
                if (std::max(std::abs(dc), std::abs(dr)) != k)
                    continue;
                Cell *cell = cellAt(column + dc, row + dr);
                if (!cell || cell->count() == 0)
                    continue;
                const Math::Point3D centre = m_grid.cellCentre(column + dc, row + dr);
                if (m_limit && !m_limit->contains(centre.x, centre.y))
                    continue;
                // Squares order like distances, so no root is needed. From 0.4 cells right of the
                // centre, the left corners of ring 1 are 1.72 cells away and the ring 2 cell to
                // the right only 1.6.
                const double d = (centre.x - x) * (centre.x - x) + (centre.y - y) * (centre.y - y);
                // On a tie the cell visited first stays. height is written only on a hit, so it
                // keeps the caller's value when the result is false.
                if (d < best) {
                    best = d;
                    height = cell->mean();
                    found = true;
                }
            }
        }
    }
    return found;
}

} // namespace Tvl::Grid
