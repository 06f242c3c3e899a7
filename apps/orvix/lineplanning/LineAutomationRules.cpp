/*
 * Decides in which direction a line is run, builds the route from the vessel to its start, names a
 * created line and lengthens a line beyond an area. reverseForLine and reverseFromOffsets each
 * fill a Situation in the line's stored direction and leave the choice to reverseFor; the first
 * projects the vessel itself, the second uses offsets already computed. transitRoute takes a
 * direction as its reversed flag and leads to the matching end. Segment bearings are in radians
 * and are converted with radToDeg, as the rules compare degrees.
 */
#include "lineplanning/LineAutomationRules.h"

#include "planning/lines/PlannedLine.h"

#include "acquisition/settings/AutoLineCreationSetup.h"
#include "data/results/LineOffsetResult.h"
#include "math/Dubins.h"
#include "math/PointInPolygon.h"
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
constexpr double shortestAreaStep = 10.0;
constexpr int areaStepLimit = 1000;

// The first of the steps from the vertex along the bearing that lies outside the area.
bool stepOutOf(const Tvl::Math::PointInPolygon &area, const Point3D &from, double bearing,
    double step, Point3D &outside)
{
    // Bearings count clockwise from the y axis, so the sine belongs to x and the cosine to y.
    const double dx = std::sin(bearing / radToDeg);
    const double dy = std::cos(bearing / radToDeg);
    // With a step of 50 and the border 120 away, the points at 50 and 100 are still inside and the
    // one at 150 is returned, 30 past the border. After 999 steps without leaving the area the
    // search gives up and the output stays untouched.
    for (int k = 1; k < areaStepLimit; ++k) {
        const Point3D point(from.x + k * step * dx, from.y + k * step * dy, from.z);
        if (!area.containsPoint(point)) {
            outside = point;
            return true;
        }
    }
    return false;
}

bool againstLine(double direction, double lineBearing)
{
    // Exactly 90 degrees still counts as running with the line.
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
        // Off either end the position alone decides: on a line of length 1000, along -20 runs
        // forward and along 1200 runs reversed, whatever the heading. Only between the ends does
        // the heading count.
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
    // Without a segment the bearing falls back to 0, and the heading and course rules then compare
    // with grid north.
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
    // The offsets follow the direction in which the line is being run, so for a reversed line they
    // are turned back to the stored one. At length 1000, 300 along becomes 700, a section bearing
    // of 200 becomes 20, and the distances to start and end change places. Without this the answer
    // would flip with the present direction.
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
    // A vessel position of exactly zero in all three coordinates is taken as no position, which
    // gives an empty route.
    if (!line.hasGeometry() || !setup.AddTransitLine
        || (vessel.x == 0.0 && vessel.y == 0.0 && vessel.z == 0.0))
        return route;
    const auto &segments = line.geometry().segments();
    const Point3D start = reversed ? segments.back().end : segments.front().start;
    // Not folded: the run bearing only feeds the heading at the run-in point.
    const double bearing = reversed ? segments.back().bearing * radToDeg + 180.0
                                    : segments.front().bearing * radToDeg;
    Point3D runIn = start;
    // The run-in point lies behind the start, against the run direction, so the vessel is already
    // on the line's bearing when it reaches the start.
    if (setup.TransitExtension != 0.0)
        runIn = Point3D::polarPoint(start, setup.TransitExtension, bearing + 180.0);
    runIn.z = start.z;
    // With no extension both points coincide, and the start is then not added a second time.
    const bool startApart = start.x != runIn.x || start.y != runIn.y || start.z != runIn.z;

    const double radius = setup.TransitTurnRadius;
    if (radius == 0.0) {
        route.addPoint(vessel);
        route.addPoint(runIn);
        if (startApart)
            route.addPoint(start);
        return route;
    }
    // The step is the arc length of 10 degrees of turn: a radius of 100 gives about 17.45, while a
    // radius of 5 gives 0.87 and is raised to 1.
    const double step
        = std::max(minimumStep, radius * 2.0 * Tvl::Math::Pi / (360.0 / arcDegreesPerStep));
    Tvl::Math::dubinsPathLine(
        route, vessel, offsets.offsetCmg, runIn, bearing, radius, step, false);
    route.removeCollinearPoints(thinTolerance);
    if (route.count() >= smoothLimit)
        route.smooth(smoothLimit);
    // Added after thinning and smoothing, so the exact run-in point is on the route whatever those
    // steps changed.
    route.addPoint(runIn);
    if (startApart)
        route.addPoint(start);
    // Keeps the first point at each x and y and drops later ones, such as a run-in point the path
    // already ended on. Height is not compared.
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
    // The trailing digits are read as one number and written back without padding: "L9" gives
    // "L10", "L009" also gives "L10", and a name without digits gets a 1.
    const qulonglong n = digits > 0 ? base.right(digits).toULongLong() : 0;
    base.chop(digits);
    return base + QString::number(n + 1);
}

PolyLine3D LineAutomationRules::lengthenIntoArea(const PolyLine3D &line,
    const std::vector<Tvl::Math::PointInPolygon> &areas, double runInOutLength)
{
    if (line.count() < 2)
        return line;
    const auto holdsVertex = [&line](const Tvl::Math::PointInPolygon &area) {
        for (uint32_t i = 0; i < line.count(); ++i)
            if (area.containsPoint(line.at(i)))
                return true;
        return false;
    };
    // Only the first area in list order that holds a vertex is used; a line that merely crosses an
    // area between two vertices is returned unchanged.
    const auto area = std::find_if(areas.begin(), areas.end(), holdsVertex);
    if (area == areas.end())
        return line;
    const double step = std::max(runInOutLength, shortestAreaStep);
    const Point3D first = line.at(0);
    const Point3D last = line.at(line.count() - 1);
    // Both ends are lengthened along the direction from first to last point, not along their own
    // end sections. An end that lies outside the area stays as it is.
    const double bearing = std::atan2(last.x - first.x, last.y - first.y) * radToDeg;
    PolyLine3D lengthened = line;
    Point3D outside;
    if (area->containsPoint(first) && stepOutOf(*area, first, bearing + 180.0, step, outside))
        lengthened.insertPoint(0, outside);
    if (area->containsPoint(last) && stepOutOf(*area, last, bearing, step, outside))
        lengthened.addPoint(outside);
    return lengthened;
}
