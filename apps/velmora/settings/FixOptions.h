#pragma once

#include <cstdint>

// How the auto fix replaces an anomaly's positions.
struct FixOptions
{
    uint8_t horizontalFix = 0;
    // Dead reckoning along the measured heading instead of a straight line.
    uint8_t useHeading = 0;
    uint8_t verticalFix = 0;
    uint8_t allowExtrapolation = 0;
};
