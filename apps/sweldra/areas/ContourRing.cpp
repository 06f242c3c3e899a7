/*
 * Measures a closed line once; taking the absolute area keeps winding direction from affecting the
 * sort by area.
 */
#include "areas/ContourRing.h"

#include <cmath>

namespace BoulderDetect {

ContourRing::ContourRing(const Tvl::Math::PolyLine3D &line)
    : level(line.isEmpty() ? 0.0 : line.points().back().z)
    , area(std::abs(line.signedArea()))
    , bounds(line.boundingRect())
    , box(line, false)
    , contour(&line)
{ }

} // namespace BoulderDetect
