#pragma once

namespace Tvl::SurveyConfig {
class TpuSetup;
}

namespace Tvl::MbeCalc {

// A-priori uncertainties (one sigma) of a vehicle's position, heading and
// attitude sensors, and whether the sensors' own errors take precedence.
// Lengths are in the projection's units.
struct NavUncertaintyDefaults
{
    bool positionUsesSensorErrors = true;
    double positionErrorH = 0.0;
    double positionErrorV = 0.0;
    bool headingUsesSensorErrors = true;
    double headingError = 0.0;
    bool attitudeUsesSensorErrors = true;
    double pitchError = 0.0;
    double rollError = 0.0;
    double heaveError = 0.0;
    // Percent of the heave.
    double heavePercent = 0.0;

    // From the systems' entries of an enabled set-up; systems without an
    // entry keep the defaults above. unitScale turns metres into the
    // projection's units.
    static NavUncertaintyDefaults fromSetup(const SurveyConfig::TpuSetup &setup,
        int positionSystemId, bool usblPosition, int headingSystemId, int pitchRollSystemId,
        double unitScale);
};

} // namespace Tvl::MbeCalc
