#include "SbeSounding.h"

#include "data/raw/RawDataSbe.h"
#include "data/results/PingResult.h"

#include <cmath>

namespace Tvl::Drelm {

const Data::PingBeam *SbeSounding::middleBeam() const
{
    if (!ping || ping->beams.empty())
        return nullptr;
    return &ping->beams[ping->beams.size() / 2];
}

double SbeSounding::pingTime() const
{
    return ping ? ping->time : 0.0;
}

double SbeSounding::axisValue(int axisKind) const
{
    switch (axisKind) {
    case AxisKind::FootprintChainage:
        return footprintChainage;
    case AxisKind::TransducerChainage:
        return transducerChainage;
    case AxisKind::Time:
        return pingTime();
    case AxisKind::FileLineChainage:
        return fileLineChainage;
    default:
        return 0.0;
    }
}

double SbeSounding::impliedSoundVelocity() const
{
    const Data::PingBeam *beam = middleBeam();
    if (!echoSounderRecord || beam == nullptr || (beam->flags & Data::PingResult::BeamFlagRejected))
        return 0.0;
    const double travelTime = echoSounderRecord->getTwoWayTravelTime();
    if (travelTime == 0.0)
        return 0.0;
    const double dx = beam->easting - ping->tdEasting;
    const double dy = beam->northing - ping->tdNorthing;
    const double dz = beam->height - ping->tdHeight;
    return 2.0 * std::sqrt(dx * dx + dy * dy + dz * dz) / travelTime;
}

} // namespace Tvl::Drelm
