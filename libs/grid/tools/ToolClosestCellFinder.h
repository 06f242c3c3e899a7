#pragma once

#include "grid/tools/ToolCellFinder.h"
#include "math/OrientedBox2D.h"

#include <optional>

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

private:
    int32_t m_searchRing = 0;
    std::optional<Math::OrientedBox2D> m_limit;
};

} // namespace Tvl::Grid
