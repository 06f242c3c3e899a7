#pragma once

#include <vector>

namespace Tvl::Traject {

// Time-sorted samples of real-time and delayed heave; looked up as their difference.
class HeaveSeries
{
public:
    struct Sample
    {
        double time = 0.0;
        double realTimeHeave = 0.0;
        double delayedHeave = 0.0;
    };

    // The smallest positive normal double.
    static constexpr double noValue = 2.2250738585072014e-308;

    HeaveSeries() = default;
    explicit HeaveSeries(std::vector<Sample> samples);

    // (delayed - real-time) interpolated at time, or noValue when time is not bracketed by
    // samples at most maximumGap away on either side.
    double valueAt(double time, double maximumGap) const;

    std::vector<Sample> samples;
};

} // namespace Tvl::Traject
