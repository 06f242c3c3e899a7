#include "modules/heave/RealTimeHeaveBuffer.h"

#include "math/ScalarMath.h"

#include <algorithm>

void RealTimeHeaveBuffer::add(double time, double heave, double lastDelayedTime)
{
    if (!m_pairs.empty() && time < m_pairs.back().time)
        m_pairs.clear();
    m_pairs.push_back({ time, heave });
    if (lastDelayedTime == 0.0)
        return;
    const double limit = lastDelayedTime - keptSeconds;
    // Keep the last pair before the limit: it brackets a value right at the limit.
    while (m_pairs.size() > 1 && m_pairs[1].time < limit)
        m_pairs.pop_front();
}

double RealTimeHeaveBuffer::valueAt(double time) const
{
    if (m_pairs.empty() || time < m_pairs.front().time || time > m_pairs.back().time)
        return noValue;
    const auto after = std::lower_bound(m_pairs.begin(), m_pairs.end(), time,
        [](const Pair &pair, double t) { return pair.time < t; });
    const auto before = after == m_pairs.begin() ? after : after - 1;
    if (time - before->time >= maximumGap || after->time - time >= maximumGap)
        return noValue;
    return Tvl::Math::interpolateLinear(
        before->time, after->time, before->heave, after->heave, time, false);
}

double RealTimeHeaveBuffer::firstTime() const
{
    return m_pairs.empty() ? 0.0 : m_pairs.front().time;
}
