#pragma once

#include "math/PolyLine3D.h"

#include <cstdint>
#include <vector>

namespace Tvl::Grid {

// What the design fill writes: one constant height (mode 1) or heights over the triangulated
// area vertices (mode 2), inside each area and on its outline.
struct DesignFillSettings
{
    int32_t fillMode = 1;
    double constantHeight = 0.0;
    bool mergeAreas = false;
    bool limitEdgeLength = true;
    // 0: three times the root mean square of the longest triangle edges.
    double edgeLengthLimit = 0.0;
    std::vector<Math::PolyLine3D> areas;
    bool fillOutlineCells = true;
    // Given to existing cells when they are overwritten, seconds since 1970.
    double time = 0.0;
};

} // namespace Tvl::Grid
