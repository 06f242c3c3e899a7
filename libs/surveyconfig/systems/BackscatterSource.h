#pragma once

#include <QString>

#include <cstdint>
#include <set>

namespace Tvl::SurveyConfig {

// Where a multibeam system's footprint intensities come from. Types above 1
// deliver raw backscatter; their meaning belongs to the device decoders.
struct BackscatterSource
{
    int32_t type = 1;
    std::set<int32_t> recordIds;
    QString description = QStringLiteral("Per Beam Intensity");

    bool operator==(const BackscatterSource &other) const
    {
        return type == other.type && recordIds == other.recordIds
            && description == other.description;
    }
    bool operator!=(const BackscatterSource &other) const { return !(*this == other); }
};

} // namespace Tvl::SurveyConfig
