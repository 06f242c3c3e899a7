#include "math/ScalarMath.h"

#include "math/Point3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

using namespace Tvl::Math;

namespace {
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Largest = std::numeric_limits<double>::max();

struct UnaryCase
{
    double in;
    double out;
};

void expectSame(double got, double expected)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << got;
    else
        EXPECT_EQ(got, expected);
}
} // namespace

// Rounding

TEST(ScalarMathTest, RoundToInt64IsHalfAwayFromZero)
{
    const struct
    {
        double in;
        qint64 out;
    } cases[] = {
        { 2.5, 3 },
        { -2.5, -3 },
        { 2.4999999, 2 },
        { -0.5, -1 },
        { 0.49999999999999994, 0 }, // 0.5 added first would give 1
        { 9007199254740991.0, 9007199254740991LL }, // 2^53 - 1 stays odd
        { -9223372036854775808.0, std::numeric_limits<qint64>::min() },
        // Out of range and NaN saturate or give 0 instead of undefined casts.
        { 1e300, std::numeric_limits<qint64>::max() },
        { 9223372036854775808.0, std::numeric_limits<qint64>::max() },
        { -1e300, std::numeric_limits<qint64>::min() },
        { Inf, std::numeric_limits<qint64>::max() },
        { -Inf, std::numeric_limits<qint64>::min() },
        { NaN, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundToInt64(c.in), c.out) << c.in;
}

TEST(ScalarMathTest, CheckedIntegerTruncatesOrRefuses)
{
    constexpr std::optional<qint64> none;
    const struct
    {
        double in;
        std::optional<qint64> asInt32;
        std::optional<qint64> asUInt8;
        std::optional<qint64> asInt64;
    } cases[] = {
        { 2.9, 2, 2, 2 },
        { -2.9, -2, none, -2 },
        { -0.5, 0, 0, 0 }, // truncates to zero, which every type holds
        { 255.5, 255, 255, 255 },
        { 256.0, 256, none, 256 },
        { 2147483647.9, 2147483647, none, 2147483647 },
        { 2147483648.0, none, none, 2147483648LL },
        { -2147483648.9, -2147483647 - 1, none, -2147483648LL },
        { -2147483649.0, none, none, -2147483649LL },
        { -9223372036854775808.0, none, none, std::numeric_limits<qint64>::min() },
        { 9223372036854775808.0, none, none, none },
        { 1e300, none, none, none },
        { Inf, none, none, none },
        { -Inf, none, none, none },
        { NaN, none, none, none },
    };
    const auto widened = [](auto value) -> std::optional<qint64> {
        if (!value)
            return std::nullopt;
        return qint64(*value);
    };
    for (const auto &c : cases) {
        EXPECT_EQ(widened(checkedInteger<qint32>(c.in)), c.asInt32) << c.in;
        EXPECT_EQ(widened(checkedInteger<quint8>(c.in)), c.asUInt8) << c.in;
        EXPECT_EQ(checkedInteger<qint64>(c.in), c.asInt64) << c.in;
    }
}

TEST(ScalarMathTest, RoundScaledAndToStep)
{
    EXPECT_DOUBLE_EQ(roundScaled(1.2345, 100.0), 1.23);
    EXPECT_DOUBLE_EQ(roundScaled(-1.235, 100.0), -1.24);
    EXPECT_EQ(roundScaled(1e300, 1.0), 1e300);
    EXPECT_EQ(roundScaled(1e10, 1e9), 1e10); // product beyond 2^63: unchanged
    expectSame(roundScaled(NaN, 10.0), NaN);
    expectSame(roundScaled(Inf, 10.0), Inf);
    expectSame(roundScaled(1.0, Inf), 1.0);

    const struct
    {
        double value;
        double step;
        double out;
    } steps[] = {
        { 7.3, 0.0, 0.0 },
        { 7.3, 0.5, 7.5 },
        { 17.0, 5.0, 15.0 },
        { 17.5, 5.0, 20.0 },
        { -17.5, 5.0, -20.0 },
    };
    for (const auto &c : steps)
        EXPECT_DOUBLE_EQ(roundToStep(c.value, c.step), c.out) << c.value << " / " << c.step;
}

TEST(ScalarMathTest, RoundToDecimals)
{
    const struct
    {
        double value;
        int decimals;
        double out;
    } cases[] = {
        { 2.5, 0, 3.0 },
        { -2.5, 0, -3.0 },
        { 1234.5, -2, 1200.0 },
        { 1250.0, -2, 1300.0 },
        { 0.125, 2, 0.13 },
        { -0.125, 2, -0.13 },
        { 3.14159, 3, 3.142 },
        { 0.49999999999999994, 0, 0.0 },
        { 1.5, 400, 1.5 },
        { 123.0, -400, 0.0 },
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(roundToDecimals(c.value, c.decimals), c.out)
            << c.value << " to " << c.decimals;
        EXPECT_DOUBLE_EQ(Tvl::Math::round(c.value, c.decimals), c.out);
    }
    const double zero = roundToDecimals(-0.004, 2);
    EXPECT_EQ(zero, 0.0);
    EXPECT_FALSE(std::signbit(zero));
    expectSame(roundToDecimals(NaN, 2), NaN);
    expectSame(roundToDecimals(-Inf, 2), -Inf);
}

TEST(ScalarMathTest, TruncFloorCeilDecimals)
{
    const struct
    {
        double value;
        unsigned decimals;
        double trunc;
        double floor;
        double ceil;
    } cases[] = {
        { -1.234, 2, -1.23, -1.24, -1.23 }, { 1.234, 2, 1.23, 1.23, 1.24 },
        { 5.0, 0, 5.0, 5.0, 5.0 }, { -0.5, 0, 0.0, -1.0, 0.0 },
        { 1.5, 400, 1.5, 1.5, 1.5 }, // 10^400 has no finite value
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(truncDecimals(c.value, c.decimals), c.trunc) << c.value;
        EXPECT_DOUBLE_EQ(floorToDecimals(c.value, c.decimals), c.floor) << c.value;
        EXPECT_DOUBLE_EQ(ceilToDecimals(c.value, c.decimals), c.ceil) << c.value;
    }
    expectSame(truncDecimals(NaN, 2), NaN);
    expectSame(floorToDecimals(Inf, 2), Inf);
    expectSame(ceilToDecimals(-Inf, 2), -Inf);
}

TEST(ScalarMathTest, NextUpDownAndSmallHelpers)
{
    EXPECT_EQ(nextUp(1.0), 1.0000000000000002);
    EXPECT_EQ(nextDown(1.0), 0.9999999999999999);
    EXPECT_EQ(nextUp(0.0), 5e-324);
    EXPECT_EQ(nextDown(0.0), -5e-324);
    EXPECT_EQ(nextUp(Largest), Largest);
    EXPECT_EQ(nextDown(-Largest), -Largest);
    EXPECT_EQ(sqr(-3.0), 9.0);

    const struct
    {
        int n;
        int pairs;
    } pairs[] = {
        { 0, 0 }, { 1, 0 }, { 2, 1 }, { 5, 10 }, { -3, 6 }, { 46341, 1073720970 },
        { 65536, 2147450880 },
        { 100000, std::numeric_limits<int>::max() }, // beyond 32 bits: saturated
    };
    for (const auto &c : pairs)
        EXPECT_EQ(pairCount(c.n), c.pairs) << c.n;
}

// Nice values

TEST(ScalarMathTest, NiceStep)
{
    const UnaryCase cases[] = {
        { 37.0, 50.0 },
        { 8000.0, 10000.0 },
        { 1.5, 2.0 },
        { 7.5, 10.0 },
        { -37.0, -50.0 },
        { 0.0, 0.0 },
        { 0.03, 0.02 },
        { 1.0, 1.0 },
        { 3.4, 2.0 },
        { 3.6, 5.0 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(niceStep(c.in), c.out) << c.in;
    expectSame(niceStep(NaN), NaN);
    expectSame(niceStep(Inf), Inf);
}

TEST(ScalarMathTest, NearestNiceValueWithOwnMantissas)
{
    EXPECT_EQ(nearestNiceValue(24.0, {}), 0.0);
    EXPECT_DOUBLE_EQ(nearestNiceValue(24.0, { 1.0, 2.5 }), 25.0);
    // The next decade's first step: 10 * 1 * 10.
    EXPECT_DOUBLE_EQ(nearestNiceValue(80.0, { 1.0, 2.5 }), 100.0);
}

TEST(ScalarMathTest, NiceAxisStep)
{
    const struct
    {
        double value;
        double step;
        int subdivisions;
    } cases[] = {
        { 37.0, 50.0, 5 },
        { 150.0, 200.0, 2 },
        { 0.03, 0.2, 2 },
        { -37.0, -50.0, 5 },
        { 1000.0, 2000.0, 2 },
        { 7.0, 10.0, 5 },
        { 0.0, 0.0, 2 },
        { NaN, 0.0, 2 },
        { Inf, 0.0, 2 },
        { -Inf, 0.0, 2 },
    };
    for (const auto &c : cases) {
        double step = -1.0;
        int subdivisions = -1;
        niceAxisStep(c.value, step, subdivisions);
        EXPECT_DOUBLE_EQ(step, c.step) << c.value;
        EXPECT_EQ(subdivisions, c.subdivisions) << c.value;
    }
}

// Scale and offset

TEST(ScalarMathTest, ApplyAndRemoveScaleOffset)
{
    EXPECT_DOUBLE_EQ(scaleAndOffset(3.0, 1.0, 2.0), 7.0);
    EXPECT_DOUBLE_EQ(removeScaleAndOffset(7.0, 1.0, 2.0), 3.0);
    EXPECT_EQ(removeScaleAndOffset(7.0, 1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(applyScaleOffset(3.0, 1.0, 2.0, 1), 7.0);
    EXPECT_DOUBLE_EQ(applyScaleOffset(3.0, 1.0, 2.0, 0), 8.0);
    for (const int scaleFirst : { 0, 1, -5 }) {
        const double converted = applyScaleOffset(3.25, -1.5, 4.0, scaleFirst);
        EXPECT_DOUBLE_EQ(removeScaleOffset(converted, -1.5, 4.0, scaleFirst), 3.25);
        EXPECT_EQ(removeScaleOffset(converted, -1.5, 0.0, scaleFirst), 0.0);
    }
}

TEST(ScalarMathTest, ScaleOffsetFromTwoPoints)
{
    const struct
    {
        double raw1, converted1, raw2, converted2;
        int scaleFirst;
        bool ok;
        double offset, scale;
    } cases[] = {
        { 10, 25, 20, 45, 1, true, 5.0, 2.0 }, { 10, 25, 20, 45, 0, true, 2.5, 2.0 },
        { 10, 25, 10, 45, 1, false, 0.0, 1.0 }, // equal raw readings
        { 10, 25, 20, 25, 0, false, 0.0, 1.0 }, // equal converted values
    };
    for (const auto &c : cases) {
        double offset = -99.0;
        double scale = -99.0;
        EXPECT_EQ(scaleOffsetFromTwoPoints(
                      offset, scale, c.raw1, c.converted1, c.raw2, c.converted2, c.scaleFirst),
            c.ok);
        EXPECT_DOUBLE_EQ(offset, c.offset);
        EXPECT_DOUBLE_EQ(scale, c.scale);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(applyScaleOffset(c.raw2, offset, scale, c.scaleFirst), c.converted2);
        }
    }
}

TEST(ScalarMathTest, OffsetFromOnePoint)
{
    const struct
    {
        double raw, converted, scale;
        int scaleFirst;
        bool ok;
        double offset;
    } cases[] = {
        { 10, 25, 2, 1, true, 5.0 },
        { 10, 25, 2, 0, true, 2.5 },
        { 0, 7, 2, 1, true, 7.0 }, // second reading taken at 1000
        { 0, 7, 2, 0, true, 3.5 },
        { 10, 25, 0, 1, false, 0.0 },
    };
    for (const auto &c : cases) {
        double offset = -99.0;
        EXPECT_EQ(offsetFromOnePoint(offset, c.raw, c.converted, c.scale, c.scaleFirst), c.ok);
        EXPECT_DOUBLE_EQ(offset, c.offset);
    }
}

// Flags and bits

TEST(ScalarMathTest, Flags)
{
    quint8 small = 0x81;
    setFlag(small, 0x06, true);
    EXPECT_EQ(small, 0x87);
    setFlag(small, 0x81, false);
    EXPECT_EQ(small, 0x06);

    quint32 word = 0xF0000001u;
    setFlag(word, 0x00010000u, true);
    EXPECT_EQ(word, 0xF0010001u);
    setFlag(word, 0xF0000000u, false);
    EXPECT_EQ(word, 0x00010001u);

    const struct
    {
        quint32 before;
        quint32 mask;
        quint32 after;
        bool allSet;
    } toggles[] = {
        { 0x5, 0x5, 0x0, false }, { 0x4, 0x5, 0x5, true }, { 0x0, 0x5, 0x5, true },
        { 0xA, 0x0, 0xA, true }, // an empty mask is always all set
    };
    for (const auto &c : toggles) {
        quint32 flags = c.before;
        EXPECT_EQ(toggleFlag(flags, c.mask), c.allSet);
        EXPECT_EQ(flags, c.after);
    }
}

TEST(ScalarMathTest, BitCount8)
{
    const struct
    {
        quint32 value;
        int bits;
    } cases[]
        = { { 0x00, 0 }, { 0xFF, 8 }, { 0xA5, 4 }, { 0x1FF, 8 }, { 0x80, 1 }, { 0xFFFFFF00u, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(bitCount8(c.value), c.bits) << c.value;
}

// Statistics

TEST(ScalarMathTest, MeanAndSmallHelpers)
{
    const double values[] = { 1.0, 2.0, 3.0, 4.0 };
    EXPECT_DOUBLE_EQ(mean(4, values), 2.5);
    EXPECT_EQ(mean(0, values), 0.0);
    EXPECT_EQ(mean(-1, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(midpoint(3.0, 8.0), 5.5);
    EXPECT_DOUBLE_EQ(difference(3.0, 8.0), -5.0);
    EXPECT_TRUE(isNear(1.0, 1.4, 0.5));
    EXPECT_FALSE(isNear(1.0, 1.5, 0.5)); // strict
}

TEST(ScalarMathTest, WeightedMean)
{
    const double values[] = { 2.0, 4.0 };
    const double weights[] = { 1.0, 3.0 };
    EXPECT_DOUBLE_EQ(weightedMean(2, values, weights), 3.5);
    EXPECT_DOUBLE_EQ(weightedMean(2, values, nullptr), 3.0);
    const double negativeAndNaN[] = { -5.0, NaN };
    EXPECT_DOUBLE_EQ(weightedMean(2, values, negativeAndNaN), 3.0); // both count as 1
    // A weighted sum of exactly 0 gives 0, also when all weights are 0.
    const double balanced[] = { -3.0, 1.0 };
    EXPECT_EQ(weightedMean(2, balanced, weights), 0.0);
    const double zeros[] = { 0.0, 0.0 };
    const double zeroWeights[] = { 0.0, 0.0 };
    EXPECT_EQ(weightedMean(2, zeros, zeroWeights), 0.0);
    EXPECT_EQ(weightedMean(0, values, weights), 0.0);
}

TEST(ScalarMathTest, WeightedMeanFromSigmas)
{
    const double values[] = { 10.0, 20.0 };
    const double sigmas[] = { 1.0, 2.0 };
    double m = 0.0;
    double sd = 0.0;
    EXPECT_DOUBLE_EQ(weightedMeanFromSigmas(2, values, sigmas, &m, &sd), 12.0);
    EXPECT_DOUBLE_EQ(m, 12.0);
    EXPECT_DOUBLE_EQ(sd, 0.8944271909999159);

    EXPECT_DOUBLE_EQ(weightedMeanFromSigmas(2, values, nullptr, nullptr, &sd), 15.0);
    EXPECT_DOUBLE_EQ(sd, 1.0 / std::sqrt(2.0));

    const double zeroSigmas[] = { 0.0, -1.0 };
    EXPECT_DOUBLE_EQ(weightedMeanFromSigmas(2, values, zeroSigmas, nullptr, nullptr), 15.0);

    EXPECT_EQ(weightedMeanFromSigmas(0, values, sigmas, &m, &sd), 0.0);
    EXPECT_EQ(m, 0.0);
    EXPECT_EQ(sd, 1.0);
}

TEST(ScalarMathTest, NormalizeVector)
{
    double v[] = { 3.0, 4.0 };
    EXPECT_DOUBLE_EQ(normalizeVector(v, 2), 5.0);
    EXPECT_DOUBLE_EQ(v[0], 0.6);
    EXPECT_DOUBLE_EQ(v[1], 0.8);

    double tiny[] = { 1e-7, 0.0, -1e-7 };
    EXPECT_EQ(normalizeVector(tiny, 3), 0.0);
    EXPECT_EQ(tiny[0], 1e-7);
    EXPECT_EQ(tiny[2], -1e-7);

    double single[] = { 7.0 };
    EXPECT_EQ(normalizeVector(single, 1), 7.0);
    EXPECT_EQ(single[0], 1.0);
}

TEST(ScalarMathTest, RandomGaussianHasSigmaSpread)
{
    std::srand(12345);
    const int n = 20000;
    const double sigma = 2.0;
    double sum = 0.0;
    double sumSq = 0.0;
    for (int i = 0; i < n; ++i) {
        const double r = randomGaussian(sigma);
        ASSERT_LE(std::fabs(r), 6.0 * sigma);
        sum += r;
        sumSq += r * r;
    }
    const double m = sum / n;
    const double sd = std::sqrt(sumSq / n - m * m);
    EXPECT_NEAR(m, 0.0, 0.06);
    EXPECT_NEAR(sd, sigma, 0.06);
    std::srand(1);
}

TEST(ScalarMathTest, WrapOnce)
{
    const struct
    {
        double value;
        double period;
        double out;
    } cases[] = {
        { -10.0, 360.0, 350.0 },
        { 370.0, 360.0, 10.0 },
        { 800.0, 360.0, 440.0 }, // one period only
        { 360.0, 360.0, 0.0 },
        { 5.0, 0.0, 5.0 },
        { -800.0, 360.0, -440.0 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(wrapOnce(c.value, c.period), c.out) << c.value;
}

// Interpolation

TEST(ScalarMathTest, FractionAndLerp)
{
    EXPECT_DOUBLE_EQ(interpolationFraction(10.0, 20.0, 12.5), 0.25);
    EXPECT_EQ(interpolationFraction(10.0, 10.0, 12.5), 0.0);
    EXPECT_DOUBLE_EQ(lerp(10.0, 20.0, 0.25), 12.5);
    EXPECT_DOUBLE_EQ(lerp(10.0, 20.0, -1.0), 0.0);
}

TEST(ScalarMathTest, InterpolateLinear)
{
    const struct
    {
        double x1, x2, y1, y2, x;
        double clamped;
        double unclamped;
    } cases[] = {
        { 0, 10, 100, 200, 2.5, 125.0, 125.0 },
        { 0, 10, 100, 200, 15, 200.0, 250.0 }, // beyond: held at the nearer end
        { 0, 10, 100, 200, -5, 100.0, 50.0 }, { 0, 10, 200, 100, 15, 100.0, 50.0 },
        { 5, 5, 100, 200, 123, 150.0, 150.0 }, // x1 = x2: mean of the values
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(interpolateLinear(c.x1, c.x2, c.y1, c.y2, c.x, false), c.clamped);
        EXPECT_DOUBLE_EQ(interpolateClamped(c.x1, c.x2, c.y1, c.y2, c.x), c.clamped);
        EXPECT_DOUBLE_EQ(interpolateLinear(c.x1, c.x2, c.y1, c.y2, c.x, true), c.unclamped);
        EXPECT_DOUBLE_EQ(interpolateUnclamped(c.x1, c.x2, c.y1, c.y2, c.x), c.unclamped);
    }
}

TEST(ScalarMathTest, InterpolateCheckedAndInside)
{
    double y = -1.0;
    EXPECT_TRUE(interpolateChecked(0, 10, 100, 200, 5, y));
    EXPECT_DOUBLE_EQ(y, 150.0);
    EXPECT_FALSE(interpolateChecked(0, 10, 100, 200, 15, y));
    EXPECT_DOUBLE_EQ(y, 250.0); // written even when outside

    y = -1.0;
    EXPECT_FALSE(interpolateInside(0, 10, 100, 200, 15, y));
    EXPECT_EQ(y, -1.0); // nothing written
    EXPECT_TRUE(interpolateInside(10, 0, 200, 100, 10, y));
    EXPECT_DOUBLE_EQ(y, 200.0);
}

TEST(ScalarMathTest, BilinearInCell)
{
    const Point3D topLeft(0, 1000, 1), topRight(1000, 1000, 2), bottomRight(1000, 0, 3),
        bottomLeft(0, 0, 4);
    const struct
    {
        double x, y, z;
    } cases[] = {
        { 0, 1000, 1 }, { 1000, 1000, 2 }, { 1000, 0, 3 }, { 0, 0, 4 }, { 500, 500, 2.5 },
        { 250, 750, 1.875 }, { 2000, 0, 2 }, // u = 2: extrapolated
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(
            bilinearInCell(Point3D(c.x, c.y), topLeft, topRight, bottomRight, bottomLeft), c.z)
            << c.x << ", " << c.y;
    }
}

// Angles

TEST(ScalarMathTest, NormalizeAngle360)
{
    const UnaryCase cases[] = {
        { 360.0, 0.0 },
        { 720.0, 0.0 },
        { -360.0, 0.0 },
        { -1e-20, 359.99999999999994 },
        { 359.5, 359.5 },
        { 0.0, 0.0 },
        { -90.0, 270.0 },
        { 1000.0, 280.0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeAngle360(c.in), c.out) << c.in;
}

TEST(ScalarMathTest, NormalizeAngle180)
{
    const UnaryCase cases[] = {
        { 180.0, -180.0 },
        { -180.0, -180.0 },
        { 540.0, -180.0 },
        { 179.9999999, 179.9999999 },
        { 190.0, -170.0 },
        { -190.0, 170.0 },
        { -180.00000000000003, 179.99999999999997 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(normalizeAngle180(c.in), c.out) << c.in;
    EXPECT_LT(normalizeAngle180(-180.00000000000003), 180.0);
}

TEST(ScalarMathTest, OtherRangesAreHalfOpen)
{
    EXPECT_EQ(normalizeAngle400(400.0), 0.0);
    EXPECT_EQ(normalizeAngle400(-1e-20), 399.99999999999994);
    EXPECT_EQ(normalizeAngle400(450.0), 50.0);
    EXPECT_EQ(normalizeAngle200(200.0), -200.0);
    EXPECT_EQ(normalizeAngle200(250.0), -150.0);
    EXPECT_EQ(normalizeAngle2Pi(TwoPi), 0.0);
    EXPECT_EQ(normalizeAngle2Pi(-1e-20), 6.283185307179585);
    EXPECT_DOUBLE_EQ(normalizeAngle2Pi(-Pi / 2.0), 1.5 * Pi);
    EXPECT_EQ(wrapToRange(9.999999999999998, 10.0, 20.0), 19.999999999999996);

    // A NaN passes; infinity has no place in the range.
    EXPECT_TRUE(std::isnan(normalizeAngle360(NaN)));
    EXPECT_TRUE(std::isnan(normalizeAngle360(Inf)));
}

TEST(ScalarMathTest, AngleDifferenceFoldsOnce)
{
    const struct
    {
        double a, b, d;
    } cases[] = {
        { 190, -190, 20 },
        { 600, 0, 240 },
        { 10, 350, 20 },
        { 350, 10, -20 },
        { 180, 0, 180 },
        { 0, 180, -180 },
        { 5, 5, 0 },
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(angleDifference(c.a, c.b), c.d) << c.a << " - " << c.b;
        EXPECT_DOUBLE_EQ(headingDifference(c.a, c.b), c.d);
    }
    EXPECT_NEAR(angleDifferenceRad(0.1, TwoPi - 0.1), 0.2, 1e-12);
    EXPECT_NEAR(angleDifferenceRad(TwoPi - 0.1, 0.1), -0.2, 1e-12);
    EXPECT_DOUBLE_EQ(angleDifferenceRad(Pi, 0.0), Pi);
}

TEST(ScalarMathTest, AngularRate)
{
    EXPECT_EQ(angularRate(10.0, 350.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(angularRate(10.0, 350.0, 2.0), 10.0);
    EXPECT_DOUBLE_EQ(angularRate(350.0, 10.0, 0.5), -40.0);
}

TEST(ScalarMathTest, MeansOfTwoAngles)
{
    const struct
    {
        double a, b, mean360, mean180;
    } cases[] = {
        { 350, 10, 0, 0 },
        { 10, 20, 15, 15 },
        { 170, -170, 180, -180 },
        { 90, 270, 180, -180 },
        { -10, 30, 10, 10 },
        { 200, 220, 210, -150 },
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(meanAngle(c.a, c.b), c.mean360) << c.a << ", " << c.b;
        EXPECT_DOUBLE_EQ(meanAngle180(c.a, c.b), c.mean180) << c.a << ", " << c.b;
    }
}

TEST(ScalarMathTest, MeanAngleOfList)
{
    EXPECT_EQ(meanAngleOfList(nullptr, 3), 0.0);
    const double values[] = { 30.0, 60.0, 90.0 };
    EXPECT_EQ(meanAngleOfList(values, 0), 0.0);
    EXPECT_NEAR(meanAngleOfList(values, 3), 60.0, 1e-12);
    const double seam[] = { 350.0, 20.0 };
    EXPECT_NEAR(meanAngleOfList(seam, 2), 5.0, 1e-12);
    const double west[] = { 260.0, 280.0 };
    EXPECT_NEAR(meanAngleOfList(west, 2), 270.0, 1e-12);
    const double north[] = { 0.0 };
    EXPECT_EQ(meanAngleOfList(north, 1), 0.0);
}

TEST(ScalarMathTest, InterpolateAngles)
{
    EXPECT_EQ(interpolateAngle180(170.0, -170.0, 0.5), -180.0);
    EXPECT_DOUBLE_EQ(interpolateAngle180(-170.0, 170.0, 0.25), -175.0);
    EXPECT_DOUBLE_EQ(interpolateAngle360(350.0, 10.0, 0.25), 355.0);
    EXPECT_DOUBLE_EQ(interpolateAngle360(10.0, 350.0, 0.75), 355.0);
    EXPECT_DOUBLE_EQ(interpolateAngle360(0.0, 180.0, 0.5), 90.0); // exactly 180 apart: no fold

    EXPECT_EQ(interpolateAngle(0.0, 10.0, 350.0, 10.0, 5.0), 0.0);
    EXPECT_DOUBLE_EQ(interpolateAngle(0.0, 10.0, 350.0, 10.0, 20.0), 10.0); // clamped
    EXPECT_DOUBLE_EQ(interpolateAngle(0.0, 10.0, 350.0, 10.0, -5.0), 350.0);
    EXPECT_EQ(interpolateAngleSigned(0.0, 10.0, 170.0, -170.0, 5.0), -180.0);
    EXPECT_DOUBLE_EQ(interpolateAngleSigned(0.0, 10.0, 350.0, 30.0, 2.5), 0.0);
}

TEST(ScalarMathTest, InterpolateAngleScaled)
{
    const struct
    {
        double x1, x2, a1, a2, x, unit, out;
    } cases[] = {
        { 0, 10, -1, -1, 5, 1, 0 }, // both missing
        { 0, 10, -1, 40, 5, 1, 40 }, // first missing
        { 0, 10, 30, -1, 5, 1, 30 }, // second missing
        { 0, 10, 350, 10, 5, 1, 360 }, // not normalised
        { 0, 10, 350, 10, 5, 0, 360 }, // unit 0 means degrees
        { 0, 10, 35000, 1000, 5, 0.01, 36000 }, // hundredths of a degree
        { 0, 10, 35000, 1000, 5, -0.01, 36000 }, { 4, 4, 10, 30, 99, 1, 20 }, // x1 = x2: halfway
        { 0, 10, 10, 30, 20, 1, 50 }, // not clamped
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(interpolateAngleScaled(c.x1, c.x2, c.a1, c.a2, c.x, c.unit), c.out)
            << c.a1 << " " << c.a2 << " unit " << c.unit;
    }
}
