#pragma once

#include <climits>

namespace Tvl::PEP {

// The point under the cursor: its series (section ordinal) and trajectory position index.
struct sSeriePointID
{
    int serieId = INT_MIN;
    int pointIndex = INT_MIN;
    double x = 0.0;
    double y = 0.0;

    bool isValid() const { return serieId != INT_MIN && pointIndex != INT_MIN; }
};

} // namespace Tvl::PEP
