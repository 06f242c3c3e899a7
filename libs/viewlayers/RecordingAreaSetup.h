#pragma once

#include "math/PolyLine3D.h"

#include <vector>

namespace Tvl::ViewLayers {

// What the planned-line layer draws of the automatic recording: along the active line
// (mode 2) or the outlines of the chosen areas (mode 3).
struct RecordingAreaSetup
{
    int mode = 0;
    double maxOffTrack = 25.0;
    double solOffset = 0.0; // 0 when not used
    double eolOffset = 0.0;
    std::vector<Math::PolyLine3D> areas;

    bool operator==(const RecordingAreaSetup &other) const;
    bool operator!=(const RecordingAreaSetup &other) const { return !(*this == other); }
};

} // namespace Tvl::ViewLayers
