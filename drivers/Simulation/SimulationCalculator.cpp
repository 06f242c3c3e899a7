/*
 * Moves a vessel along its heading in steps of time. step() takes the time since the last call,
 * lets turn() change the heading, then shifts latitude and longitude along the new heading.
 * autopilotTurnRate() reads the heading but changes nothing, so its result acts once a caller
 * stores it in turnRate.
 */
#include "drivers/Simulation/SimulationCalculator.h"

#include "math/Ellipsoid.h"
#include "math/Intersections.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double wgs84SemiMajor = 6378137.0;
constexpr double wgs84InverseFlattening = 298.257223563;
constexpr double maximumAutopilotRate = 25.0;
constexpr double headingTowardsLine = 45.0;

double wrapHeading(double heading)
{
    double wrapped = std::fmod(heading, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    // A tiny negative value wraps to 360 itself.
    return wrapped >= 360.0 ? std::nextafter(360.0, 0.0) : wrapped;
}

} // namespace

SimulationCalculator::~SimulationCalculator() = default;

void SimulationCalculator::turn(double dt)
{
    if (sectorWidth == 0.0) {
        heading += turnRate * dt;
        return;
    }
    const double rate = turningBack ? -turnRate : turnRate;
    const double candidate = heading + rate * dt;
    const double low = sectorCentre - 0.5 * sectorWidth;
    const double high = sectorCentre + 0.5 * sectorWidth;
    // With centre 90 and width 40 the edges are 70 and 110: a step from 109 to 114 stops at 110,
    // and the next one runs back. An edge may lie below 0 or above 360 here; step() wraps the
    // heading afterwards.
    if (Tvl::Math::isAngleBetween(candidate, low, high)) {
        heading = candidate;
    } else if (turningBack) {
        heading = low;
        turningBack = false;
    } else {
        heading = high;
        turningBack = true;
    }
}

Tvl::Math::Point3D SimulationCalculator::step(double t)
{
    double dt = t - lastStepTime;
    // No time counts for the first step after a reset, so an old lastStepTime cannot make the
    // vessel jump.
    if (reset) {
        dt = 0.0;
        reset = false;
    }
    turn(dt);
    heading = wrapHeading(heading);

    const Tvl::Math::Point3D move
        = Tvl::Math::Point3D::polarPoint(Tvl::Math::Point3D(), dt * speed, heading);
    if (move.x != 0.0 || move.y != 0.0) {
        double meridian = 0.0;
        double primeVertical = 0.0;
        Tvl::Math::radiiOfCurvature(
            latitude, meridian, primeVertical, wgs84SemiMajor, wgs84InverseFlattening);
        double dLat = 0.0;
        double dLon = 0.0;
        Tvl::Math::metresToDegrees(latitude, move.x, move.y, dLat, dLon, meridian, primeVertical, 0.0);
        latitude += dLat;
        longitude += dLon;
    }
    lastStepTime = t;
    return { longitude, latitude, height };
}

double SimulationCalculator::autopilotTurnRate(int gainPercent, double offset, double lineBearing) const
{
    // Gain 50 and offset -10 give 10 deg/s; offset -30 would give 30 and is held at 25.
    double rate = std::min(maximumAutopilotRate, std::fabs(gainPercent / 100.0 * 2.0 * offset));
    if (offset > 0.0)
        rate = -rate;
    const double difference = Tvl::Math::angleDifference(heading, lineBearing);
    if ((difference > headingTowardsLine && offset < 0.0)
        || (difference < -headingTowardsLine && offset > 0.0))
        return 0.0;
    return rate;
}
