#include "acquisition/timing/SlidingTimeWindow.h"

#include <cmath>

namespace Tvl::OrvixShared {

SlidingTimeWindow::SlidingTimeWindow(double length)
    : m_length(length)
{ }

void SlidingTimeWindow::add(double value, double time)
{
    if (m_length == 0.0)
        clear();
    m_samples.push_back({ value, time });
    m_sum += value;
    while (std::fabs(time - m_samples.front().time) > m_length) {
        m_sum -= m_samples.front().value;
        m_samples.pop_front();
    }
}

void SlidingTimeWindow::clear()
{
    m_samples.clear();
    m_sum = 0.0;
}

double SlidingTimeWindow::mean() const
{
    return m_samples.empty() ? 0.0 : m_sum / static_cast<double>(m_samples.size());
}

double SlidingTimeWindow::span() const
{
    return m_samples.empty() ? 0.0 : m_samples.back().time - m_samples.front().time;
}

} // namespace Tvl::OrvixShared
