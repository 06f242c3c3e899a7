#pragma once

#include "math/OrientedBoxCore2D.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QMetaType>

#include <cstdint>
#include <vector>

namespace Tvl::Math {

class PolyLine3D;

// A rectangle of any heading on a projected grid. Axis 0 points across the
// box, to the right of the heading; axis 1 along the heading. Headings are
// grid bearings in degrees. Corners: rear left, rear right, front left,
// front right as vertices 0 to 3.
class OrientedBox2D
{
public:
    enum eMoveDir
    {
        eUp = 0,
        eDown = 1,
        eLeft = 2,
        eRight = 3
    };

    struct Cell;

    // Centre (0, 0), heading 0, size 0.
    OrientedBox2D() = default;
    OrientedBox2D(const Point3D &center, double width, double length, double heading);
    explicit OrientedBox2D(const Rect2D &rect);
    OrientedBox2D(const PolyLine3D &line, bool widthLonger);
    // Heading derived from axis 1.
    explicit OrientedBox2D(const OrientedBoxCore2D &core);
    // The box around both, wider than long.
    OrientedBox2D(const OrientedBoxCore2D &a, const OrientedBoxCore2D &b);

    void set(const Point3D &center, double width, double length, double heading);
    void setFromTopLeft(const Point3D &frontLeft, double width, double length, double heading);
    void setFromRect(const Rect2D &rect);
    // The box of that heading around the rectangle.
    void fitToRect(const Rect2D &rect, double heading);
    // The smallest box around the line's vertices: an axis-aligned rectangle
    // stays one, anything else gets the axes of the points' spread. Then the
    // sides are ordered by the flag.
    void fitToLine(const PolyLine3D &line, bool widthLonger);
    // Grows, keeping the heading, to take in the point.
    void extendTo(const Point3D &point);
    void clear();
    bool isNull() const;
    bool operator==(const OrientedBox2D &other) const;
    bool operator!=(const OrientedBox2D &other) const;

    Point3D center() const { return Point3D(m_core.center[0], m_core.center[1]); }
    void setCenter(const Point3D &point);
    void setCenter(double x, double y);
    // The front left corner.
    Point3D topLeft() const;
    double heading() const { return m_heading; }
    // Stored as given; both axes follow it.
    void setHeading(double heading);
    double width() const { return 2.0 * m_core.extent[0]; }
    void setWidth(double width);
    double length() const { return 2.0 * m_core.extent[1]; }
    void setLength(double length);
    // Heading from axis 1, in 0..360.
    void updateHeading();
    OrientedBoxCore2D toGteBox() const { return m_core; }
    // Rear left, rear right, front right, front left; open.
    PolyLine3D toPolyLine() const;
    Rect2D boundingRect() const;

    // The outline counts as inside.
    bool contains(double x, double y) const;
    bool containsPoint(const Point3D &point) const;
    bool containsRect(const Rect2D &rect) const;
    // An empty line is contained.
    bool containsLine(const PolyLine3D &line) const;
    // Separating-axis test; touching boxes intersect.
    bool intersects(const OrientedBox2D &other) const;
    bool intersectsRect(const Rect2D &rect) const;
    // This box's corners, counter-clockwise, cut by the other's edge lines;
    // empty when they do not overlap.
    PolyLine3D intersection(const OrientedBox2D &other) const;
    // Half sizes grow by the distance, never below 0.
    void inflate(double distance);
    void scale(double factor);
    // A copy shifted by one box size towards the compass direction.
    OrientedBox2D moved(eMoveDir direction) const;
    // Cells row by row from the rear, left to right within a row.
    std::vector<Cell> split(int32_t rows, int32_t columns) const;
    // Swaps the sides so that the width (flag set) or the length (flag clear)
    // is the longer one, turning the heading by a quarter.
    void orderSides(bool widthLonger);

private:
    void setAxesFromHeading();
    void setSizes(double width, double length);
    void encloseAll(const PolyLine3D &points);
    Point3D corner(double acrossSign, double alongSign) const;

    OrientedBoxCore2D m_core;
    double m_heading = 0.0;
};

struct OrientedBox2D::Cell
{
    int32_t column = 0;
    int32_t row = 0;
    OrientedBox2D box;
};

} // namespace Tvl::Math

Q_DECLARE_METATYPE(const Tvl::Math::OrientedBox2D *)
