#include "math/OrientedBox2D.h"

#include "math/Bearings.h"
#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

void OrientedBox2D::setHeading(double heading)
{
    m_heading = heading;
    setAxesFromHeading();
}

void OrientedBox2D::setAxesFromHeading()
{
    polarOffset(0.0, 0.0, 1.0, m_heading + 90.0, m_axis0X, m_axis0Y);
    polarOffset(0.0, 0.0, 1.0, m_heading, m_axis1X, m_axis1Y);
}

void OrientedBox2D::updateHeading()
{
    m_heading = normalizeAngle360(std::atan2(m_axis1X, m_axis1Y) * RadToDeg);
}

void OrientedBox2D::fitToLine(const PolyLine3D &line, bool widthLonger)
{
    if (line.isEmpty()) {
        *this = OrientedBox2D();
        return;
    }
    if (line.count() == 1) {
        *this = OrientedBox2D();
        m_centerX = line.at(0).x;
        m_centerY = line.at(0).y;
        return;
    }

    PolyLine3D points = line;
    if (points.isClosed())
        points.removeLast();
    points.removeDuplicatePoints(-1);

    if (points.isAxisAlignedRectangle()) {
        const Rect2D rect = points.boundingRect();
        m_centerX = (rect.left + rect.right) / 2.0;
        m_centerY = (rect.top + rect.bottom) / 2.0;
        m_axis0X = 1.0;
        m_axis0Y = 0.0;
        m_axis1X = 0.0;
        m_axis1Y = 1.0;
        m_halfWidth = (rect.right - rect.left) / 2.0;
        m_halfLength = (rect.top - rect.bottom) / 2.0;
        m_heading = 0.0;
    } else if (points.count() >= 2) {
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
        // Direction of the larger eigenvalue of the symmetric 2 x 2 matrix,
        // chosen with a non-negative x so that the fit is repeatable.
        const double theta = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
        m_axis1X = std::cos(theta);
        m_axis1Y = std::sin(theta);
        m_axis0X = m_axis1Y;
        m_axis0Y = -m_axis1X;

        double min0 = 0.0, max0 = 0.0, min1 = 0.0, max1 = 0.0;
        bool first = true;
        for (const Point3D &p : points.points()) {
            const double d0 = (p.x - meanX) * m_axis0X + (p.y - meanY) * m_axis0Y;
            const double d1 = (p.x - meanX) * m_axis1X + (p.y - meanY) * m_axis1Y;
            min0 = first ? d0 : std::min(min0, d0);
            max0 = first ? d0 : std::max(max0, d0);
            min1 = first ? d1 : std::min(min1, d1);
            max1 = first ? d1 : std::max(max1, d1);
            first = false;
        }
        const double mid0 = 0.5 * (min0 + max0);
        const double mid1 = 0.5 * (min1 + max1);
        m_centerX = meanX + mid0 * m_axis0X + mid1 * m_axis1X;
        m_centerY = meanY + mid0 * m_axis0Y + mid1 * m_axis1Y;
        m_halfWidth = 0.5 * (max0 - min0);
        m_halfLength = 0.5 * (max1 - min1);
        updateHeading();
    } else {
        // All vertices on one point: nothing to fit, the box keeps its shape.
        updateHeading();
        orderSides(widthLonger);
        return;
    }
    orderSides(widthLonger);
    encloseAll(points);
}

void OrientedBox2D::encloseAll(const PolyLine3D &points)
{
    // Axes rebuilt from a heading differ from the fitted ones in the last
    // bits; growing by that much keeps every fitted point inside.
    for (const Point3D &p : points.points()) {
        const double dx = p.x - m_centerX;
        const double dy = p.y - m_centerY;
        m_halfWidth = std::max(m_halfWidth, std::fabs(dx * m_axis0X + dy * m_axis0Y));
        m_halfLength = std::max(m_halfLength, std::fabs(dx * m_axis1X + dy * m_axis1Y));
    }
}

void OrientedBox2D::orderSides(bool widthLonger)
{
    const bool swap = widthLonger ? m_halfLength > m_halfWidth : m_halfWidth > m_halfLength;
    if (!swap)
        return;
    std::swap(m_halfWidth, m_halfLength);
    m_halfWidth = std::fabs(m_halfWidth);
    m_halfLength = std::fabs(m_halfLength);
    double heading = normalizeAngle360(m_heading + 90.0);
    if (heading > 90.0 && heading < 270.0)
        heading = normalizeAngle360(heading + 180.0);
    setHeading(heading);
}

bool OrientedBox2D::contains(double x, double y) const
{
    const double dx = x - m_centerX;
    const double dy = y - m_centerY;
    if (std::fabs(dx * m_axis0X + dy * m_axis0Y) > m_halfWidth)
        return false;
    return std::fabs(dx * m_axis1X + dy * m_axis1Y) <= m_halfLength;
}

Point3D OrientedBox2D::corner(double acrossSign, double alongSign) const
{
    const double across = acrossSign * m_halfWidth;
    const double along = alongSign * m_halfLength;
    return Point3D(m_centerX + across * m_axis0X + along * m_axis1X,
        m_centerY + across * m_axis0Y + along * m_axis1Y);
}

Rect2D OrientedBox2D::boundingRect() const
{
    const Point3D corners[] = { corner(-1, -1), corner(1, -1), corner(-1, 1), corner(1, 1) };
    Rect2D rect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const Point3D &p : corners) {
        rect.left = std::min(rect.left, p.x);
        rect.right = std::max(rect.right, p.x);
        rect.bottom = std::min(rect.bottom, p.y);
        rect.top = std::max(rect.top, p.y);
    }
    return rect;
}

} // namespace Tvl::Math
