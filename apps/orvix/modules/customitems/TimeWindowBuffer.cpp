#include "modules/customitems/TimeWindowBuffer.h"

#include <algorithm>
#include <cmath>

void TimeWindowBuffer::add(double value, double time)
{
    if (m_period == 0.0)
        clear();
    m_samples.push_back({ value, time });
    m_sum += value;
    while (std::fabs(time - m_samples.front().time) > m_period) {
        m_sum -= m_samples.front().value;
        m_samples.pop_front();
    }
}

void TimeWindowBuffer::clear()
{
    m_samples.clear();
    m_sum = 0.0;
}

double TimeWindowBuffer::median()
{
    if (m_samples.empty())
        return 0.0;
    m_scratch.clear();
    for (const Sample &s : m_samples)
        m_scratch.push_back(s.value);
    const auto middle = m_scratch.begin() + std::ptrdiff_t(m_scratch.size() / 2);
    std::nth_element(m_scratch.begin(), middle, m_scratch.end());
    return *middle;
}
