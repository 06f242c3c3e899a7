#pragma once

#include <array>
#include <cstdint>

namespace Tvl::MbeCalc {

// What the uncertainty of a sounding needs to know about the sensors behind
// one sounding system. Variances are kept squared and angles in radians, so
// that the per-beam computation only multiplies and adds. Lengths are metres.
struct SystemTpuParameters
{
    std::int32_t vehicleId = 0;
    std::int32_t positionSystemId = 0;
    std::int32_t headingSystemId = 0;
    std::int32_t pitchRollSystemId = 0;
    bool heightFromPositioning = true;
    // Whether the sensor's own reported errors replace the a-priori values.
    bool positionSensorErrors = true;
    bool headingSensorErrors = true;
    bool pitchRollSensorErrors = true;
    bool systemSensorErrors = true;
    double beamWidthAcross = 0.0;
    double beamWidthAlong = 0.0;
    double phaseResolution = 0.0;
    double rangeResolution = 0.0;
    double svpAccuracy2 = 0.0;
    double ssvAccuracy2 = 0.0;
    // Seconds.
    double pulseWidth = 0.0;
    double rollAccuracy2 = 0.0;
    double rollOffsetAccuracy2 = 0.0;
    double pitchAccuracy2 = 0.0;
    double pitchOffsetAccuracy2 = 0.0;
    double headingAccuracy2 = 0.0;
    double headingOffsetAccuracy2 = 0.0;
    double positionXYAccuracy2 = 0.0;
    double reserved = 0.0;
    double positionZAccuracy2 = 0.0;
    double heaveAccuracy2 = 0.0;
    double heavePercentage2 = 0.0;
    double locationAccuracy2 = 0.0;
    // Transducer minus positioning antenna: forward, starboard, down.
    std::array<double, 3> leverArm {};
    // Pitch, roll, heading of the first head.
    std::array<double, 3> mountingAngles {};
};

} // namespace Tvl::MbeCalc
