#include "decode/export/KongsbergBeamEdits.h"

#include "data/results/PingResult.h"

namespace Tvl::Decode {

std::vector<KongsbergEM::BeamEdit> kongsbergBeamEdits(const Data::PingResult &ping)
{
    std::vector<KongsbergEM::BeamEdit> edits;
    edits.reserve(ping.beams.size());
    for (const Data::PingBeam &beam : ping.beams) {
        KongsbergEM::BeamEdit edit;
        edit.index = beam.beamNumber < 1 ? 0 : beam.beamNumber - 1;
        edit.accept = (beam.flags & Data::PingResult::BeamFlagRejected) == 0;
        if (beam.flags & Data::PingResult::BeamFlagApplyCorrection)
            edit.depthCorrection = beam.verticalCorrection;
        edits.push_back(edit);
    }
    return edits;
}

double kongsbergDepthShift(const Data::PingResult &ping)
{
    return (ping.flags & Data::PingResult::FlagApplyCorrections) ? ping.verticalCorrection : 0.0;
}

} // namespace Tvl::Decode
