#include "grid/tools/TriangleIndex.h"

#include "grid/tools/Triangulation.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace Tvl::Math {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using TreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;
using TreeValue = std::pair<TreeBox, std::size_t>;

constexpr double edgeTolerance = 1e-10;
constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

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

// Corners by position with the triangle and edge they bound, to pair the triangles on each edge.
struct EdgeOf
{
    int low;
    int high;
    std::size_t triangle;
    int edge;
};

} // namespace

struct TriangleIndex::Search
{
    bgi::rtree<TreeValue, bgi::quadratic<16>> boxes;
    // Across the edge from corner k to corner k + 1; none at the border.
    std::vector<std::array<std::size_t, 3>> neighbours;
    // The corners' convex hull, counter-clockwise; empty when they lie on a line.
    std::vector<Point3D> hull;
    // How far past an edge, per unit of its length along x plus along y, a point lies for its
    // side to be sure. It stands far above the rounding of the strict and edge tests at the
    // data's size, so that a point this far inside a triangle is out of reach of the tests of
    // every other triangle, and one this far outside the hull out of reach of all.
    double margin = 0.0;

    double marginOf(const Point3D &a, const Point3D &b) const
    {
        return (std::abs(b.x - a.x) + std::abs(b.y - a.y)) * margin;
    }
};

namespace {

std::vector<Point3D> convexHull(std::vector<Point3D> points)
{
    if (points.size() < 3)
        return {};
    std::sort(points.begin(), points.end(),
        [](const Point3D &a, const Point3D &b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    std::vector<Point3D> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i].x, points[i].y) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i].x, points[i].y) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3)
        hull.clear();
    return hull;
}

} // namespace

TriangleIndex::TriangleIndex(
    const Triangulation &triangulation, const std::vector<Point3D> &vertices)
    : m_search(std::make_unique<Search>())
{
    const std::size_t size = vertices.size();
    std::vector<TreeValue> boxes;
    std::vector<EdgeOf> edges;
    std::vector<bool> used(size, false);
    boxes.reserve(triangulation.triangles().size());
    m_triangles.reserve(triangulation.triangles().size());
    for (const Triangulation::Triangle &t : triangulation.triangles()) {
        if (std::any_of(std::begin(t.corners), std::end(t.corners),
                [size](int i) { return i < 0 || std::size_t(i) >= size; }))
            continue;
        TinTriangle triangle;
        const Point3D &first = vertices[std::size_t(t.corners[0])];
        TreePoint low(first.x, first.y);
        TreePoint high(first.x, first.y);
        for (int k = 0; k < 3; ++k) {
            const Point3D &p = vertices[std::size_t(t.corners[k])];
            triangle.vertex(k) = p;
            low.set<0>(std::min(low.get<0>(), p.x));
            low.set<1>(std::min(low.get<1>(), p.y));
            high.set<0>(std::max(high.get<0>(), p.x));
            high.set<1>(std::max(high.get<1>(), p.y));
            const int a = t.corners[k];
            const int b = t.corners[(k + 1) % 3];
            edges.push_back({ std::min(a, b), std::max(a, b), m_triangles.size(), k });
            used[std::size_t(a)] = true;
        }
        boxes.emplace_back(TreeBox(low, high), m_triangles.size());
        m_triangles.push_back(triangle);
    }
    // Built from the whole range, which packs the tree.
    m_search->boxes = decltype(m_search->boxes)(boxes.begin(), boxes.end());
    boxes = {};

    m_search->neighbours.assign(m_triangles.size(), { none, none, none });
    std::sort(edges.begin(), edges.end(), [](const EdgeOf &a, const EdgeOf &b) {
        return std::tie(a.low, a.high, a.triangle) < std::tie(b.low, b.high, b.triangle);
    });
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i + 1;
        while (j < edges.size() && edges[j].low == edges[i].low && edges[j].high == edges[i].high)
            ++j;
        // An edge of more than two triangles links none: a walk over it falls back on the boxes.
        if (j - i == 2) {
            m_search->neighbours[edges[i].triangle][std::size_t(edges[i].edge)] = edges[i + 1].triangle;
            m_search->neighbours[edges[i + 1].triangle][std::size_t(edges[i + 1].edge)] = edges[i].triangle;
        }
        i = j;
    }
    edges = {};

    std::vector<Point3D> corners;
    for (std::size_t i = 0; i < size; ++i) {
        if (used[i])
            corners.push_back(vertices[i]);
    }
    used = {};
    double magnitude = 0.0;
    double extent = 0.0;
    if (!corners.empty()) {
        const auto [left, right] = std::minmax_element(corners.begin(), corners.end(),
            [](const Point3D &a, const Point3D &b) { return a.x < b.x; });
        const auto [bottom, top] = std::minmax_element(corners.begin(), corners.end(),
            [](const Point3D &a, const Point3D &b) { return a.y < b.y; });
        extent = (right->x - left->x) + (top->y - bottom->y);
        for (const Point3D &p : corners)
            magnitude = std::max(magnitude, std::abs(p.x) + std::abs(p.y));
    }
    m_search->margin = 1e-12 * (magnitude + extent) + 4.0 * edgeTolerance;
    if (std::isfinite(m_search->margin))
        m_search->hull = convexHull(std::move(corners));
}

TriangleIndex::~TriangleIndex() = default;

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

bool TriangleIndex::outsideHull(double x, double y) const
{
    const std::vector<Point3D> &hull = m_search->hull;
    const std::size_t n = hull.size();
    if (n < 3)
        return false;
    const auto beyond = [&](std::size_t i) {
        const Point3D &a = hull[i];
        const Point3D &b = hull[(i + 1) % n];
        return cross(a, b, x, y) < -m_search->marginOf(a, b);
    };
    if (beyond(0) || beyond(n - 1))
        return true;
    // The edge that faces the point from the first corner's fan.
    std::size_t low = 1;
    std::size_t high = n - 1;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (cross(hull[0], hull[middle], x, y) >= 0.0)
            low = middle;
        else
            high = middle;
    }
    return beyond(low);
}

std::size_t TriangleIndex::walkTo(double x, double y) const
{
    // From the triangle found last across each edge the point lies surely beyond, until a
    // triangle holds it surely inside: no other triangle's test can then take it. Near an
    // edge, at the border or on a longer walk than there are triangles, the boxes decide.
    std::size_t t = m_hasLast ? m_last : 0;
    for (std::size_t step = 0; step <= m_triangles.size(); ++step) {
        const TinTriangle &triangle = m_triangles[t];
        const double whole = cross(triangle.vertex(0), triangle.vertex(1), triangle.vertex(2).x,
            triangle.vertex(2).y);
        if (whole == 0.0)
            return none;
        const double sign = whole < 0.0 ? -1.0 : 1.0;
        bool inside = true;
        std::size_t next = t;
        for (int k = 0; k < 3 && next == t; ++k) {
            const Point3D &a = triangle.vertex(k);
            const Point3D &b = triangle.vertex((k + 1) % 3);
            const double side = sign * cross(a, b, x, y);
            const double margin = m_search->marginOf(a, b);
            if (side < -margin)
                next = m_search->neighbours[t][std::size_t(k)];
            else if (!(side > margin))
                inside = false;
        }
        if (next == none)
            return none;
        if (next == t)
            return inside && containsStrictly(triangle, x, y) ? t : none;
        t = next;
    }
    return none;
}

std::size_t TriangleIndex::firstOfTheBoxes(double x, double y) const
{
    // The tree gives the boxes in its own order; the lowest position keeps the choice of
    // trying every triangle in order.
    std::size_t strict = none;
    std::size_t nearest = none;
    const auto end = m_search->boxes.qend();
    for (auto it = m_search->boxes.qbegin(bgi::intersects(TreePoint(x, y))); it != end; ++it) {
        const std::size_t i = it->second;
        if (i >= strict)
            continue;
        if (containsStrictly(m_triangles[i], x, y))
            strict = i;
        else if (i < nearest && nearEdge(m_triangles[i], x, y))
            nearest = i;
    }
    return strict != none ? strict : nearest;
}

const TinTriangle *TriangleIndex::triangleAt(double x, double y)
{
    if (m_hasLast && containsStrictly(m_triangles[m_last], x, y))
        return &m_triangles[m_last];
    // A point that is no number would reach every box.
    if (m_triangles.empty() || !(std::isfinite(x) && std::isfinite(y)) || outsideHull(x, y))
        return nullptr;
    std::size_t found = walkTo(x, y);
    if (found == none)
        found = firstOfTheBoxes(x, y);
    if (found == none)
        return nullptr;
    m_last = found;
    m_hasLast = true;
    return &m_triangles[found];
}

} // namespace Tvl::Math
