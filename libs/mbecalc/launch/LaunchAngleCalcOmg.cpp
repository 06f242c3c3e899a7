#include "mbecalc/launch/LaunchAngleCalcOmg.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"
#include "mbecalc/ping/BeamEntry.h"
#include "surveyconfig/TransducerSetup.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tvl::MbeCalc {

namespace {

using Vector = std::array<double, 3>;

Vector cross(const Vector &a, const Vector &b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}

double dot(const Vector &a, const Vector &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The body axis (x, y, z) through mounting and attitude: north, east, down.
Vector arrayAxis(const Math::RotationMatrix3 &attitude, const Math::RotationMatrix3 &mounting,
    double x, double y, double z)
{
    mounting.rotate(x, y, z);
    attitude.rotate(x, y, z);
    return { x, y, z };
}

} // namespace

LaunchAngleCalcOmg::LaunchAngleCalcOmg(const SurveyConfig::Vehicle &vehicle,
    const SurveyConfig::TransducerSetup &transducerSetup, double unitScale)
{
    LaunchAngleCalcOmg::setup(vehicle, transducerSetup, unitScale);
}

void LaunchAngleCalcOmg::setup(
    const SurveyConfig::Vehicle &, const SurveyConfig::TransducerSetup &transducerSetup, double)
{
    const SurveyConfig::sMountingAngles &tx = transducerSetup.getTxMounting();
    const SurveyConfig::sMountingAngles &rx = transducerSetup.getRxMounting();
    m_txMounting.setAngles(tx.pitch, tx.roll, tx.heading, 0);
    m_rxMounting.setAngles(rx.pitch, rx.roll, rx.heading, 0);
}

void LaunchAngleCalcOmg::computeBeam(
    double, BeamEntry &beam, bool pitchCompensated, bool rollCompensated)
{
    m_txAttitudeMatrix.setAngles(pitchCompensated ? 0.0 : beam.txPitch,
        rollCompensated ? 0.0 : beam.txRoll, beam.txHeading, 0);
    m_rxAttitudeMatrix.setAngles(pitchCompensated ? 0.0 : beam.rxPitch,
        rollCompensated ? 0.0 : beam.rxRoll, beam.rxHeading, 0);

    const Vector t = arrayAxis(m_txAttitudeMatrix, m_txMounting, 1.0, 0.0, 0.0);
    const Vector r = arrayAxis(m_rxAttitudeMatrix, m_rxMounting, 0.0, 1.0, 0.0);
    // How far the arrays are from orthogonal; the clamp keeps rounding out
    // of acos.
    const double phi = std::acos(std::clamp(dot(t, r), -1.0, 1.0)) - Math::Pi / 2.0;

    if (std::fabs(beam.beamAngle) > MaxBeamAngle) {
        beam.beamAngle = static_cast<float>(beam.beamAngle > 0.0f ? MaxBeamAngle : -MaxBeamAngle);
        beam.cartesian = 0;
    }

    const double w = std::sin(beam.tiltAngle * Math::DegToRad);
    const double k = std::tan(phi) * w - std::sin(beam.beamAngle * Math::DegToRad) / std::cos(phi);
    const double c = std::min(std::sqrt(k * k + w * w), 1.0);
    const double h = std::sqrt(1.0 - c * c);

    const Vector n = cross(t, r);
    const Vector q = cross(n, t);
    Vector launch;
    for (size_t i = 0; i < 3; ++i)
        launch[i] = w * t[i] + k * q[i] + h * n[i];

    const double north = launch[0];
    const double east = launch[1];
    const double down = launch[2];
    beam.azimuth = static_cast<float>(Math::vectorBearingDeg(east, north));
    beam.launchAngle
        = static_cast<float>(90.0 - std::atan2(down, Math::hypot2D(north, east)) * Math::RadToDeg);
    beam.portSide = Math::normalizeAngle180(beam.azimuth - beam.txHeading) < 0.0 ? 1 : 0;
}

bool LaunchAngleCalcOmg::correctForReceiver(BeamEntry &beam)
{
    const double a = (beam.rxPosition.z - beam.txPosition.z) / 2.0;
    if (a != 0.0)
        beam.offsetU = static_cast<float>(beam.offsetU + a);
    return true;
}

} // namespace Tvl::MbeCalc
