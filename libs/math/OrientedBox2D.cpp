#include "math/OrientedBox2D.h"

#include "math/Bearings.h"
#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tvl::Math {

namespace {

[[maybe_unused]] const int boxPointerMetaTypeId
    = qRegisterMetaType<const OrientedBox2D *>("const Tvl::Math::OrientedBox2D*");

double dot(const double *axis, double x, double y)
{
    return axis[0] * x + axis[1] * y;
}

// Box coordinates of a point relative to a centre, for a heading in degrees.
void toBoxFrame(
    double heading, double cx, double cy, double x, double y, double &across, double &along)
{
    const double h = heading * DegToRad;
    const double s = std::sin(h);
    const double c = std::cos(h);
    across = c * (x - cx) - s * (y - cy);
    along = s * (x - cx) + c * (y - cy);
}

// Keeps the part of a convex polygon on the inner side of the line
// n . p <= limit.
std::vector<Point3D> clipByHalfPlane(
    const std::vector<Point3D> &polygon, double nx, double ny, double limit)
{
    std::vector<Point3D> kept;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Point3D &a = polygon[i];
        const Point3D &b = polygon[(i + 1) % n];
        const double da = nx * a.x + ny * a.y - limit;
        const double db = nx * b.x + ny * b.y - limit;
        if (da <= 0.0)
            kept.push_back(a);
        if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) {
            const double t = da / (da - db);
            kept.push_back(Point3D(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
        }
    }
    return kept;
}

} // namespace

OrientedBox2D::OrientedBox2D(const Point3D &center, double width, double length, double heading)
{
    set(center, width, length, heading);
}

OrientedBox2D::OrientedBox2D(const Rect2D &rect)
{
    setFromRect(rect);
}

OrientedBox2D::OrientedBox2D(const PolyLine3D &line, bool widthLonger)
{
    m_core.extent[0] = 1.0;
    m_core.extent[1] = 1.0;
    fitToLine(line, widthLonger);
}

OrientedBox2D::OrientedBox2D(const OrientedBoxCore2D &core)
    : m_core(core)
{
    updateHeading();
}

OrientedBox2D::OrientedBox2D(const OrientedBoxCore2D &a, const OrientedBoxCore2D &b)
{
    const OrientedBox2D first(a);
    const OrientedBox2D second(b);
    if (first.isNull() && second.isNull())
        return;
    if (first.isNull()) {
        *this = second;
        return;
    }
    if (second.isNull()) {
        *this = first;
        return;
    }
    PolyLine3D corners = first.toPolyLine();
    corners.append(second.toPolyLine());
    fitToLine(corners, true);
}

void OrientedBox2D::set(const Point3D &center, double width, double length, double heading)
{
    m_core.center[0] = center.x;
    m_core.center[1] = center.y;
    setSizes(width, length);
    setHeading(heading);
}

void OrientedBox2D::setFromTopLeft(
    const Point3D &frontLeft, double width, double length, double heading)
{
    const Point3D across = Point3D::polarPoint(frontLeft, width / 2.0, heading + 90.0);
    set(Point3D::polarPoint(across, length / 2.0, heading + 180.0), width, length, heading);
}

void OrientedBox2D::setFromRect(const Rect2D &rect)
{
    m_core = OrientedBoxCore2D();
    m_core.center[0] = (rect.left + rect.right) / 2.0;
    m_core.center[1] = (rect.top + rect.bottom) / 2.0;
    m_core.extent[0] = (rect.right - rect.left) / 2.0;
    m_core.extent[1] = (rect.top - rect.bottom) / 2.0;
    m_heading = 0.0;
}

void OrientedBox2D::fitToRect(const Rect2D &rect, double heading)
{
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    double halfWidth = 0.0;
    double halfLength = 0.0;
    for (const Point3D &p :
        { rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft() }) {
        double across = 0.0;
        double along = 0.0;
        toBoxFrame(heading, cx, cy, p.x, p.y, across, along);
        halfWidth = std::max(halfWidth, std::fabs(across));
        halfLength = std::max(halfLength, std::fabs(along));
    }
    m_core.center[0] = cx;
    m_core.center[1] = cy;
    m_core.extent[0] = halfWidth;
    m_core.extent[1] = halfLength;
    setHeading(heading);
}

void OrientedBox2D::setHeading(double heading)
{
    m_heading = heading;
    setAxesFromHeading();
}

void OrientedBox2D::setAxesFromHeading()
{
    polarOffset(0.0, 0.0, 1.0, m_heading + 90.0, m_core.axis[0][0], m_core.axis[0][1]);
    polarOffset(0.0, 0.0, 1.0, m_heading, m_core.axis[1][0], m_core.axis[1][1]);
}

void OrientedBox2D::setSizes(double width, double length)
{
    m_core.extent[0] = std::fabs(width) / 2.0;
    m_core.extent[1] = std::fabs(length) / 2.0;
}

void OrientedBox2D::updateHeading()
{
    m_heading = normalizeAngle360(std::atan2(m_core.axis[1][0], m_core.axis[1][1]) * RadToDeg);
}

void OrientedBox2D::fitToLine(const PolyLine3D &line, bool widthLonger)
{
    if (line.isEmpty()) {
        *this = OrientedBox2D();
        return;
    }

    PolyLine3D points = line;
    if (points.count() > 1) {
        if (points.isClosed())
            points.removeLast();
        points.removeDuplicatePoints(-1);
    }
    if (points.count() == 1) {
        // Also for many vertices on one point: a box of size 0 there, not
        // whatever box was here before.
        *this = OrientedBox2D();
        m_core.center[0] = points.at(0).x;
        m_core.center[1] = points.at(0).y;
        return;
    }

    if (points.isAxisAlignedRectangle()) {
        setFromRect(points.boundingRect());
    } else {
        // Mean and covariance of the points; axis 1 along the most spread.
        const double n = points.count();
        double meanX = 0.0;
        double meanY = 0.0;
        for (const Point3D &p : points.points()) {
            meanX += p.x;
            meanY += p.y;
        }
        meanX /= n;
        meanY /= n;
        double sxx = 0.0;
        double sxy = 0.0;
        double syy = 0.0;
        for (const Point3D &p : points.points()) {
            const double dx = p.x - meanX;
            const double dy = p.y - meanY;
            sxx += dx * dx;
            sxy += dx * dy;
            syy += dy * dy;
        }
        // Eigenvectors of the covariance, in order of increasing spread; axis 1
        // along the most spread, turned to a non-negative x so that the fit is
        // repeatable, and axis 0 a quarter turn clockwise from it.
        Eigen::Matrix2d covariance;
        covariance << sxx / n, sxy / n, sxy / n, syy / n;
        const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> solver(covariance);
        Eigen::Vector2d along = solver.eigenvectors().col(1);
        if (along.x() < 0.0 || (along.x() == 0.0 && along.y() < 0.0))
            along = -along;
        double(&a0)[2] = m_core.axis[0];
        double(&a1)[2] = m_core.axis[1];
        a1[0] = along.x();
        a1[1] = along.y();
        a0[0] = a1[1];
        a0[1] = -a1[0];

        double min0 = 0.0, max0 = 0.0, min1 = 0.0, max1 = 0.0;
        bool first = true;
        for (const Point3D &p : points.points()) {
            const double d0 = dot(a0, p.x - meanX, p.y - meanY);
            const double d1 = dot(a1, p.x - meanX, p.y - meanY);
            min0 = first ? d0 : std::min(min0, d0);
            max0 = first ? d0 : std::max(max0, d0);
            min1 = first ? d1 : std::min(min1, d1);
            max1 = first ? d1 : std::max(max1, d1);
            first = false;
        }
        const double mid0 = 0.5 * (min0 + max0);
        const double mid1 = 0.5 * (min1 + max1);
        m_core.center[0] = meanX + mid0 * a0[0] + mid1 * a1[0];
        m_core.center[1] = meanY + mid0 * a0[1] + mid1 * a1[1];
        m_core.extent[0] = 0.5 * (max0 - min0);
        m_core.extent[1] = 0.5 * (max1 - min1);
        updateHeading();
    }
    orderSides(widthLonger);
    encloseAll(points);
}

void OrientedBox2D::encloseAll(const PolyLine3D &points)
{
    // Axes rebuilt from a heading differ from the fitted ones in the last
    // bits; growing by that much keeps every fitted point inside.
    for (const Point3D &p : points.points()) {
        const double dx = p.x - m_core.center[0];
        const double dy = p.y - m_core.center[1];
        m_core.extent[0] = std::max(m_core.extent[0], std::fabs(dot(m_core.axis[0], dx, dy)));
        m_core.extent[1] = std::max(m_core.extent[1], std::fabs(dot(m_core.axis[1], dx, dy)));
    }
}

void OrientedBox2D::extendTo(const Point3D &point)
{
    if (isNull()) {
        set(point, 0.0, 0.0, 0.0);
        return;
    }
    if (m_core.center[0] == 0.0 && m_core.center[1] == 0.0 && width() == 0.0 && length() == 0.0) {
        set(point, 0.0, 0.0, m_heading);
        return;
    }
    if (contains(point.x, point.y))
        return;
    const double cx = m_core.center[0];
    const double cy = m_core.center[1];
    double minAcross = 0.0, maxAcross = 0.0, minAlong = 0.0, maxAlong = 0.0;
    toBoxFrame(m_heading, cx, cy, point.x, point.y, minAcross, minAlong);
    maxAcross = minAcross;
    maxAlong = minAlong;
    const PolyLine3D corners = toPolyLine();
    for (const Point3D &p : corners.points()) {
        double across = 0.0;
        double along = 0.0;
        toBoxFrame(m_heading, cx, cy, p.x, p.y, across, along);
        minAcross = std::min(minAcross, across);
        maxAcross = std::max(maxAcross, across);
        minAlong = std::min(minAlong, along);
        maxAlong = std::max(maxAlong, along);
    }
    const Point3D across
        = Point3D::polarPoint(center(), (minAcross + maxAcross) / 2.0, m_heading + 90.0);
    const Point3D centre = Point3D::polarPoint(across, (minAlong + maxAlong) / 2.0, m_heading);
    set(centre, maxAcross - minAcross, maxAlong - minAlong, m_heading);
}

void OrientedBox2D::clear()
{
    *this = OrientedBox2D();
}

bool OrientedBox2D::isNull() const
{
    return m_heading == 0.0 && m_core.center[0] == 0.0 && m_core.center[1] == 0.0
        && m_core.extent[0] == 0.0 && m_core.extent[1] == 0.0;
}

bool OrientedBox2D::operator==(const OrientedBox2D &other) const
{
    return m_heading == other.m_heading && m_core.center[0] == other.m_core.center[0]
        && m_core.center[1] == other.m_core.center[1] && m_core.extent[0] == other.m_core.extent[0]
        && m_core.extent[1] == other.m_core.extent[1];
}

bool OrientedBox2D::operator!=(const OrientedBox2D &other) const
{
    return !(*this == other);
}

void OrientedBox2D::setCenter(const Point3D &point)
{
    setCenter(point.x, point.y);
}

void OrientedBox2D::setCenter(double x, double y)
{
    m_core.center[0] = x;
    m_core.center[1] = y;
}

Point3D OrientedBox2D::topLeft() const
{
    return corner(-1.0, 1.0);
}

void OrientedBox2D::setWidth(double width)
{
    m_core.extent[0] = std::fabs(width) / 2.0;
}

void OrientedBox2D::setLength(double length)
{
    m_core.extent[1] = std::fabs(length) / 2.0;
}

Point3D OrientedBox2D::corner(double acrossSign, double alongSign) const
{
    const double across = acrossSign * m_core.extent[0];
    const double along = alongSign * m_core.extent[1];
    return Point3D(m_core.center[0] + across * m_core.axis[0][0] + along * m_core.axis[1][0],
        m_core.center[1] + across * m_core.axis[0][1] + along * m_core.axis[1][1]);
}

PolyLine3D OrientedBox2D::toPolyLine() const
{
    PolyLine3D line;
    line.addPoint(corner(-1.0, -1.0));
    line.addPoint(corner(1.0, -1.0));
    line.addPoint(corner(1.0, 1.0));
    line.addPoint(corner(-1.0, 1.0));
    return line;
}

Rect2D OrientedBox2D::boundingRect() const
{
    const PolyLine3D corners = toPolyLine();
    return corners.boundingRect();
}

bool OrientedBox2D::contains(double x, double y) const
{
    const double dx = x - m_core.center[0];
    const double dy = y - m_core.center[1];
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dot(m_core.axis[i], dx, dy)) > m_core.extent[i])
            return false;
    }
    return true;
}

bool OrientedBox2D::containsPoint(const Point3D &point) const
{
    return contains(point.x, point.y);
}

bool OrientedBox2D::containsRect(const Rect2D &rect) const
{
    for (const Point3D &p :
        { rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight() }) {
        if (!contains(p.x, p.y))
            return false;
    }
    return true;
}

bool OrientedBox2D::containsLine(const PolyLine3D &line) const
{
    for (const Point3D &p : line.points()) {
        if (!contains(p.x, p.y))
            return false;
    }
    return true;
}

bool OrientedBox2D::intersects(const OrientedBox2D &other) const
{
    const OrientedBoxCore2D &a = m_core;
    const OrientedBoxCore2D &b = other.m_core;
    const double dx = b.center[0] - a.center[0];
    const double dy = b.center[1] - a.center[1];
    for (const OrientedBoxCore2D *box : { &a, &b }) {
        for (const double *axis : { box->axis[0], box->axis[1] }) {
            const double reachA = a.extent[0] * std::fabs(dot(axis, a.axis[0][0], a.axis[0][1]))
                + a.extent[1] * std::fabs(dot(axis, a.axis[1][0], a.axis[1][1]));
            const double reachB = b.extent[0] * std::fabs(dot(axis, b.axis[0][0], b.axis[0][1]))
                + b.extent[1] * std::fabs(dot(axis, b.axis[1][0], b.axis[1][1]));
            if (std::fabs(dot(axis, dx, dy)) > reachA + reachB)
                return false;
        }
    }
    return true;
}

bool OrientedBox2D::intersectsRect(const Rect2D &rect) const
{
    return intersects(OrientedBox2D(rect));
}

PolyLine3D OrientedBox2D::intersection(const OrientedBox2D &other) const
{
    // Vertices 0, 1, 3, 2 run counter-clockwise, axis 0 being axis 1 turned
    // a quarter clockwise.
    std::vector<Point3D> polygon = toPolyLine().points();
    const OrientedBoxCore2D &b = other.m_core;
    for (int i = 0; i < 2 && !polygon.empty(); ++i) {
        const double *axis = b.axis[i];
        const double c = dot(axis, b.center[0], b.center[1]);
        polygon = clipByHalfPlane(polygon, axis[0], axis[1], c + b.extent[i]);
        if (!polygon.empty())
            polygon = clipByHalfPlane(polygon, -axis[0], -axis[1], -(c - b.extent[i]));
    }
    PolyLine3D result;
    if (polygon.size() >= 3) {
        for (const Point3D &p : polygon)
            result.addPoint(Point3D(p.x, p.y, 0.0));
    }
    return result;
}

void OrientedBox2D::inflate(double distance)
{
    for (double &extent : m_core.extent) {
        extent += distance;
        if (!(extent > 0.0))
            extent = 0.0;
    }
}

void OrientedBox2D::scale(double factor)
{
    for (double &extent : m_core.extent)
        extent = std::fabs(extent * factor);
}

OrientedBox2D OrientedBox2D::moved(eMoveDir direction) const
{
    double requested = 0.0;
    switch (direction) {
    case eDown:
        requested = 180.0;
        break;
    case eLeft:
        requested = 270.0;
        break;
    case eRight:
        requested = 90.0;
        break;
    default:
        break;
    }
    const double relative = normalizeAngle360(headingDifference(requested, m_heading));
    double bearing = m_heading;
    double step = length();
    if (relative >= 45.0 && relative < 135.0) {
        bearing = m_heading + 90.0;
        step = width();
    } else if (relative >= 135.0 && relative < 225.0) {
        bearing = m_heading + 180.0;
    } else if (relative >= 225.0 && relative < 315.0) {
        bearing = m_heading - 90.0;
        step = width();
    }
    OrientedBox2D shifted = *this;
    shifted.setCenter(Point3D::polarPoint(center(), step, bearing));
    return shifted;
}

std::vector<OrientedBox2D::Cell> OrientedBox2D::split(int32_t rows, int32_t columns) const
{
    std::vector<Cell> cells;
    if (rows <= 0 || columns <= 0)
        return cells;
    const double cellWidth = width() / columns;
    const double cellLength = length() / rows;
    const Point3D rear = Point3D::polarPoint(center(), length() / 2.0, m_heading + 180.0);
    const Point3D start = Point3D::polarPoint(rear, m_core.extent[0], m_heading + 270.0);
    cells.reserve(size_t(rows) * size_t(columns));
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            const Point3D across
                = Point3D::polarPoint(start, (j + 0.5) * cellWidth, m_heading + 90.0);
            const Point3D centre = Point3D::polarPoint(across, (i + 0.5) * cellLength, m_heading);
            cells.push_back({ j, i, OrientedBox2D(centre, cellWidth, cellLength, m_heading) });
        }
    }
    return cells;
}

void OrientedBox2D::orderSides(bool widthLonger)
{
    const bool swap
        = widthLonger ? m_core.extent[1] > m_core.extent[0] : m_core.extent[0] > m_core.extent[1];
    if (!swap)
        return;
    setSizes(length(), width());
    double heading = normalizeAngle360(m_heading + 90.0);
    if (heading > 90.0 && heading < 270.0)
        heading = normalizeAngle360(heading + 180.0);
    setHeading(heading);
}

} // namespace Tvl::Math
