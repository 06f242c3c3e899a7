// Thinning, repair and hulls of PolyLine3D.
#include "math/PolyLine3D.h"

#include "math/ConcaveHull.h"
#include "math/Intersections.h"
#include "math/ScalarMath.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/register/point.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

BOOST_GEOMETRY_REGISTER_POINT_3D(
    Tvl::Math::Point3D, double, boost::geometry::cs::cartesian, x, y, z)

namespace Tvl::Math {

namespace {

bool samePoint(const Point3D &a, const Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool lessXYZ(const Point3D &a, const Point3D &b)
{
    if (a.x != b.x)
        return a.x < b.x;
    if (a.y != b.y)
        return a.y < b.y;
    return a.z < b.z;
}

double turn(const Point3D &o, const Point3D &a, const Point3D &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Sorts the indices by their points. A run already strictly in order, or strictly against it
// (the beams of a ping across its swath), has no other order to sort to, so it is taken as it is
// or reversed; ties, signed zeros and NaN go through the sort.
void sortByXYZ(const std::vector<Point3D> &points, std::vector<size_t> &indices)
{
    const auto byXYZ = [&points](size_t a, size_t b) { return lessXYZ(points[a], points[b]); };
    const auto notBefore = [&byXYZ](size_t a, size_t b) { return !byXYZ(a, b); };
    if (std::adjacent_find(indices.begin(), indices.end(), notBefore) == indices.end())
        return;
    const auto notAfter = [&byXYZ](size_t a, size_t b) { return !byXYZ(b, a); };
    if (std::adjacent_find(indices.begin(), indices.end(), notAfter) == indices.end()) {
        std::reverse(indices.begin(), indices.end());
        return;
    }
    std::sort(indices.begin(), indices.end(), byXYZ);
}

// Andrew's monotone chain split by the line from the leftmost to the
// rightmost point. Gives the lower chain (left to right, counter-clockwise
// turns) and the upper chain (left to right); points on a hull edge are dropped.
void hullChains(
    const std::vector<Point3D> &points, std::vector<size_t> &lower, std::vector<size_t> &upper)
{
    size_t left = 0;
    size_t right = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        if (lessXYZ(points[i], points[left]))
            left = i;
        if (lessXYZ(points[right], points[i]))
            right = i;
    }
    std::vector<size_t> below;
    std::vector<size_t> above;
    below.reserve(points.size());
    above.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == left || i == right)
            continue;
        const double side = turn(points[left], points[right], points[i]);
        if (side < 0.0)
            below.push_back(i);
        else if (side > 0.0)
            above.push_back(i);
    }
    sortByXYZ(points, below);
    sortByXYZ(points, above);

    const auto build = [&](std::vector<size_t> &order, bool counterClockwise) {
        order.push_back(right);
        std::vector<size_t> chain;
        chain.reserve(order.size() + 1);
        chain.push_back(left);
        for (size_t index : order) {
            while (chain.size() >= 2) {
                const double t
                    = turn(points[chain[chain.size() - 2]], points[chain.back()], points[index]);
                if (counterClockwise ? t > 0.0 : t < 0.0)
                    break;
                chain.pop_back();
            }
            chain.push_back(index);
        }
        return chain;
    };
    lower = build(below, true);
    upper = build(above, false);
}

} // namespace

uint64_t PolyLine3D::removeCollinearPoints(double tolerance)
{
    const size_t n = m_vertices.size();
    if (n < 3)
        return 0;
    std::vector<Point3D> kept { m_vertices.front() };
    for (size_t i = 1; i + 1 < n; ++i) {
        const Point3D &p = m_vertices[i];
        const Point3D &next = m_vertices[i + 1];
        bool stays = false;
        if (tolerance != 0.0) {
            const Point3D &k = kept.back();
            stays = std::fabs(signedOffsetFromLine(k.x, k.y, p.x, p.y, next.x, next.y)) > tolerance;
        } else {
            const Point3D &prev = m_vertices[i - 1];
            stays = sideOfLineTolerant(prev.x, prev.y, p.x, p.y, next.x, next.y) != 0;
        }
        if (stays)
            kept.push_back(p);
    }
    kept.push_back(m_vertices.back());
    const uint64_t removed = n - kept.size();
    m_vertices.swap(kept);
    return removed;
}

void PolyLine3D::removeTrailingDuplicates(int32_t minimumCount)
{
    const size_t floor = size_t(std::max(minimumCount, 1));
    if (m_vertices.size() < 2 || m_vertices.size() <= floor)
        return;
    size_t run = 0;
    for (size_t i = m_vertices.size() - 1; i-- > 0;) {
        if (!samePoint(m_vertices[i], m_vertices.back()))
            break;
        ++run;
    }
    for (; run > 0 && m_vertices.size() > floor; --run)
        m_vertices.pop_back();
}

uint32_t PolyLine3D::removeSharpTurns(double largestTurn)
{
    uint32_t removed = 0;
    for (int pass = 0; pass < 5; ++pass) {
        uint32_t removedNow = 0;
        for (size_t k = 1; k + 1 < m_vertices.size();) {
            const double b1 = m_vertices[k - 1].bearingTo(m_vertices[k]);
            const double b2 = m_vertices[k].bearingTo(m_vertices[k + 1]);
            if (std::fabs(headingDifference(b2, b1)) > largestTurn) {
                m_vertices.erase(m_vertices.begin() + static_cast<std::ptrdiff_t>(k));
                ++removedNow;
            } else {
                ++k;
            }
        }
        removed += removedNow;
        if (removedNow == 0 || m_vertices.size() <= 2)
            break;
    }
    return removed;
}

void PolyLine3D::removeLoops()
{
    removeDuplicatePoints(-1);
    for (size_t i = 0; i + 2 < m_vertices.size();) {
        bool cut = false;
        for (size_t k = i + 1; k + 1 < m_vertices.size(); ++k) {
            const Point3D &a = m_vertices[i];
            const Point3D &b = m_vertices[i + 1];
            const Point3D &c = m_vertices[k];
            const Point3D &d = m_vertices[k + 1];
            double x = 0.0;
            double y = 0.0;
            if (!intersectSegments(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, &x, &y))
                continue;
            m_vertices[i + 1].x = x;
            m_vertices[i + 1].y = y;
            m_vertices.erase(m_vertices.begin() + static_cast<std::ptrdiff_t>(i + 2),
                m_vertices.begin() + static_cast<std::ptrdiff_t>(k + 1));
            cut = true;
            break;
        }
        if (!cut)
            ++i;
    }
}

bool PolyLine3D::hasSelfIntersection() const
{
    const size_t n = m_vertices.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t k = i + 1; k + 1 < n; ++k) {
            const Point3D &a = m_vertices[i];
            const Point3D &b = m_vertices[i + 1];
            const Point3D &c = m_vertices[k];
            const Point3D &d = m_vertices[k + 1];
            if (intersectSegments(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y))
                return true;
        }
    }
    return false;
}

void PolyLine3D::simplify(double tolerance)
{
    if (m_vertices.size() < 3 || tolerance < 0.0)
        return;
    boost::geometry::model::linestring<Point3D> input(m_vertices.begin(), m_vertices.end());
    boost::geometry::model::linestring<Point3D> output;
    boost::geometry::simplify(input, output, tolerance);
    m_vertices.assign(output.begin(), output.end());
}

void PolyLine3D::convexHullInto(PolyLine3D &output) const
{
    if (m_vertices.size() <= 3) {
        output.m_vertices = m_vertices;
        return;
    }
    std::vector<size_t> lower;
    std::vector<size_t> upper;
    hullChains(m_vertices, lower, upper);
    std::vector<Point3D> hull;
    hull.reserve(lower.size() + upper.size());
    for (size_t index : lower)
        hull.push_back(m_vertices[index]);
    for (size_t k = upper.size() - 1; k-- > 0;)
        hull.push_back(m_vertices[upper[k]]);
    output.m_vertices.swap(hull);
}

PolyLine3D PolyLine3D::convexHull() const
{
    PolyLine3D hull;
    convexHullInto(hull);
    return hull;
}

std::vector<int32_t> PolyLine3D::convexHullIndices() const
{
    std::vector<int32_t> indices;
    if (m_vertices.empty())
        return indices;
    std::vector<size_t> lower;
    std::vector<size_t> upper;
    hullChains(m_vertices, lower, upper);
    if (lower.front() == lower.back())
        return { int32_t(lower.front()), int32_t(lower.front()) }; // all on one point
    for (size_t index : upper)
        indices.push_back(int32_t(index));
    for (size_t k = lower.size() - 1; k-- > 0;)
        indices.push_back(int32_t(lower[k]));
    return indices;
}

PolyLine3D PolyLine3D::concaveHull() const
{
    std::vector<HullPoint> points;
    points.reserve(m_vertices.size());
    for (const Point3D &p : m_vertices)
        points.push_back({ p.x, p.y });
    // The outline is built open: a repeated first index would put the same
    // vertex twice into the ring.
    std::vector<int32_t> hull = convexHullIndices();
    if (hull.size() > 1 && hull.front() == hull.back())
        hull.pop_back();
    PolyLine3D outline;
    for (const HullPoint &p : Tvl::Math::concaveHull(points, hull, 1.0, 0.0))
        outline.addPoint(Point3D(p.x, p.y, 0.0));
    return outline;
}

} // namespace Tvl::Math
