#pragma once

#include "planning/lines/PlannedLineList.h"

namespace Tvl::Math {
class StationedLine;
}

namespace Tvl::Planning {

// The reference moved sideways: port (left of travel) for a negative offset,
// starboard for a positive one; start chainage 0.
Math::StationedLine createOffsetLine(const Math::StationedLine &reference, double offset);

// Port lines from the nearest outwards, then starboard lines, named "_P_" or
// "_S_" with the offset as a whole number, numbered 1, 2, 3 ...
PlannedLineList createWingLines(
    const PlannedLine &reference, int portCount, int starboardCount, double interval);

} // namespace Tvl::Planning
