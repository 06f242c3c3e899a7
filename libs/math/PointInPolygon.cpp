#include "math/PointInPolygon.h"

#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::Math {

PointInPolygon::PointInPolygon(const PolyLine3D &line, bool useBox)
{
    setPolygon(line, useBox);
}

void PointInPolygon::setPolygon(const PolyLine3D &line, bool useBox)
{
    m_useBox = useBox;

    PolyLine3D ring = line;
    ring.removeDuplicatePoints(-1);
    m_count = int32_t(ring.count());
    m_x.resize(ring.count());
    m_y.resize(ring.count());
    m_constant.resize(ring.count());
    m_multiple.resize(ring.count());
    for (uint32_t i = 0; i < ring.count(); ++i) {
        m_x[i] = ring.at(i).x;
        m_y[i] = ring.at(i).y;
    }
    for (int32_t i = 0, j = m_count - 1; i < m_count; j = i++) {
        if (m_y[j] == m_y[i]) {
            // Never crossed; kept defined all the same.
            m_constant[i] = m_x[i];
            m_multiple[i] = 0.0;
        } else {
            m_multiple[i] = (m_x[j] - m_x[i]) / (m_y[j] - m_y[i]);
            m_constant[i] = m_x[i] - m_y[i] * m_multiple[i];
        }
    }

    if (useBox) {
        m_box.fitToLine(line, true);
        m_bounds = m_box.boundingRect();
    } else {
        m_bounds = line.boundingRect();
    }
}

void PointInPolygon::clear()
{
    m_count = 0;
    m_x.clear();
    m_y.clear();
    m_constant.clear();
    m_multiple.clear();
    m_bounds = Rect2D();
    m_box = OrientedBox2D();
    m_useBox = false;
}

bool PointInPolygon::contains(double x, double y) const
{
    if (m_useBox ? !m_box.contains(x, y) : !m_bounds.containsXY(x, y))
        return false;
    if (m_count < 3)
        return false;

    bool inside = false;
    for (int32_t i = 0, j = m_count - 1; i < m_count; j = i++) {
        const bool spans = (m_y[i] < y && y <= m_y[j]) || (m_y[j] < y && y <= m_y[i]);
        if (spans && (x >= m_x[i] || x >= m_x[j]) && x > y * m_multiple[i] + m_constant[i])
            inside = !inside;
    }
    return inside;
}

bool PointInPolygon::containsPoint(const Point3D &point) const
{
    return contains(point.x, point.y);
}

bool PointInPolygon::containsAll(const PolyLine3D &line) const
{
    for (const Point3D &p : line.points()) {
        if (!contains(p.x, p.y))
            return false;
    }
    return true;
}

bool PointInPolygon::containsRect(const Rect2D &rect) const
{
    return containsAll(PolyLine3D::fromRect(rect));
}

void PointInPolygon::buildList(
    std::vector<PointInPolygon> &list, const std::vector<PolyLine3D> &lines, bool useBox)
{
    list.resize(lines.size());
    for (size_t k = 0; k < lines.size(); ++k)
        list[k].setPolygon(lines[k], useBox);
}

std::vector<PointInPolygon> PointInPolygon::makeList(
    const std::vector<PolyLine3D> &lines, bool useBox)
{
    std::vector<PointInPolygon> list;
    buildList(list, lines, useBox);
    return list;
}

void PointInPolygon::setTestPolygon()
{
    // An ellipse about a metre across, as a small survey area would be
    // digitised in a northern grid zone.
    constexpr int vertexCount = 125;
    constexpr double centreX = 6418924.445;
    constexpr double centreY = 11685164.72;
    constexpr double radiusX = 0.495;
    constexpr double radiusY = 0.58;
    PolyLine3D ring;
    for (int i = 0; i < vertexCount; ++i) {
        const double angle = TwoPi * i / vertexCount;
        ring.addPoint(
            Point3D(centreX + radiusX * std::cos(angle), centreY + radiusY * std::sin(angle)));
    }
    setPolygon(ring, false);
}

} // namespace Tvl::Math
