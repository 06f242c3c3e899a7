#include "math/StationedLine.h"

#include "math/Bearings.h"
#include "math/IGeoTransform.h"
#include "math/PolyLine3D.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Tvl::Math {

namespace {

bool samePoint(const Point3D &a, const Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

bool StationedLine::Segment::operator==(const Segment &other) const
{
    return index == other.index && samePoint(start, other.start) && samePoint(end, other.end)
        && chainage == other.chainage && distance == other.distance
        && gridLength == other.gridLength && length == other.length
        && scaleStart == other.scaleStart && scaleEnd == other.scaleEnd && bearing == other.bearing;
}

StationedLine::StationedLine(const Point3D &start, const Point3D &end)
{
    setPoints(start, end);
}

StationedLine::StationedLine(const Point3D &start, double distance, double bearing)
{
    setFromBearing(start, distance, bearing);
}

StationedLine::StationedLine(const PolyLine3D &line)
{
    setLine(line, 0.0);
}

void StationedLine::setPoints(const Point3D &start, const Point3D &end)
{
    PolyLine3D line;
    line.addPoint(start);
    line.addPoint(end);
    setLine(line, 0.0);
}

void StationedLine::setFromBearing(const Point3D &start, double distance, double bearing)
{
    Point3D end;
    polarOffset(start.x, start.y, distance, bearing, end.x, end.y);
    setPoints(start, end);
}

void StationedLine::setLine(const PolyLine3D &line, double startChainage)
{
    m_segments.clear();
    m_overallBearing = 0.0;
    m_totalLength = 0.0;
    m_cachedSegment = -1;
    m_geodeticLengths = false;
    if (line.count() < 2)
        return;
    m_segments.reserve(line.count() - 1);
    for (uint32_t i = 0; i + 1 < line.count(); ++i) {
        Segment segment;
        segment.index = int32_t(i);
        segment.start = line.at(i);
        segment.end = line.at(i + 1);
        const double dx = segment.end.x - segment.start.x;
        const double dy = segment.end.y - segment.start.y;
        segment.bearing = vectorBearingRad(dx, dy);
        segment.gridLength = segment.length = std::sqrt(dx * dx + dy * dy);
        segment.distance = m_totalLength;
        segment.chainage = startChainage + m_totalLength;
        m_totalLength += segment.gridLength;
        m_segments.push_back(segment);
    }
    const Point3D &first = line.at(0);
    const Point3D &last = line.at(line.count() - 1);
    m_overallBearing = vectorBearingRad(last.x - first.x, last.y - first.y);
}

bool StationedLine::setGeodeticLengths(IGeoTransform &transform)
{
    if (m_segments.empty())
        return false;
    std::vector<Point3D> vertices;
    vertices.reserve(m_segments.size() + 1);
    for (const Segment &segment : m_segments)
        vertices.push_back(segment.start);
    vertices.push_back(m_segments.back().end);

    std::vector<double> scales;
    scales.reserve(vertices.size());
    bool allConverted = true;
    for (Point3D &vertex : vertices) {
        scales.push_back(transform.scaleFactor(&vertex));
        if (!transform.inverseTransform(vertex))
            allConverted = false;
    }
    double chainage = startChainage();
    for (size_t k = 0; k < m_segments.size(); ++k) {
        Segment &segment = m_segments[k];
        segment.chainage = chainage;
        segment.scaleStart = scales[k];
        segment.scaleEnd = scales[k + 1];
        segment.length = transform.geodeticDistance(vertices[k], vertices[k + 1], false);
        chainage += segment.length;
    }
    m_geodeticLengths = true;
    return allConverted;
}

void StationedLine::reverse()
{
    const double chainage = startChainage();
    setLine(toPolyLine(true), chainage);
}

bool StationedLine::extend(bool atEnd, double distance, bool alongSegment)
{
    const double d = std::fabs(distance);
    PolyLine3D line = toPolyLine(false);
    bool done = false;
    if (alongSegment || line.count() < 4) {
        done = atEnd ? line.extendEnd(d) : line.extendStart(d);
    } else if (atEnd) {
        const uint32_t n = line.count();
        done = line.appendPolar(d, line.at(n - 3).bearingTo(line.at(n - 2)));
    } else {
        done = line.prependPolar(d, line.at(2).bearingTo(line.at(1)));
    }
    if (done)
        setLine(line, startChainage());
    return done;
}

bool StationedLine::operator==(const StationedLine &other) const
{
    return m_name == other.m_name && m_number == other.m_number && m_segments == other.m_segments;
}

bool StationedLine::operator!=(const StationedLine &other) const
{
    return !(*this == other);
}

double StationedLine::startChainage() const
{
    return m_segments.empty() ? 0.0 : m_segments.front().chainage;
}

double StationedLine::chainageAtVertex(int32_t index) const
{
    if (m_segments.empty())
        return 0.0;
    if (index >= 0 && size_t(index) < m_segments.size())
        return m_segments[size_t(index)].chainage;
    return m_segments.back().chainage + m_segments.back().length;
}

Point3D StationedLine::firstPoint() const
{
    return m_segments.empty() ? Point3D() : m_segments.front().start;
}

Point3D StationedLine::lastPoint() const
{
    return m_segments.empty() ? Point3D() : m_segments.back().end;
}

double StationedLine::overallBearing() const
{
    return m_overallBearing * RadToDeg;
}

double StationedLine::firstBearing() const
{
    return m_segments.empty() ? 0.0 : m_segments.front().bearing * RadToDeg;
}

PolyLine3D StationedLine::toPolyLine(bool reversed) const
{
    PolyLine3D line;
    for (const Segment &segment : m_segments)
        line.addPoint(segment.start);
    // Every vertex, a repeated last one too: files give counts that must match.
    if (!m_segments.empty())
        line.addPoint(m_segments.back().end);
    if (reversed)
        line.reverse();
    return line;
}

StationedLine::Projection StationedLine::projectOnto(const Segment &segment, const Point3D &point)
{
    Projection result;
    const double a = segment.start.distanceTo(point);
    const double e = segment.end.distanceTo(point);
    const double c = segment.gridLength;
    result.along = c == 0.0 ? 0.0 : (a * a - e * e + c * c) / (2.0 * c);
    const double square = a * a - result.along * result.along;
    result.offset = square > 0.0 ? std::sqrt(square) : 0.0;
    if (headingDifference(segment.start.bearingTo(point), segment.bearing * RadToDeg) < 0.0)
        result.offset = -result.offset;
    return result;
}

int32_t StationedLine::nearestSegment(const Point3D &point) const
{
    constexpr double missing = std::numeric_limits<double>::max();
    std::vector<Projection> projections;
    projections.reserve(m_segments.size());
    for (const Segment &segment : m_segments)
        projections.push_back(projectOnto(segment, point));

    std::map<double, int32_t> candidates;
    for (size_t k = 0; k < m_segments.size(); ++k) {
        const Projection &p = projections[k];
        if (k == 0 && p.along < 0.0)
            continue;
        if (p.along >= 0.0 && p.along <= m_segments[k].gridLength) {
            candidates[std::fabs(p.offset)] = int32_t(k);
            continue;
        }
        if (k == 0)
            continue;
        const double overshoot = projections[k - 1].along - m_segments[k - 1].gridLength;
        if (overshoot > 0.0 && p.along < 0.0) {
            if (overshoot >= std::fabs(p.along))
                candidates[std::fabs(p.offset)] = int32_t(k);
            else
                candidates[std::fabs(projections[k - 1].offset)] = int32_t(k - 1);
        }
    }

    const Projection &first = projections.front();
    const Projection &last = projections.back();
    const double lastLength = m_segments.back().gridLength;
    const bool beforeStart = first.along < 0.0;
    const bool beyondEnd = last.along > lastLength;
    const double ds = beforeStart
        ? std::sqrt(first.along * first.along + first.offset * first.offset)
        : missing;
    const double de = beyondEnd ? std::sqrt((last.along - lastLength) * (last.along - lastLength)
                          + last.offset * last.offset)
                                : missing;
    const int32_t lastIndex = int32_t(m_segments.size()) - 1;
    if (!candidates.empty()) {
        const auto best = candidates.begin();
        if (!beforeStart && !beyondEnd)
            return best->second;
        if (best->first < std::min(ds, de))
            return best->second;
        return de > ds ? 0 : lastIndex;
    }
    if (beforeStart)
        return beyondEnd && !(ds < de) ? lastIndex : 0;
    return lastIndex;
}

void StationedLine::project(
    const Point3D &point, double &offset, double &distanceAlong, bool resetCache)
{
    offset = 0.0;
    distanceAlong = 0.0;
    if (m_segments.empty())
        return;
    if (resetCache)
        m_cachedSegment = -1;
    if (m_cachedSegment >= 0 && size_t(m_cachedSegment) < m_segments.size()) {
        const Segment &cached = m_segments[size_t(m_cachedSegment)];
        const Projection p = projectOnto(cached, point);
        if (p.along >= 0.0 && p.along <= cached.gridLength) {
            offset = p.offset;
            distanceAlong = p.along + cached.distance;
            return;
        }
    }
    m_cachedSegment = nearestSegment(point);
    const Segment &chosen = m_segments[size_t(m_cachedSegment)];
    const Projection p = projectOnto(chosen, point);
    offset = p.offset;
    distanceAlong = p.along + chosen.distance;
}

void StationedLine::chainageAndOffset(
    const Point3D &point, double &offset, double &chainage, bool resetCache)
{
    project(point, offset, chainage, resetCache);
    chainage += startChainage();
}

double StationedLine::distanceAlong(const Point3D &point)
{
    double offset = 0.0;
    double along = 0.0;
    project(point, offset, along, false);
    return along;
}

double StationedLine::offsetOf(const Point3D &point)
{
    double offset = 0.0;
    double along = 0.0;
    project(point, offset, along, false);
    return offset;
}

const StationedLine::Segment *StationedLine::cachedSegment() const
{
    if (m_cachedSegment < 0 || size_t(m_cachedSegment) >= m_segments.size())
        return nullptr;
    return &m_segments[size_t(m_cachedSegment)];
}

Point3D StationedLine::pointAt(double offset, double distanceAlong) const
{
    if (m_segments.empty())
        return Point3D();
    const auto found = std::lower_bound(m_segments.begin(), m_segments.end(), distanceAlong,
        [](const Segment &segment, double s) { return segment.distance < s; });
    size_t index = size_t(found - m_segments.begin());
    if (index > 0)
        --index;
    const Segment &segment = m_segments[index];
    const double t = distanceAlong - segment.distance;
    const double b = segment.bearing;
    return Point3D(segment.start.x + offset * std::cos(b) + t * std::sin(b),
        segment.start.y + t * std::cos(b) - offset * std::sin(b), segment.start.z);
}

} // namespace Tvl::Math
