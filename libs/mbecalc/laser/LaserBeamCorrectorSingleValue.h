#pragma once

#include "mbecalc/laser/ILaserBeamCorrector.h"
#include "surveyconfig/systems/LaserBeamCorrections.h"

namespace Tvl::MbeCalc {

// One correction, that of the lowest beam id, for every beam.
class LaserBeamCorrectorSingleValue final : public ILaserBeamCorrector
{
public:
    // Keeps zeros unless the corrections are enabled, have a mode and an entry.
    void configure(const SurveyConfig::LaserBeamCorrections &corrections) override;
    bool correct(double &across, double &along, double &range, const BeamEntry &beam,
        double velocity) const override;

    const SurveyConfig::LaserBeamCorrection &correction() const { return m_correction; }

private:
    SurveyConfig::LaserBeamCorrection m_correction;
};

} // namespace Tvl::MbeCalc
