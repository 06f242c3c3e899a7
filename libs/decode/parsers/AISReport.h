#pragma once

#include "data/raw/TargetReports.h"

namespace Tvl::Decode {

// One AIS sentence as the parser read it. The records are those stored in the target item:
// TargetStatic (types 5 and 24) and TargetPosition (types 1, 2, 3 and 18); a record that the
// message did not fill keeps time 0.
//
// TargetStatic: targetId MMSI, flag own ship, code class B, number IMO number, text2 call
// sign, time2 ETA (largest double: not available).
// TargetPosition: targetId MMSI, flag own ship, code manoeuvre, extraIndex position accuracy
// (-1 unknown), value4 rate of turn (degrees per minute, largest float: not available).
struct AISReport
{
    // A fragment of a message that is not complete yet.
    bool incomplete = false;
    // VDO: the own vessel.
    bool ownShip = false;
    // VDM: another vessel.
    bool otherShip = false;
    Data::TargetStatic staticData;
    Data::TargetPosition positionData;
};

} // namespace Tvl::Decode
