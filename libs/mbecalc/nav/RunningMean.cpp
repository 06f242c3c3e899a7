#include "mbecalc/nav/RunningMean.h"

#include <cmath>

namespace Tvl::MbeCalc {

RunningMean::RunningMean(double windowSeconds)
    : m_window(windowSeconds)
{ }

void RunningMean::setWindow(double seconds)
{
    m_window = seconds;
}

void RunningMean::add(double value, double time)
{
    if (m_window == 0.0)
        clear();
    m_values.emplace_back(value, time);
    m_sum += value;
    while (!m_values.empty() && std::fabs(time - m_values.front().second) > m_window) {
        m_sum -= m_values.front().first;
        m_values.pop_front();
    }
}

void RunningMean::clear()
{
    m_values.clear();
    m_sum = 0.0;
}

double RunningMean::mean() const
{
    return m_values.empty() ? 0.0 : m_sum / double(m_values.size());
}

} // namespace Tvl::MbeCalc
