#include "mbecalc/launch/LaunchAngleCalcTvl.h"

#include "math/Bearings.h"
#include "math/Matrix3Ops.h"
#include "math/ScalarMath.h"
#include "mbecalc/ping/BeamEntry.h"
#include "surveyconfig/TransducerSetup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::MbeCalc {

namespace {

constexpr double PathTolerance = 0.001;
// Rounding below which a negative discriminant counts as 0.
constexpr double DiscriminantTolerance = 4.440892098500626e-16;
// Nudges the path off the turning point after a step outside asin's range.
constexpr double PathNudge = 1.1920928955078125e-7;

} // namespace

LaunchAngleCalcTvl::LaunchAngleCalcTvl(const SurveyConfig::Vehicle &vehicle,
    const SurveyConfig::TransducerSetup &transducerSetup, double unitScale)
{
    LaunchAngleCalcTvl::setup(vehicle, transducerSetup, unitScale);
}

void LaunchAngleCalcTvl::setup(const SurveyConfig::Vehicle &,
    const SurveyConfig::TransducerSetup &transducerSetup, double unitScale)
{
    const SurveyConfig::sMountingAngles &tx = transducerSetup.getTxMounting();
    const SurveyConfig::sMountingAngles &rx = transducerSetup.getRxMounting();
    m_unitScale = unitScale;
    m_rxMounting.fromAngles(rx.roll, rx.pitch, rx.heading, 0, false);
    m_txMounting.fromAngles(tx.roll, tx.pitch, tx.heading, 0, false);
    m_iterations = 0;
}

void LaunchAngleCalcTvl::computeBeam(
    double soundVelocity, BeamEntry &beam, bool pitchCompensated, bool rollCompensated)
{
    if (beam.oneWayTravelTime == 0.0) {
        beam.flags = static_cast<std::uint16_t>(beam.flags & ~BeamEntry::Unsolved);
        return;
    }

    m_rxAttitudeMatrix.fromAngles(rollCompensated ? 0.0 : beam.rxRoll,
        pitchCompensated ? 0.0 : beam.rxPitch, beam.rxHeading, 0, false);
    m_txAttitudeMatrix.fromAngles(rollCompensated ? 0.0 : beam.txRoll,
        pitchCompensated ? 0.0 : beam.txPitch, beam.txHeading, 0, false);
    Math::multiply3x3(m_rx.data(), m_rxAttitudeMatrix.data(), m_rxMounting.data());
    Math::multiply3x3(m_tx.data(), m_txAttitudeMatrix.data(), m_txMounting.data());
    Math::transposed3x3(m_q.data(), m_tx.data());
    Math::postMultiply3x3(m_q.data(), m_rx.data());

    if (!solve(soundVelocity, beam))
        directionFromReceiver(beam);
    beam.portSide = Math::normalizeAngle180(beam.azimuth - beam.txHeading) < 0.0 ? 1 : 0;
}

bool LaunchAngleCalcTvl::solve(double soundVelocity, BeamEntry &beam)
{
    const Math::RotMatrix &q = m_q;
    const double range = soundVelocity * beam.oneWayTravelTime;
    const double beamAngle = beam.beamAngle * Math::DegToRad;
    const double tilt = beam.tiltAngle * Math::DegToRad;
    const double sigma = std::sin(-beamAngle);
    const double kappa = std::cos(-beamAngle);
    const double sinTilt = std::sin(tilt);
    const double cosTilt = std::cos(tilt);

    // Receiver minus transmitter in metres, then in the transmitter's frame.
    double dx = (beam.rxPosition.x - beam.txPosition.x) / m_unitScale;
    double dy = (beam.rxPosition.y - beam.txPosition.y) / m_unitScale;
    double dz = (beam.rxPosition.z - beam.txPosition.z) / m_unitScale;
    Math::RotMatrix txInverse(m_tx);
    Math::transpose3x3(txInverse.data());
    txInverse.rotateXyz(dx, dy, dz);

    double a = range; // the transmit path
    double e = std::numeric_limits<double>::max();
    double theta = 0.0;
    int i = 0;
    for (; i < MaxIterations; ++i) {
        const double u = 2.0 * range - a; // the receive path
        const double o = kappa * u;
        const double bigA = -o * q.at(1, 1);
        const double bigB = o * q.at(1, 2);
        const double bigC = dy - sinTilt * a + sigma * u * q.at(1, 0);
        double d = bigA * bigA + bigB * bigB - bigC * bigC;
        if (d < 0.0) {
            if (d > -DiscriminantTolerance)
                d = 0.0;
            else
                break;
        }
        double psi = 0.0;
        if (bigC + bigB != 0.0) {
            double x = (bigA + std::sqrt(d)) / (bigC + bigB);
            if (std::fabs(x) > 1.0)
                x = (bigA - std::sqrt(d)) / (bigC + bigB);
            psi = 2.0 * std::atan(x);
        }
        const double l = cosTilt * a;
        if (l == 0.0)
            break;
        const double bigI = std::sin(psi) * kappa * q.at(0, 1) + sigma * q.at(0, 0)
            - std::cos(psi) * kappa * q.at(0, 2);
        const double s = (bigI * u + dx) / l;
        if (s > 1.0) {
            a = (2.0 * range * bigI + dx) / (bigI + cosTilt) + PathNudge;
        } else if (s < -1.0) {
            a = (2.0 * range * bigI + dx) / (bigI - cosTilt) + PathNudge;
        } else {
            theta = std::asin(s);
            e = o * std::cos(psi) * q.at(2, 2)
                - (std::cos(theta) * l + dz + sigma * u * q.at(2, 0)
                    + o * std::sin(psi) * q.at(2, 1));
            if (std::fabs(e) <= PathTolerance || std::cos(theta) == 0.0)
                break;
            a += 0.5 * e * std::cos(theta);
        }
    }
    if (!(std::fabs(e) <= PathTolerance))
        return false;

    m_iterations = i;
    beam.travelTimeCorrection = static_cast<float>(a / soundVelocity - beam.oneWayTravelTime);
    // Launch vector in the transmitter frame (starboard, forward, up).
    double wx = std::sin(theta) * cosTilt;
    double wy = sinTilt;
    double wz = -std::cos(theta) * cosTilt;
    m_tx.rotateXyz(wx, wy, wz);
    beam.azimuth = static_cast<float>(Math::vectorBearingDeg(wx, wy));
    beam.launchAngle = static_cast<float>(std::atan2(Math::hypot2D(wx, wy), -wz) * Math::RadToDeg);
    return true;
}

void LaunchAngleCalcTvl::directionFromReceiver(BeamEntry &beam)
{
    Math::RotMatrix m(beam.beamAngle, beam.tiltAngle, 0.0, 0, false);
    Math::preMultiply3x3(m.data(), m_rx.data());
    beam.azimuth = static_cast<float>(Math::vectorBearingDeg(-m.at(0, 2), -m.at(1, 2)));
    beam.launchAngle
        = static_cast<float>(std::acos(std::clamp(m.at(2, 2), -1.0, 1.0)) * Math::RadToDeg);
    beam.travelTimeCorrection = 0.0f;
    beam.flags = static_cast<std::uint16_t>(beam.flags & ~BeamEntry::Unsolved);
}

} // namespace Tvl::MbeCalc
