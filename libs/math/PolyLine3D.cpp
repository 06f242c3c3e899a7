#include "math/PolyLine3D.h"

#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

namespace Tvl::Math {

namespace {
// Queued signals look the type up by its full name.
[[maybe_unused]] const int polyLine3DMetaTypeId
    = qRegisterMetaType<PolyLine3D>("Tvl::Math::PolyLine3D");

// A total order on coordinate pairs: NaN sorts after every number, so that
// one vertex with NaN does not count as a repeat of all the others.
double orderedKey(double value)
{
    return std::isnan(value) ? std::numeric_limits<double>::infinity() : value;
}

struct KeyLess
{
    bool operator()(const std::pair<double, double> &a, const std::pair<double, double> &b) const
    {
        const auto rank = [](double v) { return std::isnan(v) ? 1 : 0; };
        const auto ka = std::make_tuple(
            orderedKey(a.first), rank(a.first), orderedKey(a.second), rank(a.second));
        const auto kb = std::make_tuple(
            orderedKey(b.first), rank(b.first), orderedKey(b.second), rank(b.second));
        return ka < kb;
    }
};

bool samePoint(const Point3D &a, const Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

PolyLine3D::PolyLine3D(uint32_t count)
    : m_vertices(count)
{ }

PolyLine3D::PolyLine3D(const Rect2D &rect)
{
    setRect(rect);
}

PolyLine3D::~PolyLine3D() = default;

void PolyLine3D::setRect(const Rect2D &rect)
{
    m_vertices = { Point3D(rect.left, rect.top, 0.0), Point3D(rect.right, rect.top, 0.0),
        Point3D(rect.right, rect.bottom, 0.0), Point3D(rect.left, rect.bottom, 0.0) };
}

void PolyLine3D::clear()
{
    m_vertices.clear();
}

void PolyLine3D::addPoint(const Point3D &point)
{
    m_vertices.push_back(point);
}

void PolyLine3D::removeLast()
{
    if (!m_vertices.empty())
        m_vertices.pop_back();
}

void PolyLine3D::append(const PolyLine3D &other, bool reverse)
{
    // A copy first, so that appending a line to itself is safe.
    std::vector<Point3D> added = other.m_vertices;
    if (reverse)
        std::reverse(added.begin(), added.end());
    m_vertices.insert(m_vertices.end(), added.begin(), added.end());
}

bool PolyLine3D::close()
{
    if (m_vertices.empty() || isClosed())
        return false;
    const Point3D first = m_vertices.front();
    m_vertices.push_back(first);
    return true;
}

void PolyLine3D::reverse()
{
    std::reverse(m_vertices.begin(), m_vertices.end());
}

void PolyLine3D::translate(const Point3D &delta)
{
    for (Point3D &p : m_vertices)
        p = p + delta;
}

void PolyLine3D::swapXY(bool negateZ)
{
    for (Point3D &p : m_vertices) {
        std::swap(p.x, p.y);
        if (negateZ)
            p.z = -p.z;
    }
}

bool PolyLine3D::isClosed() const
{
    return m_vertices.size() >= 2 && samePoint(m_vertices.front(), m_vertices.back());
}

bool PolyLine3D::fuzzyEquals(const PolyLine3D &other, double tolerance) const
{
    if (m_vertices.size() != other.m_vertices.size())
        return false;
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const Point3D &a = m_vertices[i];
        const Point3D &b = other.m_vertices[i];
        if (std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance
            || std::fabs(a.z - b.z) > tolerance)
            return false;
    }
    return true;
}

bool PolyLine3D::bounds(double &minX, double &maxY, double &maxX, double &minY) const
{
    if (m_vertices.empty())
        return false;
    minX = maxX = m_vertices.front().x;
    minY = maxY = m_vertices.front().y;
    for (const Point3D &p : m_vertices) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return true;
}

Rect2D PolyLine3D::boundingRect() const
{
    double minX = 0.0;
    double maxY = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    if (!bounds(minX, maxY, maxX, minY))
        return Rect2D();
    return Rect2D(minX, maxY, maxX, minY);
}

bool PolyLine3D::isAxisAlignedRectangle() const
{
    if (m_vertices.size() != 4)
        return false;
    const Rect2D rect = boundingRect();
    const Point3D corners[]
        = { rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft() };
    for (const Point3D &corner : corners) {
        const bool found = std::any_of(m_vertices.begin(), m_vertices.end(),
            [&corner](const Point3D &p) { return p.x == corner.x && p.y == corner.y; });
        if (!found)
            return false;
    }
    return true;
}

Point3D PolyLine3D::centroid() const
{
    size_t n = m_vertices.size();
    if (n > 2 && isClosed())
        --n;
    if (n == 0)
        return Point3D();
    double sx = 0.0;
    double sy = 0.0;
    double sz = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sx += m_vertices[i].x;
        sy += m_vertices[i].y;
        sz += m_vertices[i].z;
    }
    const double d = static_cast<double>(n);
    return Point3D(sx / d, sy / d, sz / d);
}

double PolyLine3D::signedArea() const
{
    const size_t n = m_vertices.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Point3D &next = m_vertices[(i + 1) % n];
        const Point3D &prev = m_vertices[(i + n - 1) % n];
        sum += m_vertices[i].x * (next.y - prev.y);
    }
    return 0.5 * sum;
}

double PolyLine3D::area() const
{
    return std::fabs(signedArea());
}

bool PolyLine3D::isClockwise() const
{
    return signedArea() < 0.0;
}

void PolyLine3D::averageBlocks(uint32_t blockSize)
{
    if (blockSize < 2)
        return;
    std::vector<Point3D> averaged;
    averaged.reserve(m_vertices.size() / blockSize + 1);
    for (size_t start = 0; start < m_vertices.size(); start += blockSize) {
        const size_t end = std::min(m_vertices.size(), start + blockSize);
        Point3D sum;
        for (size_t i = start; i < end; ++i)
            sum = sum + m_vertices[i];
        averaged.push_back(sum / static_cast<double>(end - start));
    }
    m_vertices.swap(averaged);
}

void PolyLine3D::smooth(uint32_t targetCount)
{
    if (targetCount == 0 || targetCount > count())
        return;
    averageBlocks(count() / targetCount + 1);
}

void PolyLine3D::smoothPercent(int32_t percent)
{
    if (percent < 1 || percent > 99)
        return;
    const uint32_t d = static_cast<uint32_t>(percent / 100.0 * count());
    if (d == 0 || d > count())
        return;
    averageBlocks(count() / d + 1);
}

void PolyLine3D::removeDuplicatePoints(int32_t decimals)
{
    std::set<std::pair<double, double>, KeyLess> seen;
    size_t kept = 0;
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const Point3D &p = m_vertices[i];
        const std::pair<double, double> key = decimals == -1
            ? std::make_pair(p.x, p.y)
            : std::make_pair(roundToDecimals(p.x, decimals), roundToDecimals(p.y, decimals));
        if (seen.insert(key).second)
            m_vertices[kept++] = p;
    }
    m_vertices.resize(kept);
}

} // namespace Tvl::Math
