#pragma once

#include <cstdint>
#include <limits>
#include <map>

namespace Tvl::Util {

// Values at x, y collected into square bins anchored at the first value; per bin the sum,
// extremes and count, so a caller can take the mean near a position.
class Binner
{
public:
    struct Bin
    {
        double centreX = 0.0;
        double centreY = 0.0;
        double sum = 0.0;
        double min = 0.0;
        double max = 0.0;
        int32_t count = 0;
        int32_t column = 0;
        int32_t row = 0;
    };

    explicit Binner(double binSize);
    virtual ~Binner() = default;

    void add(double x, double y, double value);
    // The bin holding the position, or null.
    const Bin *binAt(double x, double y) const;
    // Mean of the bin at the position; 0 without one.
    double meanAt(double x, double y) const;

    double originX() const { return m_originX; }
    double originY() const { return m_originY; }
    double binSize() const { return m_binSize; }
    int32_t valueCount() const { return m_valueCount; }
    const std::map<uint64_t, Bin> &bins() const { return m_bins; }
    // The column (or row) of an offset from the origin: truncated, one less when negative.
    static int32_t cellIndex(double offset, double binSize);
    static uint64_t binKey(int32_t column, int32_t row);

private:
    static constexpr double unset = std::numeric_limits<double>::max();
    double m_originX = unset;
    double m_originY = unset;
    double m_binSize;
    std::map<uint64_t, Bin> m_bins;
    int32_t m_valueCount = 0;
};

} // namespace Tvl::Util
