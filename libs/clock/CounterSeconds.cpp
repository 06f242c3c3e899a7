/*
 * Converts between counter readings and seconds, guarding both directions against 64-bit overflow.
 */
#include "clock/CounterSeconds.h"

#include <cmath>
#include <limits>

namespace Tvl::Clock {

double counterSecondsBetween(qint64 a, qint64 b, qint64 frequency)
{
    qint64 difference = 0;
    // Readings too far apart for a 64-bit difference are subtracted as doubles, giving up
    // resolution.
    if (__builtin_sub_overflow(b, a, &difference))
        return (static_cast<double>(b) - static_cast<double>(a)) / static_cast<double>(frequency);
    // Division truncates toward zero, so both parts share a sign: -1500 ticks at 1000 give -1 and
    // -500, together -1.5.
    const qint64 whole = difference / frequency;
    const qint64 remainder = difference - whole * frequency;
    return static_cast<double>(whole)
        + static_cast<double>(remainder) / static_cast<double>(frequency);
}

qint64 counterAtSeconds(double seconds, qint64 frequency)
{
    const double product = static_cast<double>(frequency) * seconds;
    if (std::isnan(product))
        return 0;
    // Both limits are exact powers of two as doubles.
    const double upper = -static_cast<double>(std::numeric_limits<qint64>::min());
    // Checked before the cast, which is undefined for values out of range.
    if (product >= upper)
        return std::numeric_limits<qint64>::max();
    if (product <= -upper)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(product);
}

} // namespace Tvl::Clock
