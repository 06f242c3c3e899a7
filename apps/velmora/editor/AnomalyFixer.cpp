/*
 * Gives the positions of an anomaly new plan coordinates and heights. interpolate() bridges an
 * anomaly with neighbours on both sides, and extrapolate() continues from one side using the
 * motion of nearby positions. Both do their checks first, so a false result means no position was
 * changed. They set m_convergence before any call to headingAt(), which subtracts it. Corrections
 * go into the shifts dx, dy and dz, so the measured coordinates stay as they are.
 */
#include "editor/AnomalyFixer.h"

#include "data/traject/Trajectory.h"
#include "geodesy/GeoTransform.h"
#include "math/Bearings.h"
#include "math/Point3D.h"
#include "math/ScalarMath.h"
#include "traject/Anomaly.h"
#include "traject/VTideCalculator.h"

#include <algorithm>
#include <cmath>

using Tvl::Traject::Anomaly;
using Tvl::Traject::Position;

namespace {

constexpr quint32 FlagPlanInterpolated = Position::FlagEdited;
constexpr quint32 FlagHeightModified = Position::FlagEditedOther;
// Seconds of track on one side of the anomaly that are looked at for speed and direction.
constexpr double ReferenceWindow = 1.5;

// Height is set to zero so that distances are measured in the plane only.
Tvl::Math::Point3D corrected(const Position &p)
{
    return Tvl::Math::Point3D(p.x + p.dx, p.y + p.dy, 0.0);
}

} // namespace

AnomalyFixer::AnomalyFixer(Tvl::Traject::Trajectory &trajectory)
    : m_trajectory(trajectory)
{
}

double AnomalyFixer::convergenceAt(uint64_t index) const
{
    // Forward-converted headings already had the convergence taken off.
    if (m_trajectory.coordinateState == 1)
        return 0.0;
    Tvl::GDALWrapper::GeoTransform transform(Tvl::Math::CRSDef::wgs84(), m_trajectory.crs, 1);
    const Tvl::Math::Point3D point = corrected(m_trajectory.positions[index]);
    return transform.gridConvergence(&point, true);
}

// Finds the first motion at or after the time, which needs motions sorted by time, and
// interpolates between it and the one before. A time not after the first motion or beyond the last
// has no such pair and gives the fallback or NoHeading.
double AnomalyFixer::headingAt(double time, bool fallBack, double fallback) const
{
    const auto &motions = m_trajectory.motions;
    const auto after = std::find_if(motions.begin(), motions.end(),
        [time](const Tvl::Traject::Motion &m) { return m.time >= time; });
    if (after == motions.begin() || after == motions.end())
        return fallBack ? fallback : NoHeading;
    const auto before = after - 1;
    const double heading = Tvl::Math::interpolateAngle(
        before->time, after->time, before->heading, after->heading, time);
    return Tvl::Math::normalizeAngle360(heading - m_convergence);
}

// False does not mean that nothing was found: unless both neighbours share one time, begin, end
// and mean then all hold the mean speed across the gap. Separate speeds need room on both sides;
// with 20 positions that is a firstIndex of at least 6 and a lastIndex of at most 14.
bool AnomalyFixer::gapSpeeds(
    const Anomaly &anomaly, double &begin, double &end, double &mean) const
{
    const auto &pos = m_trajectory.positions;
    const Position &a = pos[anomaly.firstIndex - 1];
    const Position &b = pos[anomaly.lastIndex + 1];
    const double span = b.time - a.time;
    // Two positions of one time give no speed: no fix rather than a division by zero.
    if (span == 0.0)
        return false;
    mean = std::fabs(corrected(a).distanceTo(corrected(b)) / span);
    begin = end = mean;
    if (anomaly.firstIndex <= 5 || anomaly.lastIndex + 5 >= pos.size())
        return false;
    const Position &beforeA = pos[anomaly.firstIndex - 2];
    const Position &afterB = pos[anomaly.lastIndex + 2];
    if (a.time == beforeA.time || afterB.time == b.time)
        return false;
    begin = std::fabs(corrected(beforeA).distanceTo(corrected(a)) / (a.time - beforeA.time));
    end = std::fabs(corrected(b).distanceTo(corrected(afterB)) / (afterB.time - b.time));
    return true;
}

double AnomalyFixer::speedAt(
    double time, uint64_t first, uint64_t last, double begin, double end) const
{
    const auto &pos = m_trajectory.positions;
    return Tvl::Math::interpolateUnclamped(
        pos[first - 1].time, pos[last + 1].time, begin, end, time);
}

// Walks the gap once without changing anything, from the position before it to the one after it,
// and spreads the miss evenly over the steps. One missing heading makes the whole correction fail.
bool AnomalyFixer::closureCorrection(
    uint64_t first, uint64_t last, double begin, double end, double &cx, double &cy) const
{
    cx = 0.0;
    cy = 0.0;
    const auto &pos = m_trajectory.positions;
    Tvl::Math::Point3D at = corrected(pos[first - 1]);
    for (uint64_t i = first - 1; i <= last; ++i) {
        const double heading = headingAt(pos[i].time, false, 0.0);
        if (heading == NoHeading)
            return false;
        const double length = (pos[i + 1].time - pos[i].time) * speedAt(pos[i].time, first, last, begin, end);
        Tvl::Math::polarOffset(at.x, at.y, length, heading, at.x, at.y);
    }
    // For indices 10 to 12 the walk runs from 9 to 13 in 4 steps; a miss of 2 in x then gives cx
    // 0.5.
    const double steps = double(last - first + 2);
    const Tvl::Math::Point3D b = corrected(pos[last + 1]);
    cx = (b.x - at.x) / steps;
    cy = (b.y - at.y) / steps;
    return true;
}

// Sets the shift rather than adding to it: x 100 moved to 103 gets dx 3, whatever dx was before.
void AnomalyFixer::moveTo(Position &position, double x, double y) const
{
    position.dx = x - position.x;
    position.dy = y - position.y;
    position.flags |= FlagPlanInterpolated;
}

void AnomalyFixer::fixHeight(Position &position)
{
    if (position.flags & Tvl::Traject::VTideCalculator::FlagVirtualTide) {
        position.flags |= FlagHeightModified;
        const float fromSensors = position.extra3 + position.extra1 + position.extra2;
        position.dz = fromSensors - position.z;
    } else {
        position.dz = 0.0f;
    }
}

bool AnomalyFixer::interpolate(const Anomaly &anomaly, const FixOptions &options)
{
    auto &pos = m_trajectory.positions;
    const uint64_t first = anomaly.firstIndex;
    const uint64_t last = anomaly.lastIndex;
    // Both neighbours must exist, since the code below reads first - 1 and last + 1.
    if (first == 0 || last + 1 >= pos.size())
        return false;
    if (options.useHeading && m_trajectory.motions.empty())
        return false;
    m_convergence = options.useHeading ? convergenceAt(first) : 0.0;
    const Tvl::Math::Point3D a = corrected(pos[first - 1]);
    const Tvl::Math::Point3D b = corrected(pos[last + 1]);
    m_direction = Tvl::Math::vectorBearingDeg(b.x - a.x, b.y - a.y);

    double begin = 0.0;
    double end = 0.0;
    double mean = 0.0;
    const bool realSpeeds = gapSpeeds(anomaly, begin, end, mean);
    if (options.horizontalFix && pos[last + 1].time == pos[first - 1].time)
        return false;
    double cx = 0.0;
    double cy = 0.0;
    if (options.horizontalFix && options.useHeading && !closureCorrection(first, last, begin, end, cx, cy)) {
        cx = 0.0;
        cy = 0.0;
    }

    double x = a.x;
    double y = a.y;
    for (uint64_t i = first; i <= last; ++i) {
        Position &p = pos[i];
        if (options.horizontalFix) {
            const double previousTime = pos[i - 1].time;
            const double heading
                = options.useHeading ? headingAt(previousTime, true, m_direction) : m_direction;
            // On a straight line the mean speed places each point by its time: from x 0 at 0 s to
            // x 10 at 10 s, a position at 4 s lands at x 4.
            const double speed = realSpeeds && options.useHeading
                ? speedAt(previousTime, first, last, begin, end)
                : mean;
            Tvl::Math::polarOffset(x, y, (p.time - previousTime) * speed, heading, x, y);
            // Adds up one share per position; the last share belongs to the step to the neighbour
            // after the gap, which is not moved.
            x += cx;
            y += cy;
            moveTo(p, x, y);
        }
        if (options.verticalFix)
            fixHeight(p);
        p.flags |= Position::FlagAccepted;
    }
    return true;
}

bool AnomalyFixer::referenceMotion(
    const Anomaly &anomaly, bool before, double &speed, double &direction) const
{
    const auto &pos = m_trajectory.positions;
    const uint64_t lastIndex = pos.size() - 1;
    uint64_t i = 0;
    uint64_t j = 0;
    const auto accepted = [&pos](uint64_t k) { return (pos[k].flags & Position::FlagAccepted) != 0; };
    if (before) {
        if (anomaly.firstIndex == 0)
            return false;
        j = anomaly.firstIndex - 1;
        i = j;
        while (i > 0 && accepted(i) && pos[i].time >= pos[j].time - ReferenceWindow)
            --i;
    } else {
        i = anomaly.lastIndex + 1;
        if (i > lastIndex)
            return false;
        j = i;
        while (j < lastIndex && accepted(j) && pos[j].time <= pos[i].time + ReferenceWindow)
            ++j;
    }
    if (i == j || pos[j].time == pos[i].time)
        return false;
    const Tvl::Math::Point3D from = corrected(pos[i]);
    const Tvl::Math::Point3D to = corrected(pos[j]);
    direction = from.bearingTo(to);
    speed = std::fabs(from.distanceTo(to) / (pos[j].time - pos[i].time));
    return true;
}

bool AnomalyFixer::extrapolate(const Anomaly &anomaly, const FixOptions &options)
{
    if (!options.allowExtrapolation)
        return false;
    if (options.useHeading && m_trajectory.motions.empty())
        return false;
    auto &pos = m_trajectory.positions;
    const uint64_t first = anomaly.firstIndex;
    const uint64_t last = anomaly.lastIndex;
    // An anomaly that reaches a section end is continued from the positions before it; any other
    // is worked backwards from those after it.
    const bool forward = (pos[last].flags & Position::FlagSectionEnd) != 0;
    double speed = 0.0;
    double direction = 0.0;
    if (!referenceMotion(anomaly, forward, speed, direction))
        return false;
    m_convergence = options.useHeading ? convergenceAt(first) : 0.0;

    // referenceMotion() has already failed if this neighbour does not exist, so the index stays in
    // range.
    const Tvl::Math::Point3D start = corrected(pos[forward ? first - 1 : last + 1]);
    double x = start.x;
    double y = start.y;
    // Counting up and deriving k avoids an unsigned index running below zero when first is 0.
    for (uint64_t step = 0; step <= last - first; ++step) {
        const uint64_t k = forward ? first + step : last - step;
        const uint64_t n = forward ? k - 1 : k + 1;
        Position &p = pos[k];
        if (options.horizontalFix) {
            double heading = options.useHeading ? headingAt(p.time, true, direction) : direction;
            // The reference direction and the headings point forward in time, so going backwards
            // turns them around.
            if (!forward)
                heading += 180.0;
            Tvl::Math::polarOffset(x, y, std::fabs(p.time - pos[n].time) * speed, heading, x, y);
            moveTo(p, x, y);
        }
        if (options.verticalFix)
            fixHeight(p);
        p.flags |= Position::FlagAccepted;
    }
    return true;
}
