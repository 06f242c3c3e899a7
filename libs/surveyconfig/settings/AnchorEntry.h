#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// One anchor of a working barge.
struct AnchorEntry
{
    bool operator==(const AnchorEntry &other) const
    {
        return name == other.name && id == other.id && bargeId == other.bargeId
            && fairLeadLocId == other.fairLeadLocId && stateObsId == other.stateObsId;
    }
    bool operator!=(const AnchorEntry &other) const { return !(*this == other); }

    // Also the prefix of the anchor's status items.
    QString name;
    int32_t id = 0;
    // The vehicle that carries the anchor.
    int32_t bargeId = 0;
    // Offset location of the fairlead on that vehicle.
    int32_t fairLeadLocId = 0;
    // Observation that reports the anchor's state.
    int32_t stateObsId = 0;
};

} // namespace Tvl::SurveyConfig
