#pragma once

#include "decode/kongsberg/KongsbergRecords.h"

#include <vector>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Decode {

// One edit per point in the ping's point order: beam number - 1 (0 below 1), accepted unless
// rejected, and the point's own vertical correction when it carries one.
std::vector<KongsbergEM::BeamEdit> kongsbergBeamEdits(const Data::PingResult &ping);
// The ping's vertical correction when its flag says to apply it, else 0.
double kongsbergDepthShift(const Data::PingResult &ping);

} // namespace Tvl::Decode
