#pragma once

#include <cstdint>

namespace Tvl::SurveyConfig {

// One tug that handles the anchors.
struct AnchorTugEntry
{
    bool operator==(const AnchorTugEntry &other) const
    {
        return index == other.index && vehicleId == other.vehicleId
            && rollerLocationId == other.rollerLocationId;
    }
    bool operator!=(const AnchorTugEntry &other) const { return !(*this == other); }

    int32_t index = 0;
    int32_t vehicleId = 0;
    // Offset location of the tug's roller.
    int32_t rollerLocationId = 0;
};

} // namespace Tvl::SurveyConfig
