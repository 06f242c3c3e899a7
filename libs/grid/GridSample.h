#pragma once

namespace Tvl::Grid {

// What a layer takes of a sounding, made up once by whoever feeds it: the position, the value
// with any corrections already applied, the time and whether it counts as accepted.
struct GridSample
{
    double easting = 0.0;
    double northing = 0.0;
    double value = 0.0;
    double time = 0.0;
    bool accepted = true;
};

} // namespace Tvl::Grid
