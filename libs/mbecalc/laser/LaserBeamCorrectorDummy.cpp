#include "mbecalc/laser/LaserBeamCorrectorDummy.h"

#include "mbecalc/ping/BeamEntry.h"

namespace Tvl::MbeCalc {

void LaserBeamCorrectorDummy::configure(const SurveyConfig::LaserBeamCorrections &) { }

bool LaserBeamCorrectorDummy::correct(
    double &across, double &along, double &range, const BeamEntry &beam, double velocity) const
{
    across = beam.beamAngle;
    along = beam.tiltAngle;
    range = beam.oneWayTravelTime * velocity;
    return true;
}

} // namespace Tvl::MbeCalc
