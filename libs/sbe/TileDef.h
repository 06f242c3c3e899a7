#pragma once

#include "math/Rect2D.h"

#include <cfloat>
#include <vector>

namespace Tvl::Sbe {

struct TraceRecord;

// One trace of a tile and its band: left and right in x, top the highest and bottom the
// lowest vertical value. The record lives in the channel's buffer.
struct TileElement
{
    const TraceRecord *trace = nullptr;
    Math::Rect2D rect;
};

// A run of neighbouring traces painted into one echogram image.
struct TileDef
{
    int channelId = 0;
    int firstIndex = 0;
    int lastIndex = 0;
    int sequenceNumber = 0;
    double minSpacing = DBL_MAX;
    double zMin = 0.0;
    double zMax = 0.0;
    std::vector<TileElement> elements;

    // One column per smallest trace spacing; 0 for a single trace.
    int widthInPixels() const;
    // The mean sample count of the first and last trace.
    int heightInPixels() const;
};

} // namespace Tvl::Sbe
