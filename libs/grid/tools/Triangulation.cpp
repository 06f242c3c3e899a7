/*
 * Builds a Delaunay triangulation with CGAL and drops the triangles with overlong edges. Call
 * resize first, then setPoint for the slots, then triangulate, which empties the inputs whether it
 * returns true or false, so another run needs the points again. Triangles name points by the
 * caller's index, not by the slot.
 */
#include "grid/tools/Triangulation.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tvl::Math {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel, DataStructure>;

double squaredDistance(const Kernel::Point_2 &a, const Kernel::Point_2 &b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

Triangulation::Triangulation(double edgeLimit)
    : m_edgeLimit(edgeLimit)
{ }

Triangulation::~Triangulation() = default;

void Triangulation::resize(int count)
{
    count = std::max(0, count);
    coordinates.resize(std::size_t(count) * 2);
    indices.resize(std::size_t(count));
}

void Triangulation::setPoint(int i, double x, double y, int index)
{
    // x and y are interleaved, so slot 2 uses coordinates 4 and 5. i is not checked and must be
    // below the count given to resize.
    coordinates[std::size_t(i) * 2] = x;
    coordinates[std::size_t(i) * 2 + 1] = y;
    indices[std::size_t(i)] = index;
}

bool Triangulation::triangulate()
{
    m_triangles.clear();
    m_rmsLongestEdge = 0.0;
    const std::size_t count = std::min(indices.size(), coordinates.size() / 2);
    if (count < 3) {
        coordinates.clear();
        indices.clear();
        return false;
    }

    std::vector<std::pair<Kernel::Point_2, int>> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.emplace_back(Kernel::Point_2(coordinates[2 * i], coordinates[2 * i + 1]), indices[i]);
    Delaunay delaunay;
    // The index travels with its point as vertex info, since CGAL inserts in an order of its own.
    // Points at the same place share one vertex, so only one of their indices appears in the
    // triangles.
    delaunay.insert(points.begin(), points.end());

    double sumSquares = 0.0;
    m_triangles.reserve(delaunay.number_of_faces());
    for (auto face = delaunay.finite_faces_begin(); face != delaunay.finite_faces_end(); ++face) {
        Triangle triangle;
        for (int k = 0; k < 3; ++k)
            triangle.corners[k] = face->vertex(k)->info();
        const auto &p0 = face->vertex(0)->point();
        const auto &p1 = face->vertex(1)->point();
        const auto &p2 = face->vertex(2)->point();
        triangle.longestEdgeSquared =
            std::max({squaredDistance(p0, p1), squaredDistance(p1, p2), squaredDistance(p2, p0)});
        sumSquares += triangle.longestEdgeSquared;
        m_triangles.push_back(triangle);
    }
    if (!m_triangles.empty())
        m_rmsLongestEdge = std::sqrt(sumSquares / double(m_triangles.size()));

    // Without a positive limit the cut is 3 times the root mean square: nine triangles with a
    // longest edge of 1 and one of 10 give about 9.9, so the last is removed. With nine triangles
    // or fewer this default removes none.
    const double limit = m_edgeLimit > 0.0 ? m_edgeLimit : 3.0 * m_rmsLongestEdge;
    const double limitSquared = limit * limit;
    m_triangles.erase(std::remove_if(m_triangles.begin(), m_triangles.end(),
                          [limitSquared](const Triangle &triangle) {
                              return triangle.longestEdgeSquared > limitSquared;
                          }),
        m_triangles.end());

    coordinates.clear();
    indices.clear();
    // Points that all lie on one line also end here, with no triangles.
    return true;
}

} // namespace Tvl::Math
