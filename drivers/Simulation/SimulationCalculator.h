#pragma once

#include "math/Point3D.h"

// The simulated vessel: it turns at its rate, continuously or back and forth
// inside a heading sector, and sails at its speed along the heading on the
// WGS84 ellipsoid. No noise, no inertia.
class SimulationCalculator
{
public:
    virtual ~SimulationCalculator();

    // Advances to t, seconds on a counter that never steps, and gives the new
    // position (x longitude, y latitude, z height).
    Tvl::Math::Point3D step(double t);

    // The turn rate back towards the planned line for a signed cross-track
    // offset (positive to starboard) and the line's bearing; gain in percent.
    double autopilotTurnRate(int gainPercent, double offset, double lineBearing) const;

    bool reset = false;
    double longitude = 0.0;
    double latitude = 0.0;
    double height = 0.0;
    double lastStepTime = 0.0;
    double sectorCentre = 0.0;
    double heading = 0.0;
    double turnRate = 0.0;
    // 0 turns continuously.
    double sectorWidth = 0.0;
    bool turningBack = false;
    double speed = 0.0; // m/s

private:
    void turn(double dt);
};
