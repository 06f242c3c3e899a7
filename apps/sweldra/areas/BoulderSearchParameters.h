#pragma once

#include "math/PolyLine3D.h"

#include <cstdint>

namespace BoulderDetect {

// The limits of a boulder search and where to search.
struct BoulderSearchParameters
{
    double minWidth = 0.2;
    double maxLength = 2.0;
    double minHeightAboveSeabed = 0.3;
    // Fixed: neither shown nor stored.
    double contourInterval = 0.01;
    int32_t useNonEllipticalTolerance = 1;
    // Allowed deviation of a ring's perimeter from its ellipse's, in percent.
    int32_t nonEllipticalTolerancePercentage = 30;
    bool useMaxLengthWidthRatio = true;
    double maxLengthWidthRatio = 5.0;
    // 1 entire survey, 2 inspection area, 3 selected area, 6 visible chart view area.
    int32_t areaSelection = 1;
    // Empty for the entire survey.
    Tvl::Math::PolyLine3D searchArea;
};

} // namespace BoulderDetect
