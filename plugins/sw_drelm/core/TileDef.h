#pragma once

#include "math/Rect2D.h"

#include <cfloat>
#include <vector>

namespace Tvl::Drelm {

struct SbeSounding;

// One column of a tile: a traced sounding and its band (left and right on the axis, top the
// high and bottom the low height).
struct TileColumn
{
    const SbeSounding *sounding = nullptr;
    Math::Rect2D rect;
};

// A run of neighbouring traced soundings of one channel, painted into one image.
struct TileDef
{
    int channelId = 0;
    int firstIndex = 0;
    int lastIndex = 0;
    int tileNumber = 0;
    double minStep = DBL_MAX; // never below 0.01
    double zLow = 0.0;
    double zHigh = 0.0;
    std::vector<TileColumn> columns;

    // One pixel per smallest step; 0 for at most one column or no step.
    int pixelWidth() const;
    // The mean sample count of the first and last column's traces.
    int pixelHeight() const;
};

} // namespace Tvl::Drelm
