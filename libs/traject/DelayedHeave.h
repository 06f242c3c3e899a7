#pragma once

#include <vector>

namespace Tvl::Traject {

struct Motion;

// Delayed ("true") heave samples that replace the real-time heave of motion records.
class DelayedHeave
{
public:
    void add(double time, double heave);
    bool isEmpty() const { return m_samples.empty(); }
    // Each record's heave becomes the samples' value interpolated at its time; records
    // outside the samples' span get 0.
    void applyTo(std::vector<Motion> &motions);

private:
    struct Sample
    {
        double time;
        double heave;
    };
    std::vector<Sample> m_samples;
};

} // namespace Tvl::Traject
