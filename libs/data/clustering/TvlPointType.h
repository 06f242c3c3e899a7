#pragma once

namespace Tvl::Data {
struct PingBeam;
}

namespace Tvl::Filter {

// A sounding as the clustering sees it: offsets from the cloud's reference point, a weight
// and the beam it came from.
struct TvlPointType
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f; // 0 in a flat cloud
    float weight = 0.0f;
    Data::PingBeam *beam = nullptr; // not owned
};

} // namespace Tvl::Filter
