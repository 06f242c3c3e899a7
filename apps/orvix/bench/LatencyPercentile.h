#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The percentile of sorted latencies, linear between the two nearest ranks; 0 for none.
inline double latencyPercentile(const std::vector<double> &sorted, double fraction)
{
    if (sorted.empty())
        return 0.0;
    const double rank = fraction * double(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(rank));
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (rank - double(low));
}
