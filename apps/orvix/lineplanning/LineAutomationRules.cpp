#include "lineplanning/LineAutomationRules.h"

#include "planning/lines/PlannedLine.h"

#include "acquisition/settings/AutoLineCreationSetup.h"
#include "data/results/LineOffsetResult.h"
#include "math/Dubins.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

constexpr double radToDeg = 57.29577951308232;
constexpr double arcDegreesPerStep = 10.0;
constexpr double minimumStep = 1.0;
constexpr double thinTolerance = 0.01;
constexpr uint32_t smoothLimit = 100;

bool againstLine(double direction, double lineBearing)
{
    return std::fabs(Tvl::Math::angleDifference(direction, lineBearing)) > 90.0;
}

Point3D vesselOf(const Tvl::Data::LineOffsetResult &offsets)
{
    return Point3D(offsets.offsetEasting, offsets.offsetNorthing, offsets.offsetHeight);
}

} // namespace

bool LineAutomationRules::reverseFor(int rule, const Situation &s)
{
    switch (rule) {
    case HeadingStartEnd:
        if (s.along <= 0.0)
            return false;
        if (s.along >= s.length)
            return true;
        return againstLine(s.heading, s.sectionBearing);
    case HeadingBased:
        return againstLine(s.heading, s.sectionBearing);
    case CourseBased:
        return againstLine(s.course, s.sectionBearing);
    case ClosestEnd:
        return s.toFirst > s.toLast;
    default:
        return false;
    }
}

bool LineAutomationRules::reverseForLine(
    int rule, Tvl::Planning::PlannedLine &line, const Tvl::Data::LineOffsetResult &offsets)
{
    if (!line.hasGeometry())
        return false;
    Tvl::Math::StationedLine &geometry = line.geometry();
    const Point3D vessel = vesselOf(offsets);
    double across = 0.0;
    Situation s;
    geometry.project(vessel, across, s.along, true);
    const Tvl::Math::StationedLine::Segment *segment = geometry.cachedSegment();
    s.sectionBearing = segment ? segment->bearing * radToDeg : 0.0;
    s.toFirst = vessel.distanceTo(geometry.firstPoint());
    s.toLast = vessel.distanceTo(geometry.lastPoint());
    s.length = geometry.totalLength();
    s.heading = offsets.offsetGridHeading;
    s.course = offsets.offsetCmg;
    return reverseFor(rule, s);
}

bool LineAutomationRules::reverseFromOffsets(
    int rule, double lineLength, const Tvl::Data::LineOffsetResult &offsets)
{
    const bool reversed = (offsets.lineReversed & 1) != 0;
    Situation s;
    s.length = lineLength;
    s.along = reversed ? lineLength - offsets.distanceAlongLine : offsets.distanceAlongLine;
    s.sectionBearing = reversed ? Tvl::Math::normalizeAngle360(offsets.sectionBearing + 180.0)
                                : offsets.sectionBearing;
    s.toFirst = reversed ? offsets.distanceToEnd : offsets.distanceToStart;
    s.toLast = reversed ? offsets.distanceToStart : offsets.distanceToEnd;
    s.heading = offsets.offsetGridHeading;
    s.course = offsets.offsetCmg;
    return reverseFor(rule, s);
}

PolyLine3D LineAutomationRules::transitRoute(const Tvl::Planning::PlannedLine &line, bool reversed,
    const Tvl::OrvixShared::AutoLineCreationSetup &setup,
    const Tvl::Data::LineOffsetResult &offsets)
{
    PolyLine3D route;
    const Point3D vessel = vesselOf(offsets);
    if (!line.hasGeometry() || !setup.AddTransitLine
        || (vessel.x == 0.0 && vessel.y == 0.0 && vessel.z == 0.0))
        return route;
    const auto &segments = line.geometry().segments();
    const Point3D start = reversed ? segments.back().end : segments.front().start;
    // Not folded: the run bearing only feeds the heading at the run-in point.
    const double bearing = reversed ? segments.back().bearing * radToDeg + 180.0
                                    : segments.front().bearing * radToDeg;
    Point3D runIn = start;
    if (setup.TransitExtension != 0.0)
        runIn = Point3D::polarPoint(start, setup.TransitExtension, bearing + 180.0);
    runIn.z = start.z;
    const bool startApart = start.x != runIn.x || start.y != runIn.y || start.z != runIn.z;

    const double radius = setup.TransitTurnRadius;
    if (radius == 0.0) {
        route.addPoint(vessel);
        route.addPoint(runIn);
        if (startApart)
            route.addPoint(start);
        return route;
    }
    const double step
        = std::max(minimumStep, radius * 2.0 * Tvl::Math::Pi / (360.0 / arcDegreesPerStep));
    Tvl::Math::dubinsPathLine(
        route, vessel, offsets.offsetCmg, runIn, bearing, radius, step, false);
    route.removeCollinearPoints(thinTolerance);
    if (route.count() >= smoothLimit)
        route.smooth(smoothLimit);
    route.addPoint(runIn);
    if (startApart)
        route.addPoint(start);
    PolyLine3D unique;
    std::set<std::pair<double, double>> seen;
    for (uint32_t i = 0; i < route.count(); ++i) {
        const Point3D &p = route[i];
        if (seen.insert({ p.x, p.y }).second)
            unique.addPoint(p);
    }
    return unique;
}

QString LineAutomationRules::createdLineName(const QString &activeName)
{
    QString base = activeName.isEmpty() ? Tvl::Planning::noLineText(false) : activeName;
    int digits = 0;
    while (digits < base.size() && base.at(base.size() - 1 - digits).isDigit())
        ++digits;
    const qulonglong n = digits > 0 ? base.right(digits).toULongLong() : 0;
    base.chop(digits);
    return base + QString::number(n + 1);
}
