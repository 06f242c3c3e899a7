#pragma once

#include <cstdint>
#include <vector>

// Height differences of pings against their neighbours' grid, in time order: samples close in
// time are merged, and a ping's shift is read off by linear interpolation of the means.
class ShiftSampleSeries
{
public:
    struct Sample
    {
        double time = 0.0;
        double sum = 0.0;
        int32_t count = 0;
        double mean() const { return count > 0 ? sum / count : 0.0; }
    };

    // Samples closer than this (seconds) to the last merged one are added into it.
    static constexpr double MergeSeconds = 0.002;

    void add(double time, double sum, int32_t count) { m_samples.push_back({ time, sum, count }); }
    bool isEmpty() const { return m_samples.empty(); }
    void clear() { m_samples.clear(); }
    // Stable sort by time, then merge.
    void sortAndMerge();
    // The interpolated mean at t; the end samples' means outside, not clamped in between.
    double valueAt(double t) const;
    const std::vector<Sample> &samples() const { return m_samples; }

private:
    std::vector<Sample> m_samples;
};
