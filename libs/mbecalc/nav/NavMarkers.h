#pragma once

#include <limits>

namespace Tvl::MbeCalc {

// "No value" markers of the navigation look-ups; callers turn them into 0.
// Course over ground and mean GNSS tide:
constexpr double NoNavValue = std::numeric_limits<double>::min();
// Auxiliary channel values:
constexpr double NoAuxValue = std::numeric_limits<double>::lowest();

// Open ends of a time window.
constexpr double TimeOpenStart = std::numeric_limits<double>::lowest();
constexpr double TimeOpenEnd = std::numeric_limits<double>::max();

} // namespace Tvl::MbeCalc
