#pragma once

#include <QHash>

#include <cstdint>

namespace Tvl::Math {

// Count, extremes, mean, spread and per-bin counts of a stream of values. A bin is named by the
// value rounded to the nearest multiple of the bin width; +0 and -0 are one bin.
class Histogram
{
public:
    explicit Histogram(double binWidth = 0.0);

    double binWidth() const { return m_binWidth; }
    void setBinWidth(double width) { m_binWidth = width; }

    void addValue(double value);
    // Forgets every value; the bin width stays.
    void clear();
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    uint64_t count() const { return m_count; }
    double mean() const;
    // Population standard deviation; 0 when the variance is not positive.
    double standardDeviation() const;
    // Values in the bins strictly below the limit.
    int countBelow(double limit) const;
    const QHash<double, int32_t> &bins() const { return m_bins; }

private:
    double m_binWidth = 0.0;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    uint64_t m_count = 0;
    double m_sum = 0.0;
    double m_sumOfSquares = 0.0;
    QHash<double, int32_t> m_bins;
};

} // namespace Tvl::Math
