#pragma once

#include "FilterImpl.h"

#include <cfloat>

namespace Tvl::Drelm {

// Rejects heights above the clip height (the settings' "clip heights larger than").
class FilterClipHeight : public FilterImpl
{
public:
    void configure(const SbeChannelFilterSettings &settings) override;
    bool isRejecting() const override { return true; }
    FilterResult &apply(FilterResult &result, const std::vector<double> &xValues,
        const std::vector<double> &heights) override;

    double lowerLimit = -DBL_MAX;
    double upperLimit = DBL_MAX;
};

} // namespace Tvl::Drelm
