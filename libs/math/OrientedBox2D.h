#pragma once

#include "math/Point3D.h"
#include "math/Rect2D.h"

namespace Tvl::Math {

class PolyLine3D;

// A rectangle of any heading on a projected grid. Axis 0 points across the
// box, to the right of the heading; axis 1 along the heading. Headings are
// grid bearings in degrees.
class OrientedBox2D
{
public:
    // Centre (0, 0), heading 0, size 0.
    OrientedBox2D() = default;

    Point3D center() const { return Point3D(m_centerX, m_centerY); }
    double width() const { return 2.0 * m_halfWidth; }
    double length() const { return 2.0 * m_halfLength; }
    double heading() const { return m_heading; }
    // Stored as given; both axes follow it.
    void setHeading(double heading);

    // The smallest box around the line's vertices: an axis-aligned rectangle
    // stays one, anything else gets the axes of the points' spread. Then the
    // sides are ordered by the flag.
    void fitToLine(const PolyLine3D &line, bool widthLonger);
    // Swaps the sides so that the width (flag set) or the length (flag clear)
    // is the longer one, turning the heading by a quarter.
    void orderSides(bool widthLonger);

    // The outline counts as inside.
    bool contains(double x, double y) const;
    Rect2D boundingRect() const;

private:
    void setAxesFromHeading();
    void updateHeading();
    void encloseAll(const PolyLine3D &points);
    Point3D corner(double acrossSign, double alongSign) const;

    double m_centerX = 0.0;
    double m_centerY = 0.0;
    double m_axis0X = 1.0;
    double m_axis0Y = 0.0;
    double m_axis1X = 0.0;
    double m_axis1Y = 1.0;
    double m_halfWidth = 0.0;
    double m_halfLength = 0.0;
    double m_heading = 0.0;
};

} // namespace Tvl::Math
