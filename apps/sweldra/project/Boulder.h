#pragma once

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

namespace BoulderDetect {

// A measured boulder; its height above the seabed is top minus base.
struct Boulder
{
    double baseHeight = 0.0;
    double topHeight = 0.0;
    double area = 0.0;
    double width = 0.0;
    double length = 0.0;
    // The innermost contour.
    Tvl::Math::PolyLine3D topRing;
    // The outermost contour, smoothed.
    Tvl::Math::PolyLine3D baseRing;
    Tvl::Math::OrientedBox2D box;
};

} // namespace BoulderDetect
