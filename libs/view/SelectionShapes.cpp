/*
 * Computes rectangle outlines by turning the dragged diagonal into the rectangle's own axes,
 * splitting it into sides there and turning these back.
 */
#include "view/SelectionShapes.h"

#include <cmath>

namespace Tvl::View::SelectionShapes {

namespace {
constexpr double kRadians = 0.017453292519943295;

// Turns (x, y) by degrees, counter-clockwise for a positive angle.
Math::Point3D turned(double x, double y, double degrees)
{
    const double c = std::cos(degrees * kRadians);
    const double s = std::sin(degrees * kRadians);
    return Math::Point3D(x * c - y * s, x * s + y * c, 0.0);
}

Math::Point3D plus(const Math::Point3D &a, const Math::Point3D &b)
{
    return Math::Point3D(a.x + b.x, a.y + b.y, 0.0);
}
} // namespace

// A positive rotation turns the sides clockwise. From (0, 0) to (4, 2) at 90 degrees, d is (-2, 4)
// and the corners are (0, 0), (0, 2), (4, 2), (4, 0).
Math::PolyLine3D cornerRectangle(
    const Math::Point3D &start, const Math::Point3D &current, double rotation)
{
    const Math::Point3D p0(start.x, start.y, 0.0);
    const Math::Point3D d = turned(current.x - start.x, current.y - start.y, rotation);
    Math::PolyLine3D shape;
    shape.addPoint(p0);
    shape.addPoint(plus(p0, turned(d.x, 0.0, -rotation)));
    shape.addPoint(Math::Point3D(current.x, current.y, 0.0));
    shape.addPoint(plus(p0, turned(0.0, d.y, -rotation)));
    shape.addPoint(p0);
    return shape;
}

Math::PolyLine3D centredRectangle(
    const Math::Point3D &centre, const Math::Point3D &current, double rotation)
{
    const Math::Point3D c(centre.x, centre.y, 0.0);
    const Math::Point3D d = turned(current.x - centre.x, current.y - centre.y, rotation);
    // Half the width and height, taken as absolute values so that the corners keep their order
    // whichever way the user drags.
    const double e = std::fabs(d.x);
    const double g = std::fabs(d.y);
    Math::PolyLine3D shape;
    shape.addPoint(plus(c, turned(-e, g, -rotation)));
    shape.addPoint(plus(c, turned(e, g, -rotation)));
    shape.addPoint(plus(c, turned(e, -g, -rotation)));
    shape.addPoint(plus(c, turned(-e, -g, -rotation)));
    // Repeats the first corner to close the outline.
    shape.addPoint(shape.at(0));
    return shape;
}

} // namespace Tvl::View::SelectionShapes
