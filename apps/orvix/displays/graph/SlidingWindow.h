#pragma once

#include <deque>

namespace Display {

// The samples of one curve within a time span of its newest sample, and their statistics.
class SlidingWindow
{
public:
    struct Sample
    {
        double value;
        double time;
    };

    struct Statistics
    {
        int count = 0;
        double mean = 0.0;
        double min = 0.0;
        double max = 0.0;
        double stdDev = 0.0;
    };

    double length() const { return m_length; }
    void setLength(double seconds) { m_length = seconds; }
    // A sample exactly one length older than the new one stays.
    void add(double value, double time);
    void clear() { m_samples.clear(); }
    void scale(double factor);
    const std::deque<Sample> &samples() const { return m_samples; }

    // Population form; all zeros without samples.
    Statistics statistics() const;

private:
    std::deque<Sample> m_samples;
    double m_length = 30.0;
};

} // namespace Display
