#pragma once

#include "math/Point3D.h"

#include <array>
#include <memory>

namespace Tvl::Math {

// A triangle of three 3-D corners, either its own or borrowed from the caller.
class TinTriangle
{
public:
    // Three own corners at (0, 0, 0).
    TinTriangle();
    // Borrowed corners stay the caller's; otherwise the triangle takes ownership of them.
    TinTriangle(Point3D *a, Point3D *b, Point3D *c, bool borrow);
    TinTriangle(const TinTriangle &other);
    // A triangle with its own corners copies the other's corner values into them; one that
    // borrows takes over the other's corners.
    TinTriangle &operator=(const TinTriangle &other);
    ~TinTriangle();

    double tolerance() const { return m_tolerance; }
    double fineTolerance() const { return m_fineTolerance; }
    const Point3D &vertex(int index) const { return *m_vertices[index]; }
    Point3D &vertex(int index) { return *m_vertices[index]; }
    bool ownsVertices() const { return m_ownsVertices; }

private:
    double m_tolerance = 0.00001;
    double m_fineTolerance = 1e-10;
    std::array<Point3D *, 3> m_vertices {};
    std::array<std::unique_ptr<Point3D>, 3> m_owned;
    bool m_ownsVertices = true;
};

// Height at (x, y) on the triangle's plane, extrapolated outside it; the mean of the corner
// heights for a triangle without area.
double interpolateInTriangle(const TinTriangle &triangle, double x, double y);

} // namespace Tvl::Math
