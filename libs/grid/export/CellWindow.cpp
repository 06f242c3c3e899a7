/*
 * Converts a rectangle in grid coordinates to an inclusive range of cell indices, by measuring
 * each edge from the grid origin in cell sizes.
 */
#include "grid/export/CellWindow.h"

#include "grid/Grid.h"
#include "math/Rect2D.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Grid::Export {

namespace {

// Indices beyond +-2^30 lie far outside any survey; the limit keeps the casts defined.
int32_t floorIndex(double value)
{
    constexpr double Limit = 1 << 30;
    const double f = std::floor(value);
    return static_cast<int32_t>(std::isnan(f) ? 0.0 : std::max(-Limit, std::min(Limit, f)));
}

} // namespace

CellWindow CellWindow::ofBounds(const Grid &grid, const Math::Rect2D &b)
{
    const double originX = grid.cellGeometry().originX();
    const double originY = grid.cellGeometry().originY();
    const double cellSize = grid.cellSize();
    CellWindow w;
    // Rounding is downwards, not towards zero: with origin 100 and cell size 2, an edge at 97
    // gives floor(-1.5) = -2.
    w.firstColumn = floorIndex((b.left - originX) / cellSize);
    w.firstRow = floorIndex((b.bottom - originY) / cellSize);
    w.lastColumn = floorIndex((b.right - originX) / cellSize);
    w.lastRow = floorIndex((b.top - originY) / cellSize);
    return w;
}

} // namespace Tvl::Grid::Export
