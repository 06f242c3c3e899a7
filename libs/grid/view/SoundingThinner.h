#pragma once

#include "grid/view/SoundingsGenerator.h"
#include "math/SimpleSparseGrid.h"

namespace Tvl::Grid {

// Keeps one sounding per square cell: the highest (mode 1), the lowest (mode 2) or the first
// (any other mode). Cells of the spacing are centred on the given point, and a point on a cell
// border belongs to the cell above or right of it.
class SoundingThinner
{
public:
    SoundingThinner(
        int32_t mode, double spacing, double centreX, double centreY, int32_t blockSize);

    void add(const sSounding &sounding);
    // The kept soundings, block by block.
    void appendTo(SoundingList &list);
    int32_t columnOf(double x) const;
    int32_t rowOf(double y) const;

private:
    int32_t m_mode;
    double m_spacing;
    double m_left;
    double m_bottom;
    Math::SimpleSparseGrid<sSounding> m_cells;
};

} // namespace Tvl::Grid
