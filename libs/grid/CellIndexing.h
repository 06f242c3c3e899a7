#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Tvl::Grid {

// Cell indices beyond this lie far outside any survey and would overflow partition arithmetic.
constexpr double CellIndexLimit = 1073741824.0;

// value / size. By a power of two (the usual cell sizes) it is a multiplication by the inverse,
// exact as the division is, so the very same value; a division waits many times as long.
inline double dividedByCellSize(double value, double size)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    const uint64_t exponent = (bits >> 52) & 0x7FFu;
    const bool powerOfTwo = (bits & 0x800FFFFFFFFFFFFFull) == 0;
    // The inverse of a power of two is one while it stays a normal number.
    if (powerOfTwo && exponent > 0 && exponent < 2046) {
        const uint64_t inverseBits = (2046u - exponent) << 52;
        double inverse = 0.0;
        std::memcpy(&inverse, &inverseBits, sizeof inverse);
        return value * inverse;
    }
    return value / size;
}

// The floor indices of the cell holding (x, y) of a grid whose cell (0, 0) has its lower-left
// corner at the origin; false where they would pass the limit (or a coordinate is not finite).
// Inline, for the loops that add soundings by the million.
inline bool cellIndexOf(double x, double y, double originX, double originY, double cellSize,
    int32_t &column, int32_t &row)
{
    const double c = std::floor(dividedByCellSize(x - originX, cellSize));
    const double r = std::floor(dividedByCellSize(y - originY, cellSize));
    if (!(std::fabs(c) < CellIndexLimit) || !(std::fabs(r) < CellIndexLimit))
        return false;
    column = static_cast<int32_t>(c);
    row = static_cast<int32_t>(r);
    return true;
}

} // namespace Tvl::Grid
