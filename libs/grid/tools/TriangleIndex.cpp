#include "grid/tools/TriangleIndex.h"

#include "grid/tools/Triangulation.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

namespace {

constexpr double edgeTolerance = 1e-10;

double cross(const Point3D &a, const Point3D &b, double x, double y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

double distanceToSegment(const Point3D &a, const Point3D &b, double x, double y)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0)
        t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

} // namespace

TriangleIndex::TriangleIndex(
    const Triangulation &triangulation, const std::vector<Point3D> &vertices)
{
    const int size = static_cast<int>(vertices.size());
    m_entries.reserve(triangulation.triangles().size());
    for (const Triangulation::Triangle &t : triangulation.triangles()) {
        if (std::any_of(std::begin(t.corners), std::end(t.corners),
                [size](int i) { return i < 0 || i >= size; }))
            continue;
        Entry entry;
        for (int k = 0; k < 3; ++k) {
            entry.triangle.vertex(k) = vertices[t.corners[k]];
            const Point3D &p = vertices[t.corners[k]];
            if (k == 0)
                entry.box = Rect2D(p.x, p.y, p.x, p.y);
            entry.box.left = std::min(entry.box.left, p.x);
            entry.box.right = std::max(entry.box.right, p.x);
            entry.box.bottom = std::min(entry.box.bottom, p.y);
            entry.box.top = std::max(entry.box.top, p.y);
        }
        m_entries.push_back(std::move(entry));
    }
}

bool TriangleIndex::containsStrictly(const TinTriangle &t, double x, double y)
{
    const Point3D &a = t.vertex(0);
    const Point3D &b = t.vertex(1);
    const Point3D &c = t.vertex(2);
    const double whole = cross(a, b, c.x, c.y);
    const double sign = whole < 0.0 ? -1.0 : 1.0;
    const double first = sign * cross(a, b, x, y);
    const double second = sign * cross(b, c, x, y);
    return first > 0.0 && second > 0.0 && first + second <= sign * whole;
}

bool TriangleIndex::nearEdge(const TinTriangle &t, double x, double y)
{
    for (int k = 0; k < 3; ++k) {
        if (distanceToSegment(t.vertex(k), t.vertex((k + 1) % 3), x, y) <= edgeTolerance)
            return true;
    }
    return false;
}

const TinTriangle *TriangleIndex::triangleAt(double x, double y)
{
    if (m_last >= 0 && containsStrictly(m_entries[m_last].triangle, x, y))
        return &m_entries[m_last].triangle;
    int nearest = -1;
    for (int i = 0; i < count(); ++i) {
        const Entry &entry = m_entries[i];
        if (x < entry.box.left || x > entry.box.right || y < entry.box.bottom || y > entry.box.top)
            continue;
        if (containsStrictly(entry.triangle, x, y)) {
            m_last = i;
            return &entry.triangle;
        }
        if (nearest < 0 && nearEdge(entry.triangle, x, y))
            nearest = i;
    }
    if (nearest < 0)
        return nullptr;
    m_last = nearest;
    return &m_entries[nearest].triangle;
}

} // namespace Tvl::Math
