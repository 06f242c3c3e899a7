#pragma once

#include <cstdint>

namespace Tvl::SurveyConfig {

// What the outline editor does to a group of lines: shift, then scale, then smooth.
struct ShapeTransform
{
    bool scale = false;
    bool shift = false;
    bool smooth = false;
    double factor = 1.0;
    double shiftForward = 0.0;
    double shiftStarboard = 0.0;
    double shiftDown = 0.0;
    // Percent; the line is smoothed with a window of 100 - smoothing.
    int32_t smoothing = 0;
};

} // namespace Tvl::SurveyConfig
