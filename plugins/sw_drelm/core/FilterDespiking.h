#pragma once

#include "FilterImpl.h"

namespace Tvl::Drelm {

// Rejects points more than half the gate away from their moving average of 10 points.
class FilterDespiking : public FilterImpl
{
public:
    void configure(const SbeChannelFilterSettings &settings) override;
    bool isRejecting() const override { return true; }
    FilterResult &apply(FilterResult &result, const std::vector<double> &xValues,
        const std::vector<double> &heights) override;

    double gate = 1.0;
};

} // namespace Tvl::Drelm
