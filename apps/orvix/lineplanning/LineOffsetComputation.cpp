#include "lineplanning/LineOffsetComputation.h"

#include "data/results/LineOffsetResult.h"
#include "math/ScalarMath.h"

#include <QCoreApplication>

#include <cmath>

using Tvl::Math::Point3D;
using Tvl::Math::StationedLine;

namespace {

constexpr double radToDeg = 57.29577951308232;
constexpr double segmentResetSeconds = 10.0;

double perSpeed(double distance, double speed)
{
    return speed == 0.0 ? 0.0 : distance / speed;
}

double sailedBearing(double radians, bool reversed)
{
    const double degrees = radians * radToDeg;
    return reversed ? Tvl::Math::normalizeAngle360(degrees + 180.0) : degrees;
}

} // namespace

void LineOffsetComputation::setLines(const Tvl::Planning::PlannedLine &active,
    const Tvl::Planning::PlannedLine &joined, bool reversed)
{
    m_active = active;
    m_joined = joined;
    m_reversed = reversed;
}

void LineOffsetComputation::compute(Tvl::Data::LineOffsetResult &r, double secondsSinceStartup)
{
    const Point3D p(r.offsetEasting, r.offsetNorthing, r.offsetHeight);
    StationedLine &line = m_active.geometry();
    bool forget = false;
    double storedAlong = 0.0;

    r.offsetMp = r.distanceAlongLine = r.distanceToStart = r.bearingToStart = 0.0;
    r.lineValue1 = r.distanceToEnd = r.distanceToGo = r.distanceAcrossLine = 0.0;
    r.timeToEnd = r.timeToEndOfSection = 0.0;
    if (m_active.hasGeometry()) {
        if (std::fabs(secondsSinceStartup - m_lastSegmentReset) > segmentResetSeconds) {
            forget = true;
            m_lastSegmentReset = secondsSinceStartup;
        }
        double across = 0.0;
        line.project(p, across, storedAlong, forget);
        double along = storedAlong;
        const double length = line.totalLength();
        r.offsetMp = line.startChainage() + storedAlong;
        if (m_reversed) {
            across = -across;
            along = length - along;
        }
        const Point3D start = m_reversed ? line.lastPoint() : line.firstPoint();
        const Point3D end = m_reversed ? line.firstPoint() : line.lastPoint();
        r.distanceToStart = p.distanceTo(start);
        r.bearingToStart = p.bearingTo(start);
        r.distanceToEnd = p.distanceTo(end);
        if (const StationedLine::Segment *segment = line.cachedSegment()) {
            const Point3D &sectionEnd = m_reversed ? segment->start : segment->end;
            r.timeToEndOfSection = perSpeed(p.distanceTo(sectionEnd), r.offsetSog);
            r.lineValue1 = p.bearingTo(sectionEnd);
        }
        r.distanceAlongLine = along;
        r.distanceAcrossLine = across;
        r.distanceToGo = length - along;
        r.timeToEnd = perSpeed(r.distanceToGo, r.offsetSog);
    }

    r.lineId = m_active.id();
    r.lineName = r.lineId == 0 ? QCoreApplication::translate("LineOffsetHandling", "<No Line>")
                               : m_active.name();
    r.lineReversed = (m_reversed ? 1 : 0) | (m_recording ? 2 : 0);
    const StationedLine::Segment *segment = line.cachedSegment();
    r.sectionIndex = line.cachedSegmentIndex();
    r.sectionBearing = sailedBearing(segment ? segment->bearing : 0.0, m_reversed);
    r.sectionLength = segment ? segment->gridLength : 0.0;
    r.nextWaypointX = r.nextWaypointY = 0.0;
    if (segment) {
        const Point3D &waypoint = storedAlong < 0.0 ? segment->start : segment->end;
        r.nextWaypointX = waypoint.x;
        r.nextWaypointY = waypoint.y;
    }

    // Steering: across, along, section bearing, bearing to section end, waypoint x and y.
    r.lineValues.fill(0.0);
    r.lineFlag = m_joined.isTransitJoined();
    if (r.lineFlag) {
        StationedLine &joined = m_joined.geometry();
        double across = 0.0;
        double along = 0.0;
        joined.project(p, across, along, forget);
        if (m_reversed) {
            across = -across;
            along = joined.totalLength() - along;
        }
        if (const StationedLine::Segment *leg = joined.cachedSegment()) {
            r.lineValues[2] = sailedBearing(leg->bearing, m_reversed);
            const double d
                = m_reversed ? joined.totalLength() - r.distanceAlongLine : r.distanceAlongLine;
            const Point3D &waypoint = d < 0.0 ? leg->start : leg->end;
            r.lineValues[4] = waypoint.x;
            r.lineValues[5] = waypoint.y;
            r.lineValues[3] = p.bearingTo(m_reversed ? leg->start : leg->end);
        }
        r.lineValueInt = joined.cachedSegmentIndex();
        r.lineValues[0] = across;
        r.lineValues[1] = along;
    } else {
        r.lineValues[0] = r.distanceAcrossLine;
        r.lineValues[1] = r.distanceAlongLine;
        r.lineValues[2] = r.sectionBearing;
        r.lineValues[3] = r.lineValue1;
        r.lineValues[4] = r.nextWaypointX;
        r.lineValues[5] = r.nextWaypointY;
        r.lineValueInt = r.sectionIndex;
    }
}
