/*
 * Collects lengths measured near one end of the cylinder's travel in a sliding time window and
 * reports when they have stayed steady for the period. setUp gives the limits and feed takes the
 * samples in time order; a length on the wrong side of the threshold empties the window, so the
 * rest must be unbroken.
 */
#include "AutoCalibrationDetector.h"

#include <algorithm>
#include <limits>

void AutoCalibrationDetector::setUp(
    bool active, bool atMinimum, double threshold, double steadyPeriod, double maxFluctuation)
{
    m_active = active;
    m_atMinimum = atMinimum;
    m_threshold = threshold;
    m_steadyPeriod = steadyPeriod;
    m_maxFluctuation = maxFluctuation;
}

double AutoCalibrationDetector::fluctuation() const
{
    // Two samples or fewer prove no rest; this also keeps minmax_element from an empty window,
    // whose end iterators must not be read.
    if (m_samples.size() <= 2) {
        return std::numeric_limits<double>::max();
    }
    const auto [low, high] = std::minmax_element(m_samples.cbegin(), m_samples.cend(),
        [](const auto &a, const auto &b) { return a.second < b.second; });
    return high->second - low->second;
}

bool AutoCalibrationDetector::feed(double time, double length)
{
    if (!m_active) {
        return false;
    }
    const bool outside = m_atMinimum ? length > m_threshold : length < m_threshold;
    if (outside) {
        m_samples.clear();
        return false;
    }
    m_samples.emplace_back(time, length);
    // Tested before old samples are dropped, as trimming first could leave a span short of the
    // period. With a period of 1 s and samples at 0, 0.4, 0.8 and 1.2 s the span is 1.2 s and
    // passes; trimmed first it would be 0.8 s.
    if (m_samples.back().first - m_samples.front().first >= m_steadyPeriod
        && fluctuation() <= m_maxFluctuation) {
        m_samples.clear();
        return true;
    }
    while (!m_samples.empty() && time - m_steadyPeriod > m_samples.front().first) {
        m_samples.pop_front();
    }
    return false;
}
