#pragma once

#include "math/Point3D.h"
#include "math/Rect2D.h"
#include "math/TinTriangle.h"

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

    // Null when no triangle holds the point, strictly or within 1e-10 of an edge.
    const TinTriangle *triangleAt(double x, double y);
    int count() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry
    {
        TinTriangle triangle;
        Rect2D box;
    };

    static bool containsStrictly(const TinTriangle &t, double x, double y);
    static bool nearEdge(const TinTriangle &t, double x, double y);

    // The entries whose box reaches each cell of a grid over all boxes, in entry order, so that
    // a point is tried only against the boxes of its cell.
    int cellOf(double value, double origin, int count) const;

    std::vector<Entry> m_entries;
    int m_last = -1;
    Rect2D m_bounds;
    double m_cellSize = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<int> m_cellStart;
    std::vector<int> m_cellEntries;
};

} // namespace Tvl::Math
