#pragma once

#include "math/RotationMatrix3.h"
#include "mbecalc/launch/ILaunchAngleCalc.h"

#include <memory>

namespace Tvl::MbeCalc {

class ILaserBeamCorrector;

// Laser scanners: the direction and the footprint offset (metres, east,
// north, up) of each point, polar points after the beam corrections.
class LaunchAngleCalcLaser final : public ILaunchAngleCalc
{
public:
    // Until set up: no mounting and no corrections.
    LaunchAngleCalcLaser();
    LaunchAngleCalcLaser(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale);
    ~LaunchAngleCalcLaser() override;

    bool computesOffsets() const override;
    void setup(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale) override;
    void computeBeam(double soundVelocity, BeamEntry &beam, bool pitchCompensated,
        bool rollCompensated) override;

    const std::shared_ptr<ILaserBeamCorrector> &corrector() const { return m_corrector; }

private:
    std::shared_ptr<ILaserBeamCorrector> m_corrector;
    Math::RotationMatrix3 m_beamMatrix;
    Math::RotationMatrix3 m_mountingMatrix;
    Math::RotationMatrix3 m_attitudeMatrix;
};

} // namespace Tvl::MbeCalc
