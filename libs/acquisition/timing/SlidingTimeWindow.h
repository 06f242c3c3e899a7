#pragma once

#include <deque>

namespace Tvl::OrvixShared {

// Values stamped with times, keeping those within the window length of the
// newest, with their running sum.
class SlidingTimeWindow
{
public:
    explicit SlidingTimeWindow(double length);

    // A length of 0 keeps only the newest value.
    void add(double value, double time);
    void clear();

    int count() const { return static_cast<int>(m_samples.size()); }
    double sum() const { return m_sum; }
    // 0 when empty.
    double mean() const;
    // Time from the oldest to the newest value; 0 when empty.
    double span() const;

private:
    struct Sample
    {
        double value;
        double time;
    };

    double m_length;
    std::deque<Sample> m_samples;
    double m_sum = 0.0;
};

} // namespace Tvl::OrvixShared
