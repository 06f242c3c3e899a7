#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"

// The closed outlines that the selection tool's rectangle modes draw, in plot
// coordinates, for a rectangle turned by an angle in degrees.
namespace Tvl::View::SelectionShapes {

// From a corner to the opposite corner: five points, the first repeated.
Math::PolyLine3D cornerRectangle(
    const Math::Point3D &start, const Math::Point3D &current, double rotation);
// Centred on the centre with a corner at the current point: five points.
Math::PolyLine3D centredRectangle(
    const Math::Point3D &centre, const Math::Point3D &current, double rotation);

} // namespace Tvl::View::SelectionShapes
