#pragma once

#include "math/Point3D.h"

#include <QMetaType>

namespace Tvl::Math {

// Axis-aligned rectangle in the x, y plane with y pointing up. Normal form is
// left <= right and bottom <= top, which nothing enforces. The all-zero
// rectangle is the null rectangle.
struct Rect2D final
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    Rect2D() = default;
    Rect2D(double l, double t, double r, double b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    { }

    void set(double l, double t, double r, double b);
    void reset();
    void setUnbounded();
    bool isNull() const;
    bool isUnbounded() const;
    bool isValid() const;
    bool operator==(const Rect2D &other) const;
    bool operator<(const Rect2D &other) const;

    Point3D topLeft() const;
    Point3D topRight() const;
    Point3D bottomLeft() const;
    Point3D bottomRight() const;
    Point3D center() const;
    Point3D midPoint() const;
    void centerXY(double &x, double &y) const;
    double aspectRatio() const;

    bool containsPoint(const Point3D &point) const;
    bool containsXY(double x, double y) const;
    bool containsRect(const Rect2D &other) const;
    bool intersects(const Rect2D &other) const;
    // Clip the segment to the rectangle in place; false (ends untouched) when
    // no part of it lies inside. z is never changed.
    bool intersectsSegment(Point3D &first, Point3D &second) const;
    bool intersectsSegmentXY(double &x1, double &y1, double &x2, double &y2) const;

    // Composite operations below go through these virtuals.
    virtual void setSize(double width, double height);
    virtual void setSquareSize(double size);
    virtual void shrink(double dx, double dy);
    virtual void shrinkPercent(int percent);
    virtual void shrinkPercentXY(int percentX, int percentY);
    virtual void grow(double dx, double dy);
    virtual void growPercent(int percent);
    virtual void growPercentXY(int percentX, int percentY);
    virtual Rect2D intersected(const Rect2D &other) const;

    void moveCenterTo(const Point3D &point);
    void moveCenterTo(double x, double y);
    void translateX(double dx);
    void translateY(double dy);
    void setXRangeKeepAspect(double x1, double x2);
    void setYRangeKeepAspect(double y1, double y2);
    void roundEdges();
    void normalize();
    void extendTo(double x, double y);
    void unite(const Rect2D &other);
};

} // namespace Tvl::Math

Q_DECLARE_METATYPE(Tvl::Math::Rect2D)
