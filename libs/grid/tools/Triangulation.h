#pragma once

#include <vector>

namespace Tvl::Math {

// 2-D Delaunay triangulation of a point list in x and y, each point carrying the caller's own
// index. Triangles whose longest edge is longer than the edge limit are dropped; a limit of 0
// stands for three times the root mean square of the longest edges of all triangles.
class Triangulation
{
public:
    struct Triangle
    {
        int corners[3] = {0, 0, 0}; // the callers' indices
        double longestEdgeSquared = 0.0;
    };

    explicit Triangulation(double edgeLimit = 0.0);
    ~Triangulation();

    // Sizes the coordinate and index lists for the count of points.
    void resize(int count);
    int pointCount() const { return int(indices.size()); }
    void setPoint(int i, double x, double y, int index);

    // False and no triangles with fewer than three points. Empties the input lists.
    bool triangulate();

    const std::vector<Triangle> &triangles() const { return m_triangles; }
    double edgeLimit() const { return m_edgeLimit; }
    // Of the longest edges of all triangles before any was dropped.
    double rmsLongestEdge() const { return m_rmsLongestEdge; }

    std::vector<double> coordinates; // x, y per point
    std::vector<int> indices;

private:
    double m_edgeLimit = 0.0;
    double m_rmsLongestEdge = 0.0;
    std::vector<Triangle> m_triangles;
};

} // namespace Tvl::Math
