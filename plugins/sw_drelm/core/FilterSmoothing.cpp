#include "FilterSmoothing.h"

#include "SbeChannelFilterSettings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tvl::Drelm {

namespace {

constexpr double smallestChange = 0.005;

} // namespace

FilterSmoothing::FilterSmoothing(int window, bool alwaysReport)
    : m_window(window)
    , m_alwaysReport(alwaysReport)
{ }

void FilterSmoothing::configure(const SbeChannelFilterSettings &settings)
{
    if (settings.smoothingWindow != m_window) {
        m_window = settings.smoothingWindow;
        m_ring.clear();
    }
}

FilterResult &FilterSmoothing::apply(
    FilterResult &result, const std::vector<double> &xValues, const std::vector<double> &heights)
{
    m_ring.clear();
    result.editKind = 3;
    const int n = static_cast<int>(std::min(xValues.size(), heights.size()));
    const int h = m_window / 2;
    const size_t capacity = size_t(std::max(m_window, 1));
    for (int i = 0; i < n + h; ++i) {
        if (i < n) {
            if (m_ring.size() == capacity)
                m_ring.pop_front();
            m_ring.push_back(heights[size_t(i)]);
        } else if (!m_ring.empty()) {
            m_ring.pop_front();
        }
        if (i < h)
            continue;
        const int p = i - h;
        const double mean = m_ring.empty()
            ? 0.0
            : std::accumulate(m_ring.begin(), m_ring.end(), 0.0) / double(m_ring.size());
        const double difference = mean - heights[size_t(p)];
        if (m_alwaysReport || std::abs(difference) > smallestChange) {
            result.indices.push_back(p);
            result.heightChanges.push_back(difference);
        }
    }
    return result;
}

} // namespace Tvl::Drelm
