#pragma once

#include "math/Point3D.h"

#include <vector>

namespace Tvl::Gantrel {

// A point of a cloud, single precision as the clouds keep it. Survey clouds
// hold their points relative to a local origin, so that the floats keep the
// millimetres of a UTM northing.
struct CloudPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

using PointList = std::vector<CloudPoint>;

// Survey positions as files give them and exports write them, in double.
using SurveyPointList = std::vector<Math::Point3D>;

} // namespace Tvl::Gantrel
