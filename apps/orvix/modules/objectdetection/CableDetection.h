#pragma once

#include "math/PolyLine3D.h"

namespace Tvl::Detection {

// Where the last ping's chosen group of beams lies as seen from the ping's
// reference position. A reset detection is all zeros without points.
struct CableDetection
{
    double refX = 0.0;
    double refY = 0.0;
    double refZ = 0.0;
    Math::PolyLine3D cablePoints; // absolute coordinates
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bearing = 0.0; // grid degrees from the reference towards the group
    double distance = 0.0; // metres along the bearing
};

} // namespace Tvl::Detection
