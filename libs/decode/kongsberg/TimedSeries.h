#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace Tvl::Decode::KongsbergEM {

// Values keyed by time, pushed in ascending time order, looked up by the pair of entries
// around a time. Times before the first or after the last give that end entry twice.
template <typename T> class TimedSeries
{
public:
    void clear()
    {
        m_keys.clear();
        m_values.clear();
    }
    void reserve(size_t count)
    {
        m_keys.reserve(count);
        m_values.reserve(count);
    }
    void push(const T &value, double key)
    {
        m_keys.push_back(key);
        m_values.push_back(value);
    }
    bool empty() const { return m_keys.empty(); }
    size_t size() const { return m_keys.size(); }
    double key(size_t i) const { return m_keys[i]; }
    const T &value(size_t i) const { return m_values[i]; }
    const T &oldest() const { return m_values.front(); }

    // Indices (first, second) around t; an exact key gives that index twice. Not empty.
    std::pair<size_t, size_t> bracket(double t) const
    {
        if (t <= m_keys.front())
            return { 0, 0 };
        if (t >= m_keys.back())
            return { m_keys.size() - 1, m_keys.size() - 1 };
        const auto upper = std::lower_bound(m_keys.begin(), m_keys.end(), t);
        const size_t i = size_t(upper - m_keys.begin());
        if (*upper == t)
            return { i, i };
        return { i - 1, i };
    }

private:
    std::vector<double> m_keys;
    std::vector<T> m_values;
};

} // namespace Tvl::Decode::KongsbergEM
