#pragma once

#include "math/RotationMatrix3.h"
#include "mbecalc/launch/ILaunchAngleCalc.h"

namespace Tvl::MbeCalc {

// The launch vector where the transmit cone (about the transmitter's keel
// axis) meets the receive cone (about the receiver's athwartships axis).
class LaunchAngleCalcOmg final : public ILaunchAngleCalc
{
public:
    // Beam angles are clamped to this many degrees either side.
    static constexpr double MaxBeamAngle = 89.95;

    LaunchAngleCalcOmg() = default;
    LaunchAngleCalcOmg(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale);

    // Only the mounting angles are used.
    void setup(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale) override;
    void computeBeam(double soundVelocity, BeamEntry &beam, bool pitchCompensated,
        bool rollCompensated) override;
    // Puts the footprint midway between the heights of the two arrays.
    bool correctForReceiver(BeamEntry &beam) override;

private:
    Math::RotationMatrix3 m_txMounting;
    Math::RotationMatrix3 m_rxMounting;
    Math::RotationMatrix3 m_txAttitudeMatrix;
    Math::RotationMatrix3 m_rxAttitudeMatrix;
};

} // namespace Tvl::MbeCalc
