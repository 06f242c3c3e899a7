#pragma once

#include "math/Point3D.h"
#include "math/TinTriangle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Tvl::Math {

class Triangulation;

// Finds the triangle of a triangulation under a point. The triangle found last is tried first,
// since neighbouring cells mostly fall into the same one.
class TriangleIndex
{
public:
    // vertices: x, y, z per input index of the triangulation; triangles naming an index outside
    // the list are left out.
    TriangleIndex(const Triangulation &triangulation, const std::vector<Point3D> &vertices);
    ~TriangleIndex();
    TriangleIndex(const TriangleIndex &) = delete;
    TriangleIndex &operator=(const TriangleIndex &) = delete;

    // Null when no triangle holds the point, strictly or within 1e-10 of an edge. Of the
    // triangles whose box holds the point, the first in the triangulation's order that holds it
    // strictly, else the first near an edge: on a shared edge the order decides.
    const TinTriangle *triangleAt(double x, double y);
    std::size_t count() const { return m_triangles.size(); }

private:
    static bool containsStrictly(const TinTriangle &t, double x, double y);
    static bool nearEdge(const TinTriangle &t, double x, double y);

    // The triangles' boxes packed into a tree, each triangle's neighbours across its edges and
    // the hull of the corners: sizes that follow the triangles however long they are.
    struct Search;

    std::size_t walkTo(double x, double y) const;
    bool outsideHull(double x, double y) const;
    std::size_t firstOfTheBoxes(double x, double y) const;

    std::vector<TinTriangle> m_triangles;
    std::unique_ptr<Search> m_search;
    std::size_t m_last = 0;
    bool m_hasLast = false;
};

} // namespace Tvl::Math
