#pragma once

#include "math/Rect2D.h"

#include <cstdint>

namespace Tvl::Math {
class OrientedBox2D;
}

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {

class Grid;

// Small whole-grid helpers.
class Utils
{
public:
    // progress may be null.
    Utils(Grid &grid, Util::IProgress *progress);

    // Accepted plus rejected soundings of the first layer's cells whose centre lies in the box.
    int64_t countSoundingsInBox(const Math::OrientedBox2D &box) const;
    // True when the operation is to stop.
    bool reportProgress(int32_t percent) const;

    // Overlap of two cell index rectangles given by their lower-left and upper-right corners;
    // null when they do not overlap.
    static Math::Rect2D intersectIndexRects(int32_t left1, int32_t bottom1, int32_t right1,
        int32_t top1, int32_t left2, int32_t bottom2, int32_t right2, int32_t top2);

private:
    Grid &m_grid;
    Util::IProgress *m_progress = nullptr;
};

} // namespace Tvl::Grid
