#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Tvl::SurveyConfig {

// What a device's decoder has to deliver: the raw-data kinds per slot its
// enabled systems receive, and the backscatter records its multibeams use.
struct DeviceDecodeSetup
{
    // Distinct (raw-data kind, slot id) pairs, ordered by kind, then slot.
    std::vector<std::pair<int32_t, int32_t>> kindSlots;
    std::set<int32_t> backscatterRecordIds;
};

} // namespace Tvl::SurveyConfig
