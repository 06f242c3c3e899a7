#pragma once

#include "math/RotMatrix.h"
#include "mbecalc/launch/ILaunchAngleCalc.h"

#include <cstdint>

namespace Tvl::MbeCalc {

// Separated arrays that are neither combined nor aligned: solves iteratively
// for the transmit path whose echo reaches the receiver under the reported
// beam angle, giving the launch direction and a travel-time correction.
class LaunchAngleCalcTvl final : public ILaunchAngleCalc
{
public:
    static constexpr int MaxIterations = 50;

    LaunchAngleCalcTvl() = default;
    LaunchAngleCalcTvl(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale);

    void setup(const SurveyConfig::Vehicle &vehicle,
        const SurveyConfig::TransducerSetup &transducerSetup, double unitScale) override;
    // A beam that cannot be solved takes its direction from the receiver
    // frame alone and gets no travel-time correction.
    void computeBeam(double soundVelocity, BeamEntry &beam, bool pitchCompensated,
        bool rollCompensated) override;

    // Iterations of the last beam that converged.
    int32_t iterations() const { return m_iterations; }

private:
    // False when the iteration does not converge.
    bool solve(double soundVelocity, BeamEntry &beam);
    void directionFromReceiver(BeamEntry &beam);

    Math::RotMatrix m_txMounting;
    Math::RotMatrix m_rxMounting;
    Math::RotMatrix m_rxAttitudeMatrix;
    Math::RotMatrix m_txAttitudeMatrix;
    // Work storage rebuilt per beam: receiver and transmitter to east, north,
    // up, and the receiver in the transmitter's frame.
    Math::RotMatrix m_rx;
    Math::RotMatrix m_tx;
    Math::RotMatrix m_q;
    int32_t m_iterations = 0;
    double m_unitScale = 1.0;
};

} // namespace Tvl::MbeCalc
