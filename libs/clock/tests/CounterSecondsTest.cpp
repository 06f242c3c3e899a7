/*
 * Tests the two counter conversions on fixed numbers, without a real clock. The cases aim at the
 * edges: negative spans, single ticks at huge readings, differences beyond 64 bits, truncation and
 * saturation.
 */
#include "clock/CounterSeconds.h"

#include <gtest/gtest.h>

#include <limits>

using Tvl::Clock::counterAtSeconds;
using Tvl::Clock::counterSecondsBetween;

namespace {

constexpr qint64 nanoTicks = 1000000000;

struct BetweenCase
{
    qint64 a;
    qint64 b;
    qint64 frequency;
    double seconds;
};

} // namespace

TEST(CounterSecondsTest, SecondsBetweenReadings)
{
    const qint64 a = 123456789;
    // Doubles near 2^62 are 1024 apart, so big and big + 1 become the same double; only an integer
    // subtraction keeps the tick.
    const qint64 big = qint64(1) << 62;
    const BetweenCase cases[] = {
        { a, a, nanoTicks, 0.0 },
        { a + nanoTicks + nanoTicks / 2, a, nanoTicks, -1.5 },
        { a, a + nanoTicks + nanoTicks / 2, nanoTicks, 1.5 },
        { 0, 3579545 * 2 + 1, 3579545, 2.0 + 1.0 / 3579545.0 },
        // One tick apart far out on the time line: a plain double difference would give 0.
        { big, big + 1, nanoTicks, 1e-9 },
        { big + 1, big, nanoTicks, -1e-9 },
    };
    for (const BetweenCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b << " at " << c.frequency);
        EXPECT_DOUBLE_EQ(counterSecondsBetween(c.a, c.b, c.frequency), c.seconds);
    }
}

TEST(CounterSecondsTest, DifferenceBeyondTheIntegerRangeStaysFinite)
{
    // The span between the limits does not fit in a qint64, so these calls take the floating-point
    // path.
    const qint64 low = std::numeric_limits<qint64>::min();
    const qint64 high = std::numeric_limits<qint64>::max();
    // 2^64 ticks at 1 GHz.
    EXPECT_NEAR(counterSecondsBetween(low, high, nanoTicks), 18446744073.709552, 1e-3);
    EXPECT_NEAR(counterSecondsBetween(high, low, nanoTicks), -18446744073.709552, 1e-3);
}

TEST(CounterSecondsTest, ReadingAtSecondsTruncatesTowardZero)
{
    EXPECT_EQ(counterAtSeconds(2.0000009, 1000), 2000);
    // The product is -1500.9; rounding down would give -1501 instead.
    EXPECT_EQ(counterAtSeconds(-1.5009, 1000), -1500);
    EXPECT_EQ(counterAtSeconds(0.0, nanoTicks), 0);
    EXPECT_EQ(counterAtSeconds(12.25, nanoTicks), 12250000000);
}

TEST(CounterSecondsTest, ReadingAtSecondsSaturates)
{
    // 1e300 times 1e9 exceeds the largest double and becomes infinity, which must still saturate.
    EXPECT_EQ(counterAtSeconds(1e300, nanoTicks), std::numeric_limits<qint64>::max());
    EXPECT_EQ(counterAtSeconds(-1e300, nanoTicks), std::numeric_limits<qint64>::min());
    EXPECT_EQ(counterAtSeconds(std::numeric_limits<double>::quiet_NaN(), nanoTicks), 0);
}
