#pragma once

#include "math/Point3D.h"

#include <vector>

namespace Tvl::MbeCalc {

struct AttitudeRecord;
struct PositionRecord;

// A lever arm (forward, starboard, down, metres) rotated by the attitude
// (rotation order 0) into east, north, up in the projection's units: east
// × scaleX × unitScale, north × scaleY × unitScale, up × unitScale.
Math::Point3D leverArmToGrid(const AttitudeRecord &attitude, const Math::Point3D &leverArm,
    double scaleX, double scaleY, double unitScale);

// Mean grid bearing (degrees 0..360) of the segments between consecutive
// records within [t1, t2] whose quality flags are clear (and, when asked,
// that are both processed); NoNavValue when there is no such segment. The
// window TimeOpenStart..TimeOpenEnd gives the bearing from the first to the
// last record.
double courseOverGroundOf(
    const std::vector<PositionRecord> &records, double t1, double t2, bool onlyProcessed);

// Mean of the 3-D speeds between consecutive records over the last window
// seconds (TimeOpenEnd: all records); 0 with fewer than two records.
double speedOverGroundOf(const std::vector<PositionRecord> &records, double window);

} // namespace Tvl::MbeCalc
