#pragma once

#include <cstdint>

// How holes of the project grid are filled with virtual points.
struct HoleInterpolationSettings
{
    // 1, 4, 16 or 64 points per hole cell.
    int32_t PointsPerCell = 1;
    // Cells, at least 1.
    int32_t SearchRadius = 50;
    bool AppendToExisting = true;
    // 0 "Inverted Distance", 1 "Hole Triangulation", 2 "Area Triangulation".
    int32_t InterpolationMethod = 0;
    // 1 entire survey, 2 inspection area, 3 selected area, 4 survey boundary.
    int32_t AreaSelection = 1;
};
