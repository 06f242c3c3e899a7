#pragma once

#include <vector>

namespace Tvl::Filter {

// The filter types the set-up offers, in the order shown: the common ones first, then the rest
// ascending; 15 and 16 never, and none without a display name.
std::vector<int> offeredFilterTypes();

} // namespace Tvl::Filter
