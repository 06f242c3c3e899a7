#pragma once

#include "math/OrientedBox2D.h"
#include "math/Point3D.h"

#include <cstddef>

namespace Tvl::Math {

// The smallest-area rectangle around the x,y of the points, by rotating calipers over their
// convex hull: one side lies on a hull edge. Points on one line give a box of width 0. False
// (box unchanged) without points, with points that are not finite or when all coincide.
bool minAreaRect(std::size_t count, const Point3D *points, OrientedBox2D &box);

} // namespace Tvl::Math
