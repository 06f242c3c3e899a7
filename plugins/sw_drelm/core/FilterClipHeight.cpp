#include "FilterClipHeight.h"

#include "SbeChannelFilterSettings.h"

#include <algorithm>

namespace Tvl::Drelm {

void FilterClipHeight::configure(const SbeChannelFilterSettings &settings)
{
    lowerLimit = std::min(settings.clipShallowMaxHeight, -DBL_MAX);
    upperLimit = std::max(settings.clipShallowMaxHeight, -DBL_MAX);
}

FilterResult &FilterClipHeight::apply(
    FilterResult &result, const std::vector<double> &xValues, const std::vector<double> &heights)
{
    result.editKind = 3;
    const size_t n = std::min(xValues.size(), heights.size());
    for (size_t p = 0; p < n; ++p) {
        // Comparisons with NaN are false: such a height is never rejected.
        if (heights[p] > upperLimit || heights[p] < lowerLimit)
            result.indices.push_back(int(p));
    }
    return result;
}

} // namespace Tvl::Drelm
