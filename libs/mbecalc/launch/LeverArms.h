#pragma once

#include "math/Point3D.h"

#include <cstdint>

namespace Tvl::SurveyConfig {
class Vehicle;
}

namespace Tvl::MbeCalc {

// Forward (x), starboard (y) and down (z) of one of the vehicle's offset
// locations in metres; zero when the vehicle has no location with that id.
Math::Point3D offsetLocation(const SurveyConfig::Vehicle &vehicle, int32_t offsetId);

} // namespace Tvl::MbeCalc
