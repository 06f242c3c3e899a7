#include "math/TinTriangle.h"

namespace Tvl::Math {

TinTriangle::TinTriangle()
{
    for (int i = 0; i < 3; ++i) {
        m_owned[i] = std::make_unique<Point3D>();
        m_vertices[i] = m_owned[i].get();
    }
}

TinTriangle::TinTriangle(Point3D *a, Point3D *b, Point3D *c, bool borrow)
    : m_vertices { a, b, c }
    , m_ownsVertices(!borrow)
{
    if (m_ownsVertices) {
        for (int i = 0; i < 3; ++i)
            m_owned[i].reset(m_vertices[i]);
    }
}

TinTriangle::TinTriangle(const TinTriangle &other)
    : m_vertices(other.m_vertices)
    , m_ownsVertices(other.m_ownsVertices)
{
    if (m_ownsVertices) {
        for (int i = 0; i < 3; ++i) {
            m_owned[i] = std::make_unique<Point3D>(*other.m_vertices[i]);
            m_vertices[i] = m_owned[i].get();
        }
    }
}

TinTriangle &TinTriangle::operator=(const TinTriangle &other)
{
    if (this == &other)
        return *this;
    for (int i = 0; i < 3; ++i) {
        if (m_ownsVertices)
            *m_vertices[i] = *other.m_vertices[i];
        else
            m_vertices[i] = other.m_vertices[i];
    }
    return *this;
}

TinTriangle::~TinTriangle() = default;

double interpolateInTriangle(const TinTriangle &triangle, double x, double y)
{
    const Point3D &a = triangle.vertex(0);
    const Point3D &b = triangle.vertex(1);
    const Point3D &c = triangle.vertex(2);
    const auto cross = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
    const double e = cross(a.x - c.x, a.y - c.y, b.x - c.x, b.y - c.y);
    if (e == 0.0)
        return (a.z + b.z + c.z) / 3.0;
    const double wa = cross(x - c.x, y - c.y, b.x - c.x, b.y - c.y) / e;
    const double wb = cross(a.x - c.x, a.y - c.y, x - c.x, y - c.y) / e;
    const double wc = 1.0 - wa - wb;
    return wa * a.z + wb * b.z + wc * c.z;
}

} // namespace Tvl::Math
