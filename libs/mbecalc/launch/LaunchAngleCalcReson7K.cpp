#include "mbecalc/launch/LaunchAngleCalcReson7K.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"
#include "mbecalc/launch/LeverArms.h"
#include "mbecalc/ping/BeamEntry.h"
#include "surveyconfig/TransducerSetup.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {
constexpr double TravelTimeTolerance = 0.001;
} // namespace

LaunchAngleCalcReson7K::LaunchAngleCalcReson7K(const SurveyConfig::Vehicle &vehicle,
    const SurveyConfig::TransducerSetup &transducerSetup, double unitScale)
{
    LaunchAngleCalcReson7K::setup(vehicle, transducerSetup, unitScale);
}

void LaunchAngleCalcReson7K::setup(const SurveyConfig::Vehicle &vehicle,
    const SurveyConfig::TransducerSetup &transducerSetup, double unitScale)
{
    const SurveyConfig::sMountingAngles &tx = transducerSetup.getTxMounting();
    const SurveyConfig::sMountingAngles &rx = transducerSetup.getRxMounting();

    m_unitScale = unitScale;
    m_rxRollMounting = rx.roll;
    m_sectorGeometry = transducerSetup.getRotateSeparately();
    m_combined
        = !m_sectorGeometry && transducerSetup.getConfiguration() == SurveyConfig::CombinedTxRx;
    m_receiverReversed = !m_combined && transducerSetup.isRxHeadingReversed();

    m_mountingMatrix.setAngles(tx.pitch, m_receiverReversed ? -rx.roll : rx.roll, tx.heading, 0);

    const Math::Point3D t = offsetLocation(vehicle, transducerSetup.getTxOffsetId());
    const Math::Point3D r = offsetLocation(vehicle, transducerSetup.getRxOffsetId());
    // Offset locations are forward (x), starboard (y), down (z).
    m_leverArmDifference = { t.y - r.y, t.x - r.x, -(t.z - r.z) };
}

void LaunchAngleCalcReson7K::computeBeam(
    double soundVelocity, BeamEntry &beam, bool pitchCompensated, bool rollCompensated)
{
    // Pitch and heading at transmit, roll at receive.
    m_attitudeMatrix.setAngles(pitchCompensated ? 0.0 : beam.txPitch,
        rollCompensated ? 0.0 : beam.rxRoll, beam.txHeading, 0);
    m_beamMatrix.setAngles(
        beam.tiltAngle, m_receiverReversed ? -beam.beamAngle : beam.beamAngle, 0.0, 1);

    // A beam without travel time still gets its direction.
    const double r = beam.oneWayTravelTime != 0.0 ? beam.oneWayTravelTime * soundVelocity : 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = r;
    m_beamMatrix.rotate(x, y, z);
    m_mountingMatrix.rotate(x, y, z);
    beam.portSide = y < 0.0 ? 1 : 0;
    m_attitudeMatrix.rotateToEnu(x, y, z);
    beam.azimuth = static_cast<float>(Math::vectorBearingDeg(x, y));
    beam.launchAngle = static_cast<float>(std::atan2(Math::hypot2D(x, y), -z) * Math::RadToDeg);

    correctTravelTime(soundVelocity, beam);
}

// The sound travels out from the transmitter and back to the receiver: find
// the out path o whose return leg closes the total path 2R.
void LaunchAngleCalcReson7K::correctTravelTime(double soundVelocity, BeamEntry &beam) const
{
    beam.travelTimeCorrection = 0.0f;
    if (m_combined)
        return;
    const double range = beam.oneWayTravelTime * soundVelocity;
    const double s = m_leverArmDifference[0];
    const double f = m_leverArmDifference[1];
    const double u = m_leverArmDifference[2];
    // Also stops for a range that is not a number.
    if (!(std::sqrt(s * s + f * f + u * u) < range))
        return;

    const double alpha = (beam.beamAngle + m_rxRollMounting) * Math::DegToRad;
    const double dz = (beam.txPosition.z - beam.rxPosition.z) / m_unitScale;
    const double across = s * std::sin(alpha) - dz * std::cos(alpha);
    const double l = Math::sqr(s * std::cos(alpha) + dz * std::sin(alpha));

    double m = 0.0;
    double o = range;
    for (int i = 0; i < MaxTravelTimeIterations; ++i) {
        o -= m / 2.0;
        m = std::sqrt(o * o + f * f) + std::sqrt(Math::sqr(o - across) + l) - 2.0 * range;
        if (std::fabs(m) <= TravelTimeTolerance) {
            beam.travelTimeCorrection
                = static_cast<float>(o / soundVelocity - beam.oneWayTravelTime);
            return;
        }
    }
    // No convergence (non-finite positions, for one): leave the travel time.
}

bool LaunchAngleCalcReson7K::correctForReceiver(BeamEntry &beam)
{
    if (m_combined)
        return false;
    double x = beam.rxPosition.x - beam.txPosition.x;
    double y = beam.rxPosition.y - beam.txPosition.y;
    double z = beam.rxPosition.z - beam.txPosition.z;
    const Math::RotationMatrix3 attitude(beam.txPitch, beam.txRoll, beam.txHeading, 0);
    attitude.rotateFromEnu(x, y, z);
    // In the vessel frame only the across and vertical separation move the
    // footprint.
    x = 0.0;
    attitude.rotateToEnu(x, y, z);
    beam.offsetE = static_cast<float>(beam.offsetE + x);
    beam.offsetN = static_cast<float>(beam.offsetN + y);
    beam.offsetU = static_cast<float>(beam.offsetU + z);
    return true;
}

} // namespace Tvl::MbeCalc
