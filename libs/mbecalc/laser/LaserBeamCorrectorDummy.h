#pragma once

#include "mbecalc/laser/ILaserBeamCorrector.h"

namespace Tvl::MbeCalc {

// Passes the scanner's angles through and turns the travel time into range.
class LaserBeamCorrectorDummy final : public ILaserBeamCorrector
{
public:
    void configure(const SurveyConfig::LaserBeamCorrections &corrections) override;
    bool correct(double &across, double &along, double &range, const BeamEntry &beam,
        double velocity) const override;
};

} // namespace Tvl::MbeCalc
