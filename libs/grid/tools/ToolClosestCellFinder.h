#pragma once

#include "grid/tools/ToolCellFinder.h"
#include "math/OrientedBox2D.h"

#include <optional>

#include <memory>
#include <utility>
#include <vector>

namespace Tvl::Grid {

// The cell holding soundings nearest to a position, searched over the cell under the position
// and the rings of cells around it up to the search ring (0: that cell only).
class ToolClosestCellFinder : public ToolCellFinder
{
public:
    ToolClosestCellFinder(Grid &grid, int32_t layerIndex, int32_t searchRing);

    // The mean height of the closest cell with soundings, its centre nearest to (x, y); false
    // when no cell within the ring holds one.
    bool heightAt(double x, double y, double &height);

    int32_t searchRing() const { return m_searchRing; }
    // Only cells whose centre lies in the box count.
    void limitTo(const Math::OrientedBox2D &box) { m_limit = box; }

    // The first cell holding soundings in the square rings around the cell, ring by ring up to
    // searchRadius: in each ring the cells on the axes first, then outwards from the axes, the
    // corners last. Empty when there is none (and for a negative radius).
    std::shared_ptr<Cell> closest(const std::pair<int32_t, int32_t> &cell);
    std::shared_ptr<Cell> closestAt(double x, double y);

    // Rings searched by closest; callers may change it between searches.
    int32_t searchRadius = 0;

private:
    void buildRing(int32_t column, int32_t row, int32_t d);

    int32_t m_searchRing = 0;
    std::vector<std::pair<int32_t, int32_t>> m_ring;
    std::optional<Math::OrientedBox2D> m_limit;
};

} // namespace Tvl::Grid
