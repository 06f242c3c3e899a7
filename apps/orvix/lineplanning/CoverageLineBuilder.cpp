/*
 * Turns the recorded swath of one survey line into a planned line, either along a chosen track or
 * beside the swath for the next run. makeNextLine picks the side and hands over to makeLine, which
 * finds the system's entry, shifts the outer edge through offsetEdge and then cleans, reverses and
 * thins the points. The coverage is held by reference, so it must outlive the builder.
 */
#include "lineplanning/CoverageLineBuilder.h"

#include <cmath>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

CoverageLineBuilder::CoverageLineBuilder(const MbeLineCoverage &coverage)
    : m_coverage(coverage)
{ }

// The first entry with a matching id wins. The pointer leads into m_coverage.entries and holds
// only while that list is unchanged.
const MbeLineCoverageEntry *CoverageLineBuilder::entryOf(int systemId) const
{
    for (const MbeLineCoverageEntry &entry : m_coverage.entries) {
        if (entry.systemId == systemId)
            return &entry;
    }
    return nullptr;
}

PolyLine3D CoverageLineBuilder::offsetEdge(
    const MbeLineCoverageEntry &entry, int side, int overlapPercent)
{
    const PolyLine3D &edges = side == Port ? entry.port : entry.starboard;
    const uint32_t n = entry.transducer.count();
    // Track and edge points are paired by index, so unequal counts give an empty line.
    if (n == 0 || edges.count() != n || entry.port.count() != entry.starboard.count())
        return PolyLine3D();
    // For an edge 100 away from the track, 0 percent gives factor 1 and a point at 200, 25 percent
    // gives 0.5 and 150, and 80 percent gives -0.6 and 40, back inside the swath.
    const double factor = (50.0 - overlapPercent) / 50.0;
    PolyLine3D line;
    for (uint32_t i = 0; i < n; ++i) {
        const Point3D &track = entry.transducer.at(i);
        const Point3D &edge = edges.at(i);
        const double dx = edge.x - track.x;
        const double dy = edge.y - track.y;
        // Moved along the line from the track through the edge.
        line.addPoint(Point3D(edge.x + factor * dx, edge.y + factor * dy, edge.z));
    }
    return line;
}

Tvl::Planning::PlannedLine CoverageLineBuilder::makeLine(
    int systemId, int side, int overlapPercent, bool reverse, int vertexCount) const
{
    QString name;
    PolyLine3D line;
    if (const MbeLineCoverageEntry *entry = entryOf(systemId)) {
        name = side == Transducer ? QStringLiteral("Transducer")
            : side == Port        ? QStringLiteral("Port")
                                  : QStringLiteral("Starboard");
        if (!m_coverage.lineName.isEmpty())
            name += QLatin1Char('-') + m_coverage.lineName;
        if (side != Transducer && overlapPercent != 50)
            line = offsetEdge(*entry, side, overlapPercent);
        else
            line = side == Transducer ? entry->transducer
                : side == Port        ? entry->port
                                      : entry->starboard;
    }
    line.removeSharpTurns(m_maxTurnAngle);
    line.removeLoops();
    if (reverse)
        line.reverse();
    if (vertexCount > 3 && !line.isEmpty()) {
        // Both ends are copied before smooth() changes the line in place, so that they can be put
        // back exactly. A vertexCount of 20 asks for 18 points and then adds these two.
        const Point3D first = line.at(0);
        const Point3D last = line.at(line.count() - 1);
        line.smooth(uint32_t(vertexCount - 2));
        PolyLine3D ended;
        ended.addPoint(first);
        for (const Point3D &p : line.points())
            ended.addPoint(p);
        ended.addPoint(last);
        ended.removeDuplicatePoints(-1);
        line = ended;
    }
    Tvl::Planning::PlannedLine planned;
    planned.setName(name);
    planned.setVertices(line, 0.0);
    return planned;
}

Tvl::Planning::PlannedLine CoverageLineBuilder::makeNextLine(
    const CoverageLineSettings &settings) const
{
    const MbeLineCoverageEntry *port = entryOf(settings.PortSystemID);
    const MbeLineCoverageEntry *starboard = entryOf(settings.StbdSystemID);
    if (!port || !starboard || port->port.isEmpty() || starboard->starboard.isEmpty())
        return Tvl::Planning::PlannedLine();
    const auto meanEdgeBearing = [](const MbeLineCoverageEntry &entry) {
        return (entry.starboard.overallBearing() + entry.port.overallBearing()) / 2.0;
    };
    const double a = (meanEdgeBearing(*starboard) + meanEdgeBearing(*port)) / 2.0 + 90.0;
    double diff = a - settings.Direction;
    if (diff > 180.0)
        diff -= 360.0;
    else if (diff < -180.0)
        diff += 360.0;
    // With a mean bearing of 0, a is 90. Direction 45 leaves diff at 45 and picks starboard;
    // Direction 300 gives -210, wrapped to 150, and picks port.
    const bool toStarboard = diff >= -90.0 && diff <= 90.0;
    Tvl::Planning::PlannedLine line = makeLine(
        toStarboard ? settings.StbdSystemID : settings.PortSystemID, toStarboard ? Starboard : Port,
        settings.OverlapPercentage, true, settings.MaxVertexCount);
    if (line.hasGeometry() && settings.AddRunInOut) {
        line.geometry().extend(false, settings.RunInOutLength, true);
        line.geometry().extend(true, settings.RunInOutLength, true);
    }
    return line;
}
