/*
 * Keeps recent samples in order of arrival and computes their statistics on request. Old samples
 * are dropped only in add, so a new length takes effect with the next sample.
 */
#include "displays/graph/SlidingWindow.h"

#include "math/Bearings.h"

#include <algorithm>
#include <cmath>

namespace Display {

void SlidingWindow::add(double value, double time)
{
    // Samples with equal times would survive the age test below, so length 0 needs this to keep
    // just the newest.
    if (m_length == 0.0)
        m_samples.clear();
    m_samples.push_back({ value, time });
    // With length 30 and a new time of 100, a front sample at 69 goes and one at 70 stays. The
    // absolute difference also drops old samples when time jumps back.
    while (!m_samples.empty() && m_length < std::fabs(time - m_samples.front().time))
        m_samples.pop_front();
}

void SlidingWindow::scale(double factor)
{
    for (Sample &sample : m_samples)
        sample.value *= factor;
}

SlidingWindow::Statistics SlidingWindow::statistics() const
{
    Statistics s;
    if (m_samples.empty())
        return s;
    // Sums of squares of large values such as northings cancel to nothing; sums about the
    // first sample keep the digits that vary.
    const double origin = m_samples.front().value;
    double sum = 0.0;
    double squares = 0.0;
    s.min = m_samples.front().value;
    s.max = s.min;
    for (const Sample &sample : m_samples) {
        const double d = sample.value - origin;
        sum += d;
        squares += d * d;
        s.min = std::min(s.min, sample.value);
        s.max = std::max(s.max, sample.value);
    }
    s.count = int(m_samples.size());
    double shiftedMean = 0.0;
    Tvl::Math::meanAndStdDevFromSums(shiftedMean, s.stdDev, sum, squares, s.count);
    // Only the mean needs the origin added back; a shift does not alter the spread. Samples 500000
    // and 500002 give sum 2 and squares 4, so mean 500001 and deviation 1.
    s.mean = origin + shiftedMean;
    return s;
}

} // namespace Display
