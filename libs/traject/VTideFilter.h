#pragma once

#include <vector>

namespace Tvl::Traject {

// A water-level sample and its smoothed value.
struct VTideSample
{
    double time = 0.0;
    double value = 0.0;
    double filtered = 0.0;
};

// Smooths time-sorted samples with the mean of a window behind and one ahead of each sample.
class VTideFilter
{
public:
    // length: full window width in seconds; a negative length counts as 0.
    static void apply(std::vector<VTideSample> &samples, double length);
    // Appends the sample when its time and value are finite numbers: one that is not would
    // spread into every filtered value its windows reach.
    static bool appendSample(std::vector<VTideSample> &samples, double time, double value);
    // Linear between the neighbouring samples, held at the first and last outside them.
    static double valueAt(const std::vector<VTideSample> &samples, double time);
};

} // namespace Tvl::Traject
