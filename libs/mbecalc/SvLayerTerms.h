#pragma once

namespace Tvl::MbeCalc {

// Precomputed terms of one sound-velocity layer, seen from the boundary the
// ray enters at towards the boundary it leaves at.
struct SvLayerTerms
{
    // Absolute depth difference of the two boundaries, metres.
    double thickness = 0.0;
    // The velocity changes linearly inside the layer.
    bool hasGradient = false;
    // Vertical crossing time: ln(vEnd / vStart) / g, or thickness / vStart.
    double timeTerm = 0.0;
    // g = (vEnd - vStart) / thickness in 1/s, signed along the travel; 0
    // without gradient.
    double gradient = 0.0;
    // 1 / g; 0 without gradient.
    double inverseGradient = 0.0;
};

} // namespace Tvl::MbeCalc
