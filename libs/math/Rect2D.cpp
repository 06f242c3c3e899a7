#include "math/Rect2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Tvl::Math {

namespace {
[[maybe_unused]] const int rect2DMetaTypeId = qRegisterMetaType<Rect2D>("Tvl::Math::Rect2D");

constexpr double Huge = std::numeric_limits<double>::max();
constexpr double Lowest = std::numeric_limits<double>::lowest();

// Halves upwards. Adding 0.5 before the floor would round the double just
// below 0.5 up to 1.
double roundHalfUp(double value)
{
    const double down = std::floor(value);
    return value - down >= 0.5 ? down + 1.0 : down;
}
} // namespace

void Rect2D::set(double l, double t, double r, double b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}

void Rect2D::reset()
{
    set(0.0, 0.0, 0.0, 0.0);
}

void Rect2D::setUnbounded()
{
    set(Lowest, Huge, Huge, Lowest);
}

bool Rect2D::isNull() const
{
    return left == 0.0 && top == 0.0 && right == 0.0 && bottom == 0.0;
}

bool Rect2D::isUnbounded() const
{
    return left == Lowest && top == Huge && right == Huge && bottom == Lowest;
}

bool Rect2D::isValid() const
{
    if (isNull() || top == bottom || left == right)
        return false;
    // Written so that NaN edges fail as well.
    return std::fabs(left) < Huge && std::fabs(top) < Huge && std::fabs(right) < Huge
        && std::fabs(bottom) < Huge;
}

bool Rect2D::operator==(const Rect2D &other) const
{
    return this == &other
        || (left == other.left && top == other.top && right == other.right
            && bottom == other.bottom);
}

bool Rect2D::operator<(const Rect2D &other) const
{
    return left < other.left || (left == other.left && bottom < other.bottom);
}

Point3D Rect2D::topLeft() const
{
    return Point3D(left, top);
}

Point3D Rect2D::topRight() const
{
    return Point3D(right, top);
}

Point3D Rect2D::bottomLeft() const
{
    return Point3D(left, bottom);
}

Point3D Rect2D::bottomRight() const
{
    return Point3D(right, bottom);
}

Point3D Rect2D::center() const
{
    return Point3D(left + (right - left) / 2.0, top - (top - bottom) / 2.0);
}

Point3D Rect2D::midPoint() const
{
    return Point3D(left + (right - left) / 2.0, bottom + (top - bottom) / 2.0);
}

void Rect2D::centerXY(double &x, double &y) const
{
    const Point3D c = center();
    x = c.x;
    y = c.y;
}

double Rect2D::aspectRatio() const
{
    const double w = right - left;
    return w == 0.0 ? 0.0 : (top - bottom) / w;
}

bool Rect2D::containsPoint(const Point3D &point) const
{
    return containsXY(point.x, point.y);
}

bool Rect2D::containsXY(double x, double y) const
{
    return left <= x && x <= right && bottom <= y && y <= top;
}

bool Rect2D::containsRect(const Rect2D &other) const
{
    return containsPoint(other.topLeft()) && containsPoint(other.topRight())
        && containsPoint(other.bottomLeft()) && containsPoint(other.bottomRight());
}

bool Rect2D::intersects(const Rect2D &other) const
{
    return other.right > left && right > other.left && other.top > bottom && top > other.bottom;
}

Rect2D Rect2D::intersected(const Rect2D &other) const
{
    if (!intersects(other))
        return Rect2D();
    return Rect2D(std::max(left, other.left), std::min(top, other.top),
        std::min(right, other.right), std::max(bottom, other.bottom));
}

bool Rect2D::intersectsSegment(Point3D &first, Point3D &second) const
{
    return intersectsSegmentXY(first.x, first.y, second.x, second.y);
}

bool Rect2D::intersectsSegmentXY(double &x1, double &y1, double &x2, double &y2) const
{
    // Liang-Barsky; the strict comparisons keep a segment that only touches
    // the boundary, as a single point.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { x1 - left, right - x1, y1 - bottom, top - y1 };
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
    }
    const double startX = x1;
    const double startY = y1;
    x1 = startX + t0 * dx;
    y1 = startY + t0 * dy;
    x2 = startX + t1 * dx;
    y2 = startY + t1 * dy;
    return true;
}

void Rect2D::setSize(double width, double height)
{
    const Point3D c = center();
    left = c.x - width / 2.0;
    right = c.x + width / 2.0;
    top = c.y + height / 2.0;
    bottom = c.y - height / 2.0;
}

void Rect2D::setSquareSize(double size)
{
    setSize(size, size);
}

void Rect2D::shrink(double dx, double dy)
{
    left += dx / 2.0;
    right -= dx / 2.0;
    top -= dy / 2.0;
    bottom += dy / 2.0;
}

void Rect2D::shrinkPercent(int percent)
{
    shrink((right - left) * percent * 0.02, (top - bottom) * percent * 0.02);
}

void Rect2D::shrinkPercentXY(int percentX, int percentY)
{
    shrink((right - left) * percentX * 0.02, (top - bottom) * percentY * 0.02);
}

void Rect2D::grow(double dx, double dy)
{
    shrink(-dx, -dy);
}

void Rect2D::growPercent(int percent)
{
    shrinkPercent(-percent);
}

void Rect2D::growPercentXY(int percentX, int percentY)
{
    shrinkPercentXY(-percentX, -percentY);
}

void Rect2D::moveCenterTo(const Point3D &point)
{
    moveCenterTo(point.x, point.y);
}

void Rect2D::moveCenterTo(double x, double y)
{
    const double w = right - left;
    const double h = top - bottom;
    left = x - w / 2.0;
    right = x + w / 2.0;
    bottom = y - h / 2.0;
    top = y + h / 2.0;
}

void Rect2D::translateX(double dx)
{
    left += dx;
    right += dx;
}

void Rect2D::translateY(double dy)
{
    top += dy;
    bottom += dy;
}

void Rect2D::setXRangeKeepAspect(double x1, double x2)
{
    const double aspect = aspectRatio();
    const double cy = bottom + (top - bottom) / 2.0;
    const double half = (x2 - x1) * aspect / 2.0;
    left = x1;
    right = x2;
    top = cy - half;
    bottom = cy + half;
    if (x1 > x2)
        std::swap(left, right);
    if (bottom > top)
        std::swap(top, bottom);
}

void Rect2D::setYRangeKeepAspect(double y1, double y2)
{
    const double aspect = aspectRatio();
    const double cx = left + (right - left) / 2.0;
    // A zero aspect ratio gives no finite width: keep the current one.
    const double half = aspect == 0.0 ? std::fabs(right - left) / 2.0 : (y1 - y2) / aspect / 2.0;
    top = y1;
    bottom = y2;
    left = cx - half;
    right = cx + half;
    if (left > right)
        std::swap(left, right);
    if (y1 < y2)
        std::swap(top, bottom);
}

void Rect2D::roundEdges()
{
    left = roundHalfUp(left);
    top = roundHalfUp(top);
    right = roundHalfUp(right);
    bottom = roundHalfUp(bottom);
}

void Rect2D::normalize()
{
    if (left > right)
        std::swap(left, right);
    if (bottom > top)
        std::swap(top, bottom);
}

void Rect2D::extendTo(double x, double y)
{
    if (isNull()) {
        set(x, y, x, y);
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::max(top, y);
    bottom = std::min(bottom, y);
}

void Rect2D::unite(const Rect2D &other)
{
    if (other.isNull())
        return;
    extendTo(other.left, other.top);
    extendTo(other.right, other.bottom);
}

} // namespace Tvl::Math
