#pragma once

#include <vector>

namespace Tvl::Gantrel {

// A point of a survey or block cloud, single precision as the clouds keep it.
struct CloudPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

using PointList = std::vector<CloudPoint>;

} // namespace Tvl::Gantrel
