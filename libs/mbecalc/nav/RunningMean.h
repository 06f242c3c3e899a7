#pragma once

#include <deque>
#include <utility>

namespace Tvl::MbeCalc {

// Mean of the values added within the last window seconds (measured from the
// newest value's time).
class RunningMean
{
public:
    explicit RunningMean(double windowSeconds = 30.0);

    // A window of 0 empties the mean before each value.
    void setWindow(double seconds);
    double window() const { return m_window; }
    void add(double value, double time);
    void clear();
    // 0 when empty.
    double mean() const;
    int count() const { return int(m_values.size()); }

private:
    // (value, time), oldest first.
    std::deque<std::pair<double, double>> m_values;
    double m_sum = 0.0;
    double m_window;
};

} // namespace Tvl::MbeCalc
