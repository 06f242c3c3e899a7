#pragma once

#include "math/OrientedBox2D.h"
#include "math/Point3D.h"

#include <cstddef>
#include <vector>

namespace Tvl::Math {

// The smallest-area rectangle around the x,y of the points, by rotating calipers over their
// convex hull: one side lies on a hull edge. Points on one line give a box of width 0. False
// (box unchanged) without points, with points that are not finite or when all coincide.
bool minAreaRect(std::size_t count, const Point3D *points, OrientedBox2D &box);
// minAreaRect of points whose z is 0, searched in the caller's vector instead of a copy of it;
// the vector is handed back as it was.
bool minAreaRectOfFlat(std::vector<Point3D> &points, OrientedBox2D &box);

} // namespace Tvl::Math
