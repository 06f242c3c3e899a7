#pragma once

#include <cstddef>
#include <deque>
#include <vector>

// Samples of one value within a time span, oldest first, with their
// running sum. A period of 0 keeps only the newest sample.
class TimeWindowBuffer
{
public:
    struct Sample
    {
        double value = 0.0;
        double time = 0.0;
    };

    void setPeriod(double seconds) { m_period = seconds; }
    double period() const { return m_period; }
    void add(double value, double time);
    void clear();

    bool isEmpty() const { return m_samples.empty(); }
    size_t size() const { return m_samples.size(); }
    const Sample &oldest() const { return m_samples.front(); }
    const Sample &newest() const { return m_samples.back(); }
    const std::deque<Sample> &samples() const { return m_samples; }
    double sum() const { return m_sum; }
    // The element at count / 2 of the sorted values (the upper middle one
    // for an even count); 0 when empty.
    double median();

private:
    std::deque<Sample> m_samples;
    double m_period = 0.0;
    double m_sum = 0.0;
    std::vector<double> m_scratch;
};
