#pragma once

#include <QVariantMap>

// The simulated vessel and its sensors as a device is set up. Stored, "SOG"
// is in knots; between the worker and the online widget it carries m/s.
class SimulationSettings
{
public:
    static constexpr double metresPerSecondPerKnot = 0.5144444444444445;

    // Resets first; a map without "X" gives the defaults.
    void fromMap(const QVariantMap &map);
    // All 30 keys.
    QVariantMap toMap() const;
    bool operator==(const SimulationSettings &other) const;
    bool operator!=(const SimulationSettings &other) const { return !(*this == other); }

    // A rate of 0, below 0 or no number gives one step a second.
    static int outputIntervalMs(double updateRate);

    double x = 5.006439;
    double y = 52.354819;
    double z = 40.0;
    bool moveToInitialPos = true;
    double posHorError = 0.01;
    double posVerError = 0.02;
    int gpsQi = 4;
    double sog = 2.0;
    double hdg = 45.0;
    double turnRate = 0.0;
    bool useHeadingSector = false;
    double headingSector = 45.0;
    double pitch = 0.0;
    double roll = 0.0;
    double heave = 0.0;
    double depth = 10.0;
    double soundVelocity = 1500.0;
    double headingError = 0.2;
    double pitchError = 0.02;
    double rollError = 0.02;
    double heaveError = 0.05;
    int mbeBeamCount = 256;
    double sweepWidth = 50.0;
    double mbeIntensity = 1000.0;
    int mbeQuality = 1;
    bool mbeUseLineSequenceNumber = true;
    bool useAutoSteering = false;
    int autoSteeringGain = 50;
    bool showSteeringControls = false;
    double updateRate = 25.0;
};
