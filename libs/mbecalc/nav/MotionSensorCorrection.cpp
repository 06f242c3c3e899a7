#include "mbecalc/nav/MotionSensorCorrection.h"

#include "math/ScalarMath.h"
#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/NavUncertaintyDefaults.h"
#include "surveyconfig/systems/SystemMotion.h"

#include <algorithm>
#include <cmath>

namespace Tvl::MbeCalc {

MotionSensorCorrection::MotionSensorCorrection(const SurveyConfig::SystemMotion &system)
    : m_pitchCMinusO(system.getPitchCMinusO())
    , m_rollCMinusO(system.getRollCMinusO())
    , m_headingCMinusO(system.getHeadingCMinusO())
    , m_heaveCMinusO(system.getHeaveCMinusO())
    , m_pitchSign(system.hasPitchUnitScale() ? 1.0 : -1.0)
    , m_rollSign(system.hasRollUnitScale() ? 1.0 : -1.0)
    , m_heaveSign(system.hasHeaveUnitScale() ? 1.0 : -1.0)
    , m_latency(system.getLatency())
    , m_misalignment(system.getMisAlignment())
{ }

void MotionSensorCorrection::rotateTilt(double &pitch, double &roll, double misalignment)
{
    // The sensor's down axis seen in the vehicle frame; the closed form
    // asin((cos p sin r - sin p' sin a) / (cos p' cos a)) for the roll
    // reduces to this without the division by cos a, so a quarter turn of
    // misalignment stays defined.
    const double a = -misalignment * Math::DegToRad;
    const double p = pitch * Math::DegToRad;
    const double r = roll * Math::DegToRad;
    const double sinPitch = std::clamp(
        std::sin(p) * std::cos(a) + std::sin(r) * std::sin(a) * std::cos(p), -1.0, 1.0);
    const double newPitch = std::asin(sinPitch);
    const double across = std::cos(a) * std::cos(p) * std::sin(r) - std::sin(a) * std::sin(p);
    const double cosPitch = std::cos(newPitch);
    const double sinRoll = cosPitch == 0.0 ? 0.0 : std::clamp(across / cosPitch, -1.0, 1.0);
    pitch = newPitch * Math::RadToDeg;
    roll = std::asin(sinRoll) * Math::RadToDeg;
}

void MotionSensorCorrection::correctAttitude(
    AttitudeRecord &record, double unitScale, const NavUncertaintyDefaults &defaults) const
{
    record.pitch = (record.pitch + m_pitchCMinusO) * m_pitchSign;
    record.roll = (record.roll + m_rollCMinusO) * m_rollSign;
    record.heave = (record.heave + m_heaveCMinusO) * m_heaveSign * unitScale;
    record.heaveError = float(record.heaveError * unitScale);
    record.time -= m_latency;
    if (m_misalignment != 0.0)
        rotateTilt(record.pitch, record.roll, m_misalignment);

    const bool sensorErrors = record.pitchError != 0.0f || record.rollError != 0.0f
        || record.headingError != 0.0f || record.heaveError != 0.0f;
    if (!(defaults.attitudeUsesSensorErrors && sensorErrors)) {
        record.pitchError = float(defaults.pitchError);
        record.rollError = float(defaults.rollError);
        record.heaveError = float(
            std::max(std::fabs(record.heave) * defaults.heavePercent / 100.0, defaults.heaveError));
    }
}

void MotionSensorCorrection::correctHeading(
    AttitudeRecord &record, double convergence, const NavUncertaintyDefaults &defaults) const
{
    record.time -= m_latency;
    record.heading = Math::normalizeAngle360(record.heading + m_headingCMinusO - convergence);
    if (!(defaults.headingUsesSensorErrors && record.headingError != 0.0f))
        record.headingError = float(defaults.headingError);
}

} // namespace Tvl::MbeCalc
