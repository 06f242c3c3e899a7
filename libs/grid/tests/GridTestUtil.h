#pragma once

#include "data/results/PingBeam.h"

namespace Tvl::Grid::Testing {

// An accepted (or rejected) sounding at (x, y) with height z.
inline Data::PingBeam sounding(
    double x, double y, double z, bool rejected = false, double time = 0.0)
{
    Data::PingBeam beam;
    beam.easting = x;
    beam.northing = y;
    beam.height = z;
    beam.flags = rejected ? 0x01 : 0x00;
    beam.time = time;
    return beam;
}

} // namespace Tvl::Grid::Testing
