#include "math/MinAreaRect.h"

#include "math/PolyLine3D.h"

#include <cmath>
#include <vector>

namespace Tvl::Math {

namespace {

double dot(const Point3D &p, double ux, double uy)
{
    return p.x * ux + p.y * uy;
}

// The search once the points lie in the cloud, z 0, all finite.
bool rectOfCloud(const PolyLine3D &cloud, OrientedBox2D &box)
{
    PolyLine3D closed;
    cloud.convexHullInto(closed);
    // Counter-clockwise, open, without repeated vertices.
    std::vector<Point3D> hull;
    for (uint32_t i = 0; i < closed.count(); ++i) {
        const Point3D &p = closed[i];
        if (hull.empty() || p.x != hull.back().x || p.y != hull.back().y)
            hull.push_back(p);
    }
    while (hull.size() > 1 && hull.front().x == hull.back().x && hull.front().y == hull.back().y)
        hull.pop_back();
    const std::size_t n = hull.size();
    if (n < 2)
        return false;

    // The polygon's projection on a direction is unimodal along the hull, so each caliper only
    // moves forward while the edge turns.
    auto next = [n](std::size_t i) { return (i + 1) % n; };
    double bestArea = -1.0;
    OrientedBoxCore2D best;
    std::size_t far = 0;
    std::size_t hi = 0;
    std::size_t lo = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point3D &a = hull[i];
        const Point3D &b = hull[next(i)];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length > 0.0))
            continue;
        const double ex = (b.x - a.x) / length;
        const double ey = (b.y - a.y) / length;
        const double nx = -ey; // inwards for a counter-clockwise hull
        const double ny = ex;
        if (bestArea < 0.0) {
            for (std::size_t k = 0; k < n; ++k) {
                if (dot(hull[k], nx, ny) > dot(hull[far], nx, ny))
                    far = k;
                if (dot(hull[k], ex, ey) > dot(hull[hi], ex, ey))
                    hi = k;
                if (dot(hull[k], ex, ey) < dot(hull[lo], ex, ey))
                    lo = k;
            }
        } else {
            for (std::size_t s = 0; s < n && dot(hull[next(far)], nx, ny) > dot(hull[far], nx, ny);
                 ++s)
                far = next(far);
            for (std::size_t s = 0; s < n && dot(hull[next(hi)], ex, ey) > dot(hull[hi], ex, ey);
                 ++s)
                hi = next(hi);
            for (std::size_t s = 0; s < n && dot(hull[next(lo)], ex, ey) < dot(hull[lo], ex, ey);
                 ++s)
                lo = next(lo);
        }
        const double base = dot(a, nx, ny);
        const double minE = dot(hull[lo], ex, ey);
        const double maxE = dot(hull[hi], ex, ey);
        const double height = dot(hull[far], nx, ny) - base;
        const double area = (maxE - minE) * height;
        if (bestArea < 0.0 || area < bestArea) {
            bestArea = area;
            const double midE = 0.5 * (minE + maxE);
            const double midN = base + 0.5 * height;
            best.center[0] = midE * ex + midN * nx;
            best.center[1] = midE * ey + midN * ny;
            // Across the box along the edge, along it to the left of the edge: a right-handed pair.
            best.axis[0][0] = ex;
            best.axis[0][1] = ey;
            best.axis[1][0] = nx;
            best.axis[1][1] = ny;
            best.extent[0] = 0.5 * (maxE - minE);
            best.extent[1] = 0.5 * height;
        }
    }
    if (bestArea < 0.0)
        return false;
    box = OrientedBox2D(best);
    return true;
}

bool allFinite(const std::vector<Point3D> &points)
{
    for (const Point3D &p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

// The caller's points in a cloud for as long as it lives.
class LentCloud
{
public:
    explicit LentCloud(std::vector<Point3D> &owner)
        : m_owner(owner)
    {
        m_cloud.points().swap(m_owner);
    }
    ~LentCloud() { m_cloud.points().swap(m_owner); }
    LentCloud(const LentCloud &) = delete;
    LentCloud &operator=(const LentCloud &) = delete;
    const PolyLine3D &cloud() const { return m_cloud; }

private:
    std::vector<Point3D> &m_owner;
    PolyLine3D m_cloud;
};

} // namespace

bool minAreaRect(std::size_t count, const Point3D *points, OrientedBox2D &box)
{
    if (count == 0 || points == nullptr)
        return false;
    std::vector<Point3D> plane;
    plane.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        plane.emplace_back(points[i].x, points[i].y, 0.0);
    return minAreaRectOfFlat(plane, box);
}

bool minAreaRectOfFlat(std::vector<Point3D> &points, OrientedBox2D &box)
{
    if (points.empty() || !allFinite(points))
        return false;
    const LentCloud lent(points);
    return rectOfCloud(lent.cloud(), box);
}

} // namespace Tvl::Math
