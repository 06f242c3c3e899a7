#include "math/Histogram.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"

#include <algorithm>

namespace Tvl::Math {

Histogram::Histogram(double binWidth)
    : m_binWidth(binWidth)
{ }

void Histogram::clear()
{
    *this = Histogram(m_binWidth);
}

void Histogram::addValue(double value)
{
    if (m_bins.isEmpty()) {
        m_minimum = value;
        m_maximum = value;
    } else {
        m_maximum = std::max(m_maximum, value);
        m_minimum = std::min(m_minimum, value);
    }
    // + 0.0 folds -0 into the bin +0.
    const double bin = roundToStep(value, m_binWidth) + 0.0;
    ++m_bins[bin];
    ++m_count;
    m_sum += value;
    m_sumOfSquares += value * value;
}

double Histogram::mean() const
{
    return m_count == 0 ? 0.0 : m_sum / static_cast<double>(m_count);
}

double Histogram::standardDeviation() const
{
    double mean = 0.0;
    double deviation = 0.0;
    meanAndStdDevFromSums(mean, deviation, m_sum, m_sumOfSquares, static_cast<int>(m_count));
    return deviation;
}

int Histogram::countBelow(double limit) const
{
    int below = 0;
    for (auto it = m_bins.cbegin(); it != m_bins.cend(); ++it) {
        if (it.key() < limit)
            below += it.value();
    }
    return below;
}

} // namespace Tvl::Math
