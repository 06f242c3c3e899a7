#pragma once

#include "math/RotationMatrix3.h"
#include "mbecalc/launch/ILaunchAngleCalc.h"

#include <array>

namespace Tvl::MbeCalc {

// Beams steered in the receiver frame, for combined or aligned arrays. For
// separated arrays the travel time is corrected for the longer path through
// the receiver and the footprint moved across to the receiver.
class LaunchAngleCalcReson7K final : public ILaunchAngleCalc
{
public:
    // The travel-time correction gives up (and stays 0) after this many steps.
    static constexpr int MaxTravelTimeIterations = 100;

    LaunchAngleCalcReson7K() = default;
    LaunchAngleCalcReson7K(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale);

    void setup(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale) override;
    void computeBeam(double soundVelocity, BeamEntry &beam, bool pitchCompensated,
        bool rollCompensated) override;
    // Moves the footprint across to the receiver; false for combined arrays.
    bool correctForReceiver(BeamEntry &beam) override;

    bool isCombined() const { return m_combined; }
    bool isReceiverReversed() const { return m_receiverReversed; }
    // Transmitter minus receiver: starboard, forward, up in metres.
    const std::array<double, 3> &leverArmDifference() const { return m_leverArmDifference; }

private:
    void correctTravelTime(double soundVelocity, BeamEntry &beam) const;

    bool m_combined = false;
    bool m_sectorGeometry = false;
    bool m_receiverReversed = false;
    std::array<double, 3> m_leverArmDifference {};
    double m_rxRollMounting = 0.0;
    double m_unitScale = 1.0;
    Math::RotationMatrix3 m_beamMatrix;
    Math::RotationMatrix3 m_mountingMatrix;
    Math::RotationMatrix3 m_attitudeMatrix;
};

} // namespace Tvl::MbeCalc
