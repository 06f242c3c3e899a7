#pragma once

#include "FilterImpl.h"

#include <deque>

namespace Tvl::Drelm {

// Centred moving average over a window of points: each point moves to the mean of the
// heights from p + W/2 - W + 1 to p + W/2, clipped at the ends.
class FilterSmoothing : public FilterImpl
{
public:
    explicit FilterSmoothing(int window = 20, bool alwaysReport = false);

    void configure(const SbeChannelFilterSettings &settings) override;
    bool isRejecting() const override { return false; }
    FilterResult &apply(FilterResult &result, const std::vector<double> &xValues,
        const std::vector<double> &heights) override;

    int window() const { return m_window; }

private:
    int m_window = 20;
    bool m_alwaysReport = false;
    std::deque<double> m_ring; // at most m_window values
};

} // namespace Tvl::Drelm
