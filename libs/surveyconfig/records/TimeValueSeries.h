#pragma once

#include <utility>
#include <vector>

namespace Tvl::SurveyConfig {

// Samples of one value over time, in ascending time.
class TimeValueSeries
{
public:
    using Sample = std::pair<double, double>;

    const std::vector<Sample> &samples() const { return m_samples; }
    std::vector<Sample> &samples() { return m_samples; }
    bool isEmpty() const { return m_samples.empty(); }
    int size() const { return static_cast<int>(m_samples.size()); }
    void clear() { m_samples.clear(); }
    void append(double time, double value) { m_samples.emplace_back(time, value); }

    // Removes the samples older than t but the newest of them, which is still
    // needed to interpolate at t.
    void dropBefore(double t);

private:
    std::vector<Sample> m_samples;
};

} // namespace Tvl::SurveyConfig
