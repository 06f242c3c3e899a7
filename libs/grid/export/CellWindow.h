#pragma once

#include <cstdint>

namespace Tvl::Math {
struct Rect2D;
}

namespace Tvl::Grid {
class Grid;
}

namespace Tvl::Grid::Export {

// A rectangle of global cell indices, first to last inclusive.
struct CellWindow
{
    int32_t firstColumn = 0;
    int32_t firstRow = 0;
    int32_t lastColumn = -1;
    int32_t lastRow = -1;

    // The cells that hold the rectangle's edges (by floor).
    static CellWindow ofBounds(const Grid &grid, const Math::Rect2D &bounds);

    bool isEmpty() const { return lastColumn < firstColumn || lastRow < firstRow; }
    int64_t width() const { return int64_t(lastColumn) - firstColumn + 1; }
    int64_t height() const { return int64_t(lastRow) - firstRow + 1; }
};

} // namespace Tvl::Grid::Export
