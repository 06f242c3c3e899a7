/*
 * Derives the grid scale factor and convergence from two points that one system gives in degrees
 * and another on the grid. groupValues picks the points of one group or turns the group down,
 * compute goes through the groups, and apply stores the outcome in the transform and words the log
 * line.
 */
#include "processing/ConvergenceScaleFactor.h"

#include "math/Ellipsoid.h"
#include "math/GeoTransformDummy.h"

#include <cmath>

namespace Tvl::MbeProc {

namespace {

// Semi-major axis in metres and inverse flattening of the WGS 84 ellipsoid.
constexpr double wgs84A = 6378137.0;
constexpr double wgs84InvF = 298.257223563;
// All four positions of a group must have at least this mode.
constexpr qint32 minimumMode = 3;

using Position = ConvergenceScaleFactor::Position;

// The first on ties; null for no positions.
const Position *nearestInTime(const std::vector<Position> &positions, double time)
{
    const Position *best = nullptr;
    for (const Position &p : positions) {
        if (!best || std::fabs(p.time - time) < std::fabs(best->time - time))
            best = &p;
    }
    return best;
}

bool samePoint(const Position &a, const Position &b)
{
    return a.x == b.x && a.y == b.y;
}

bool groupValues(const ConvergenceScaleFactor::Group &group, double &scale, double &convergence)
{
    // Two grid ends, or two geographic ones, say nothing about the projection.
    if (group.first.geographic == group.last.geographic)
        return false;
    const std::vector<Position> &s1 = group.first.positions;
    if (s1.size() < 2)
        return false;
    // The outermost positions are passed over: of five, indexes 1 and 3 are taken. With three,
    // both are index 1, and the samePoint test turns the group down.
    const Position &p1 = s1[1];
    const Position &p2 = s1[s1.size() - 2];
    const Position *q1 = nearestInTime(group.last.positions, p1.time);
    const Position *q2 = nearestInTime(group.last.positions, p2.time);
    if (!q1 || !q2)
        return false;
    // Two coinciding points give neither a distance nor a direction to compare.
    if (p1.mode < minimumMode || p2.mode < minimumMode || q1->mode < minimumMode
        || q2->mode < minimumMode || samePoint(p1, p2) || samePoint(*q1, *q2))
        return false;
    // Exactly one system is geographic at this point, so g1 and g2 hold degrees and m1 and m2 grid
    // coordinates, whichever system came first.
    const bool firstGeographic = group.first.geographic;
    const Position &g1 = firstGeographic ? p1 : *q1;
    const Position &g2 = firstGeographic ? p2 : *q2;
    const Position &m1 = firstGeographic ? *q1 : p1;
    const Position &m2 = firstGeographic ? *q2 : p2;
    // Geographic points go in as latitude, longitude, but grid points as easting, northing. All
    // are doubles, so the compiler would not notice a swap.
    Math::gridScaleFactor(
        g1.y, g1.x, m1.x, m1.y, g2.y, g2.x, m2.x, m2.y, scale, convergence, wgs84A, wgs84InvF);
    return true;
}

} // namespace

bool ConvergenceScaleFactor::compute(
    const std::vector<Group> &groups, double &scale, double &convergence)
{
    scale = 1.0;
    convergence = 0.0;
    bool result = false;
    for (const Group &group : groups) {
        // Separate locals keep a refused group from disturbing the values of an earlier one.
        double s = 1.0, c = 0.0;
        if (groupValues(group, s, c)) {
            scale = s;
            convergence = c;
            result = true;
        }
    }
    return result;
}

bool ConvergenceScaleFactor::apply(const std::vector<Group> &groups,
    Math::GeoTransformDummy &transform, QString &logLine, bool &isError)
{
    double scale = 1.0, convergence = 0.0;
    const bool result = compute(groups, scale, convergence);
    // Done on failure too, so the transform then gets scale 1 and convergence 0 rather than
    // keeping earlier values.
    transform.setScaleAndConvergence(scale, convergence);
    isError = !result;
    if (result) {
        logLine = QStringLiteral("Grid Scale Factor = ")
            + QString::number(transform.scaleFactor(nullptr), 'f', 6)
            + QStringLiteral(" Grid Convergence = ")
            + QString::number(transform.gridConvergence(nullptr, true), 'f', 3);
    } else {
        logLine = QStringLiteral("Unable to calculate Grid Scale Factor and Convergence");
    }
    return result;
}

} // namespace Tvl::MbeProc
