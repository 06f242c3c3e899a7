#pragma once

#include "mbecalc/SvLayerTerms.h"

namespace Tvl::MbeCalc {

// A boundary between two sound-velocity layers with the terms of the layer
// below it (down) and of the layer above it (up).
struct SvBoundary
{
    // Metres, positive down.
    double depth = 0.0;
    // Metres per second.
    double velocity = 0.0;
    SvLayerTerms down;
    SvLayerTerms up;
};

// Terms of the layer from boundary a to boundary b. Differences below 1e-6
// in depth or velocity make a constant-velocity layer.
SvLayerTerms computeLayerTerms(const SvBoundary &a, const SvBoundary &b);
// upper.down and lower.up from each other.
void updateLayerTerms(SvBoundary &upper, SvBoundary &lower);

} // namespace Tvl::MbeCalc
