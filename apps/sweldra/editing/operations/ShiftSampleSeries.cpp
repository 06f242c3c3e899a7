/*
 * Turns height samples added in any order into a time-ordered series and reads a value at a given
 * time by interpolating between neighbouring means. sortAndMerge has to run after the last add,
 * since valueAt takes the order of m_samples as given.
 */
#include "editing/operations/ShiftSampleSeries.h"

#include <algorithm>
#include <cmath>

void ShiftSampleSeries::sortAndMerge()
{
    std::stable_sort(m_samples.begin(), m_samples.end(),
        [](const Sample &a, const Sample &b) { return a.time < b.time; });
    std::vector<Sample> merged;
    for (const Sample &s : m_samples) {
        // The distance is measured to the first sample of a group, whose time stays: 0.0, 0.0015
        // and 0.003 give two entries, at 0.0 and 0.003.
        if (!merged.empty() && std::abs(s.time - merged.back().time) < MergeSeconds) {
            merged.back().sum += s.sum;
            merged.back().count += s.count;
        } else {
            merged.push_back(s);
        }
    }
    m_samples = std::move(merged);
}

double ShiftSampleSeries::valueAt(double t) const
{
    if (m_samples.empty())
        return 0.0;
    const auto next = std::find_if(
        m_samples.begin(), m_samples.end(), [t](const Sample &s) { return !(s.time < t); });
    if (next == m_samples.end())
        return m_samples.back().mean();
    if (next == m_samples.begin())
        return next->mean();
    const Sample &before = *(next - 1);
    const double span = next->time - before.time;
    if (span <= 0.0)
        return next->mean();
    const double f = (t - before.time) / span;
    return before.mean() + f * (next->mean() - before.mean());
}
