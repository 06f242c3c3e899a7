#include "mbecalc/laser/LaserBeamCorrectorSingleValue.h"

#include "mbecalc/ping/BeamEntry.h"

namespace Tvl::MbeCalc {

void LaserBeamCorrectorSingleValue::configure(const SurveyConfig::LaserBeamCorrections &corrections)
{
    const bool applies = !corrections.entries.empty() && corrections.correctionEnabled != 0
        && corrections.mode != 0;
    m_correction
        = applies ? corrections.entries.begin()->second : SurveyConfig::LaserBeamCorrection();
}

bool LaserBeamCorrectorSingleValue::correct(
    double &across, double &along, double &range, const BeamEntry &beam, double velocity) const
{
    across = beam.beamAngle + m_correction.beamAngleCor;
    along = beam.tiltAngle + m_correction.tiltAngleCor;
    range = beam.oneWayTravelTime * velocity + m_correction.rangeCor;
    return true;
}

} // namespace Tvl::MbeCalc
