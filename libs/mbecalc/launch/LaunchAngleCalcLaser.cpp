#include "mbecalc/launch/LaunchAngleCalcLaser.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"
#include "mbecalc/laser/LaserBeamCorrectorDummy.h"
#include "mbecalc/laser/LaserBeamCorrectorFactory.h"
#include "mbecalc/ping/BeamEntry.h"
#include "surveyconfig/TransducerSetup.h"

#include <cmath>

namespace Tvl::MbeCalc {

LaunchAngleCalcLaser::LaunchAngleCalcLaser()
    : m_corrector(std::make_shared<LaserBeamCorrectorDummy>())
{ }

LaunchAngleCalcLaser::LaunchAngleCalcLaser(const SurveyConfig::Vehicle &vehicle,
    const SurveyConfig::TransducerSetup &transducerSetup, double unitScale)
{
    LaunchAngleCalcLaser::setup(vehicle, transducerSetup, unitScale);
}

LaunchAngleCalcLaser::~LaunchAngleCalcLaser() = default;

bool LaunchAngleCalcLaser::computesOffsets() const
{
    return true;
}

void LaunchAngleCalcLaser::setup(const SurveyConfig::Vehicle &vehicle,
    const SurveyConfig::TransducerSetup &transducerSetup, double)
{
    const SurveyConfig::sMountingAngles &scanner = transducerSetup.getTxMounting();
    m_mountingMatrix.setAngles(scanner.pitch, scanner.roll, scanner.heading, 0);
    m_corrector = createLaserBeamCorrector(transducerSetup.getId(), vehicle);
}

void LaunchAngleCalcLaser::computeBeam(
    double soundVelocity, BeamEntry &beam, bool pitchCompensated, bool rollCompensated)
{
    m_attitudeMatrix.setAngles(pitchCompensated ? 0.0 : beam.txPitch,
        rollCompensated ? 0.0 : beam.rxRoll, beam.txHeading, 0);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (beam.cartesian) {
        // The point's deltas in the scanner frame.
        x = beam.tiltAngle;
        y = beam.beamAngle;
        z = beam.oneWayTravelTime;
    } else {
        double across = 0.0;
        double along = 0.0;
        double range = 0.0;
        m_corrector->correct(across, along, range, beam, soundVelocity);
        m_beamMatrix.setAngles(along, across, 0.0, 1);
        z = range != 0.0 ? range : 1.0;
        m_beamMatrix.rotate(x, y, z);
    }
    m_mountingMatrix.rotate(x, y, z);
    beam.portSide = y < 0.0 ? 1 : 0;
    m_attitudeMatrix.rotateToEnu(x, y, z);

    beam.azimuth = static_cast<float>(Math::vectorBearingDeg(x, y));
    beam.launchAngle = static_cast<float>(std::atan2(Math::hypot2D(x, y), -z) * Math::RadToDeg);
    const bool noReturn = !beam.cartesian && beam.oneWayTravelTime == 0.0;
    beam.offsetE = noReturn ? 0.0f : static_cast<float>(x);
    beam.offsetN = noReturn ? 0.0f : static_cast<float>(y);
    beam.offsetU = noReturn ? 0.0f : static_cast<float>(z);
}

} // namespace Tvl::MbeCalc
