#pragma once

namespace Tvl::SurveyConfig {
class SystemMotion;
}

namespace Tvl::MbeCalc {

struct AttitudeRecord;
struct NavUncertaintyDefaults;

// Turns a motion or heading sensor's readings into the vehicle's attitude:
// the sensor's C-O corrections, sign conventions, latency and mounting
// misalignment, and the a-priori errors where the sensor gives none.
class MotionSensorCorrection
{
public:
    MotionSensorCorrection() = default;
    explicit MotionSensorCorrection(const SurveyConfig::SystemMotion &system);

    // Pitch, roll, heave and their errors; heave (metres) becomes
    // unitScale × heave.
    void correctAttitude(
        AttitudeRecord &record, double unitScale, const NavUncertaintyDefaults &defaults) const;
    // Heading and its error; the grid convergence (degrees) turns the true
    // heading into a grid heading.
    void correctHeading(
        AttitudeRecord &record, double convergence, const NavUncertaintyDefaults &defaults) const;

    // Pitch and roll (degrees) of a sensor turned by misalignment degrees
    // about the vertical, as seen by the vehicle.
    static void rotateTilt(double &pitch, double &roll, double misalignment);

private:
    double m_pitchCMinusO = 0.0;
    double m_rollCMinusO = 0.0;
    double m_headingCMinusO = 0.0;
    double m_heaveCMinusO = 0.0;
    double m_pitchSign = 1.0;
    double m_rollSign = 1.0;
    double m_heaveSign = 1.0;
    double m_latency = 0.0;
    double m_misalignment = 0.0;
};

} // namespace Tvl::MbeCalc
