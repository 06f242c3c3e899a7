#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Tvl::Grid {

// Cell indices beyond this lie far outside any survey and would overflow partition arithmetic.
constexpr double CellIndexLimit = 1073741824.0;

// The inverse of size when size is a power of two whose inverse stays a normal number: then
// value * inverse is exact as value / size is, so the very same value, and a division waits
// many times as long as a multiplication.
inline bool inverseOfPowerOfTwo(double size, double &inverse)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    const uint64_t exponent = (bits >> 52) & 0x7FFu;
    const bool powerOfTwo = (bits & 0x800FFFFFFFFFFFFFull) == 0;
    if (!powerOfTwo || exponent == 0 || exponent >= 2046)
        return false;
    const uint64_t inverseBits = (2046u - exponent) << 52;
    std::memcpy(&inverse, &inverseBits, sizeof inverse);
    return true;
}

// value / size, by the inverse where that is exact.
inline double dividedByCellSize(double value, double size)
{
    double inverse = 0.0;
    return inverseOfPowerOfTwo(size, inverse) ? value * inverse : value / size;
}

// std::floor(value) as an index, false where its magnitude would reach the limit (or value is
// not finite). Truncation and a step down for negative fractions: the same integer, without
// the library call that floor costs on the baseline instruction set.
inline bool floorIndex(double value, int32_t &index)
{
    if (!(value >= 1.0 - CellIndexLimit && value < CellIndexLimit))
        return false;
    int32_t truncated = static_cast<int32_t>(value);
    if (static_cast<double>(truncated) > value)
        --truncated;
    index = truncated;
    return true;
}

// The floor indices of the cell holding (x, y) of a grid whose cell (0, 0) has its lower-left
// corner at the origin; false where they would pass the limit (or a coordinate is not finite),
// the indices then unchanged. Inline, for the loops that add soundings by the million.
inline bool cellIndexOf(double x, double y, double originX, double originY, double cellSize,
    int32_t &column, int32_t &row)
{
    int32_t c = 0;
    int32_t r = 0;
    if (!floorIndex(dividedByCellSize(x - originX, cellSize), c)
        || !floorIndex(dividedByCellSize(y - originY, cellSize), r))
        return false;
    column = c;
    row = r;
    return true;
}

} // namespace Tvl::Grid
