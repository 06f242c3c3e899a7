/*
 * Sets lines of a given port and starboard length across a reference line at evenly spaced
 * stations. stationsOf turns the parameters into start, spacing and count; the count query and
 * createCrossLines both go through it, so they agree on the number. createCrossLine then takes the
 * direction of each line from the segment at its station.
 */
#include "planning/lines/CrossLines.h"

#include "math/StationedLine.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Planning {

namespace {

constexpr double radToDeg = 57.29577951308232;

struct Stations
{
    double start = 0.0;
    double spacing = 0.0;
    qint64 count = 0;
};

Stations stationsOf(const Math::StationedLine &reference, const CrossLineParameters &p)
{
    double s = p.useStartDistance ? p.startDistance : 0.0;
    double e = p.useEndDistance ? p.endDistance : reference.totalLength();
    if (s > e)
        std::swap(s, e);
    Stations stations;
    stations.start = s;
    if (p.byInterval) {
        stations.spacing = p.lineInterval;
        // Both ends count: 0 to 100 at 20 gives 5 + 1 = 6 stations. A zero interval gives infinity
        // or NaN here, which the next line turns into -1 before the cast to qint64.
        const double n = std::floor((e - s) / p.lineInterval) + 1.0;
        stations.count = std::isfinite(n) && n >= 1.0 && n < 1.0e18 ? qint64(n) : -1;
    } else {
        stations.count = std::max(p.lineCount, 1);
        // Ten lines have nine gaps, so 0 to 90 gives a spacing of 10. For a single line the
        // divisor is held at 1 and the line stands at the start.
        stations.spacing = (e - s) / double(std::max<qint64>(stations.count - 1, 1));
    }
    return stations;
}

} // namespace

qint64 crossLineCount(const Math::StationedLine &reference, const CrossLineParameters &parameters)
{
    return stationsOf(reference, parameters).count;
}

Math::StationedLine createCrossLine(
    Math::StationedLine &reference, double station, const CrossLineParameters &parameters)
{
    const Math::Point3D centre = reference.pointAt(0.0, station);
    double offset = 0.0;
    double along = 0.0;
    // Called for its side effect: the projection sets the cached segment whose bearing is read
    // next; offset and along are not used afterwards.
    reference.project(centre, offset, along, true);
    const Math::StationedLine::Segment *segment = reference.cachedSegment();
    const double bearing = segment ? segment->bearing * radToDeg : 0.0;
    const double skew = parameters.useSkewAngle ? parameters.skewAngle : 0.0;
    const Math::Point3D port
        = Math::Point3D::polarPoint(centre, parameters.portSideLength, bearing - 90.0 + skew);
    const Math::Point3D starboard
        = Math::Point3D::polarPoint(centre, parameters.starboardSideLength, bearing + 90.0 + skew);
    return Math::StationedLine(port, starboard);
}

std::vector<std::pair<double, Math::StationedLine>> createCrossLines(
    const Math::StationedLine &reference, const CrossLineParameters &parameters)
{
    std::vector<std::pair<double, Math::StationedLine>> lines;
    const Stations stations = stationsOf(reference, parameters);
    if (stations.count < 0 || stations.count > maxCrossLines)
        return lines;
    // createCrossLine changes the cached segment, so it works on a copy and the const reference
    // stays untouched.
    Math::StationedLine line = reference;
    lines.reserve(size_t(stations.count));
    for (qint64 i = 0; i < stations.count; ++i) {
        const double station = stations.start + double(i) * stations.spacing;
        lines.emplace_back(station, createCrossLine(line, station, parameters));
    }
    return lines;
}

PlannedLineList createCrossLineList(
    const PlannedLine &reference, const CrossLineParameters &parameters)
{
    PlannedLineList list;
    for (const auto &[station, geometry] : createCrossLines(reference.geometry(), parameters)) {
        const QString name
            = reference.name() + QStringLiteral("_X_") + QString::number(station, 'f', 0);
        list.addLine(PlannedLine(0, name, geometry), true);
    }
    return list;
}

} // namespace Tvl::Planning
