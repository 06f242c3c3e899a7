#include "math/PolyLine3D.h"

#include "math/Bearings.h"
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

PolyLine3D PolyLine3D::fromRect(const Rect2D &rect)
{
    return PolyLine3D(rect);
}

void PolyLine3D::setRect(const Rect2D &rect)
{
    m_vertices = { Point3D(rect.left, rect.top, 0.0), Point3D(rect.right, rect.top, 0.0),
        Point3D(rect.right, rect.bottom, 0.0), Point3D(rect.left, rect.bottom, 0.0) };
}

void PolyLine3D::setRectXY(double x1, double y1, double x2, double y2)
{
    m_vertices.resize(4);
    const double xs[] = { x1, x2, x2, x1 };
    const double ys[] = { y1, y1, y2, y2 };
    for (size_t i = 0; i < 4; ++i) {
        m_vertices[i].x = xs[i];
        m_vertices[i].y = ys[i];
    }
}

void PolyLine3D::clear()
{
    m_vertices.clear();
}

void PolyLine3D::clearAndRelease()
{
    std::vector<Point3D>().swap(m_vertices);
}

void PolyLine3D::addPoint(const Point3D &point)
{
    m_vertices.push_back(point);
}

void PolyLine3D::insertPoint(uint32_t index, const Point3D &point)
{
    const size_t at = std::min<size_t>(index, m_vertices.size());
    m_vertices.insert(m_vertices.begin() + static_cast<std::ptrdiff_t>(at), point);
}

void PolyLine3D::insertPoints(uint32_t index, const PolyLine3D &other)
{
    const std::vector<Point3D> added = other.m_vertices;
    const size_t at = std::min<size_t>(index, m_vertices.size());
    m_vertices.insert(
        m_vertices.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

bool PolyLine3D::setPoint(uint32_t index, double x, double y, double z)
{
    if (index >= m_vertices.size())
        return false;
    m_vertices[index] = Point3D(x, y, z);
    return true;
}

void PolyLine3D::removeAt(uint32_t index)
{
    if (index < m_vertices.size())
        m_vertices.erase(m_vertices.begin() + index);
}

void PolyLine3D::removeRange(uint32_t start, int32_t count)
{
    if (count <= 0 || uint64_t(start) + uint64_t(count) >= m_vertices.size())
        return;
    const auto first = m_vertices.begin() + start;
    m_vertices.erase(first, first + count);
}

void PolyLine3D::removeFirst()
{
    if (!m_vertices.empty())
        m_vertices.erase(m_vertices.begin());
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

void PolyLine3D::orientTo(double heading)
{
    if (m_vertices.size() < 2)
        return;
    if (std::abs(angleDifference(m_vertices.front().bearingTo(m_vertices.back()), heading)) > 90.0)
        reverse();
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

void PolyLine3D::swapAxes(char axis1, char axis2, bool negate1, bool negate2)
{
    const auto member = [](char axis) -> double Point3D::* {
        if (axis == 'y' || axis == 'Y')
            return &Point3D::y;
        if (axis == 'z' || axis == 'Z')
            return &Point3D::z;
        return &Point3D::x;
    };
    double Point3D::*first = member(axis1);
    double Point3D::*second = member(axis2);
    for (Point3D &p : m_vertices) {
        if (first != second)
            std::swap(p.*first, p.*second);
        if (negate1)
            p.*first = -(p.*first);
        if (negate2)
            p.*second = -(p.*second);
    }
}

void PolyLine3D::sortVertices()
{
    std::sort(m_vertices.begin(), m_vertices.end(),
        [](const Point3D &a, const Point3D &b) { return a.x < b.x; });
}

void PolyLine3D::sortVerticesByY()
{
    std::sort(m_vertices.begin(), m_vertices.end(),
        [](const Point3D &a, const Point3D &b) { return a.y < b.y; });
}

void PolyLine3D::sortVerticesByZ()
{
    std::sort(m_vertices.begin(), m_vertices.end(),
        [](const Point3D &a, const Point3D &b) { return a.z < b.z; });
}

bool PolyLine3D::extendStart(double distance)
{
    if (distance == 0.0 || m_vertices.size() < 2 || isClosed())
        return false;
    if (distance > 0.0) {
        const Point3D &first = m_vertices[0];
        const Point3D added = Point3D::polarPoint(first, distance, m_vertices[1].bearingTo(first));
        m_vertices.insert(m_vertices.begin(), added);
        return true;
    }
    const double cut = -distance;
    // i segments reach the cut, or all of them do not.
    size_t added = 0;
    double sum = 0.0;
    double before = 0.0;
    while (added + 1 < m_vertices.size()) {
        before = sum;
        sum += m_vertices[added].distanceTo(m_vertices[added + 1]);
        ++added;
        if (sum >= cut)
            break;
    }
    const double rest = cut - before;
    m_vertices.erase(
        m_vertices.begin(), m_vertices.begin() + static_cast<std::ptrdiff_t>(added - 1));
    m_vertices[0]
        = Point3D::polarPoint(m_vertices[0], rest, m_vertices[0].bearingTo(m_vertices[1]));
    return true;
}

bool PolyLine3D::extendEnd(double distance)
{
    if (distance == 0.0 || m_vertices.size() < 2 || isClosed())
        return false;
    reverse();
    extendStart(distance);
    reverse();
    return true;
}

bool PolyLine3D::prependPolar(double distance, double bearing)
{
    if (distance == 0.0 || m_vertices.size() < 2 || isClosed())
        return false;
    const Point3D added = Point3D::polarPoint(m_vertices.front(), std::fabs(distance), bearing);
    m_vertices.insert(m_vertices.begin(), added);
    return true;
}

bool PolyLine3D::appendPolar(double distance, double bearing)
{
    if (distance == 0.0 || m_vertices.size() < 2 || isClosed())
        return false;
    m_vertices.push_back(Point3D::polarPoint(m_vertices.back(), std::fabs(distance), bearing));
    return true;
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

void PolyLine3D::centroid(double &x, double &y, double &z) const
{
    const Point3D c = centroid();
    x = c.x;
    y = c.y;
    z = c.z;
}

Point3D PolyLine3D::nearestVertexToCentroid() const
{
    if (m_vertices.empty())
        return Point3D();
    const Point3D c = centroid();
    size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const Point3D d = m_vertices[i] - c;
        const double distance = hypot3D(d.x, d.y, d.z);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return m_vertices[best];
}

int32_t PolyLine3D::nearestVertexIndex(const Point3D &point) const
{
    int32_t best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const double distance = point.distanceTo(m_vertices[i]);
        if (best < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = int32_t(i);
        }
    }
    return best;
}

double PolyLine3D::maxDistanceFrom(const Point3D &point) const
{
    double largest = 0.0;
    for (const Point3D &p : m_vertices) {
        const Point3D d = p - point;
        largest = std::max(largest, hypot3D(d.x, d.y, d.z));
    }
    return largest;
}

double PolyLine3D::zRange(double &minZ, double &maxZ) const
{
    minZ = std::numeric_limits<double>::max();
    maxZ = std::numeric_limits<double>::lowest();
    for (const Point3D &p : m_vertices) {
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    return maxZ - minZ;
}

double PolyLine3D::length2D() const
{
    double sum = 0.0;
    for (size_t i = 1; i < m_vertices.size(); ++i) {
        const Point3D &a = m_vertices[i - 1];
        const Point3D &b = m_vertices[i];
        sum += arcDistance2D(a.x, a.y, b.x, b.y, 0.0);
    }
    return sum;
}

double PolyLine3D::length3D() const
{
    double sum = 0.0;
    for (size_t i = 1; i < m_vertices.size(); ++i) {
        const Point3D &a = m_vertices[i - 1];
        const Point3D &b = m_vertices[i];
        sum += arcDistance3D(a.x, a.y, a.z, b.x, b.y, b.z, 0.0);
    }
    return sum;
}

double PolyLine3D::overallBearing() const
{
    if (m_vertices.size() < 2)
        return 0.0;
    const Point3D &a = m_vertices.front();
    const Point3D &b = m_vertices.back();
    return bearingDeg(a.x, a.y, b.x, b.y, 0.0, true);
}

bool PolyLine3D::rectangleParameters(
    double &centreX, double &centreY, double &side1, double &side2, double &heading) const
{
    centreX = centreY = side1 = side2 = heading = 0.0;
    if (m_vertices.size() < 3)
        return false;
    const Point3D centre = boundingRect().center();
    centreX = centre.x;
    centreY = centre.y;
    const Point3D &p0 = m_vertices[0];
    const Point3D &p1 = m_vertices[1];
    const Point3D &p2 = m_vertices[2];
    side1 = arcDistance2D(p0.x, p0.y, p1.x, p1.y, 0.0);
    side2 = arcDistance2D(p1.x, p1.y, p2.x, p2.y, 0.0);
    // A rectangle has no front: headings past south name the same box.
    heading = round(p2.bearingTo(p1), 1);
    if (heading > 180.0)
        heading -= 180.0;
    return true;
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

bool PolyLine3D::segmentsIntersect(
    double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    const double d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
    if (std::fabs(d) < 1e-6)
        return false;
    const double ua = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
    if (ua < 0.0 || ua > 1.0)
        return false;
    const double ub = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / d;
    return ub >= 0.0 && ub <= 1.0;
}

bool PolyLine3D::segmentsIntersectPoints(
    double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    return segmentsIntersect(x1, y1, x2, y2, x3, y3, x4, y4);
}

bool PolyLine3D::crossesSegment(double x1, double y1, double x2, double y2) const
{
    for (size_t i = 1; i < m_vertices.size(); ++i) {
        const Point3D &a = m_vertices[i - 1];
        const Point3D &b = m_vertices[i];
        if (segmentsIntersect(a.x, a.y, b.x, b.y, x1, y1, x2, y2))
            return true;
    }
    return false;
}

bool PolyLine3D::crossesRectEdges(const Rect2D &rect) const
{
    return crossesSegment(rect.left, rect.top, rect.right, rect.top)
        || crossesSegment(rect.right, rect.top, rect.right, rect.bottom)
        || crossesSegment(rect.right, rect.bottom, rect.left, rect.bottom)
        || crossesSegment(rect.left, rect.bottom, rect.left, rect.top);
}

bool PolyLine3D::containsAnyVertexOf(const PolyLine3D &other) const
{
    if (&other == this || m_vertices.size() < 3)
        return false;
    std::vector<Point3D> ring = m_vertices;
    if (!isClosed())
        ring.push_back(ring.front());
    for (const Point3D &p : other.m_vertices) {
        bool inside = false;
        for (size_t k = 1; k < ring.size(); ++k) {
            const Point3D &a = ring[k - 1];
            const Point3D &b = ring[k];
            const bool spans = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
            if (spans && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
        if (inside)
            return true;
    }
    return false;
}

double pseudoAngle(const Point3D &from, const Point3D &to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double s = std::fabs(dx) + std::fabs(dy);
    const double r = s == 0.0 ? 0.0 : dy / s;
    if (dx < 0.0)
        return (2.0 - r) * 90.0;
    if (dy < 0.0)
        return (r + 4.0) * 90.0;
    return r * 90.0;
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
