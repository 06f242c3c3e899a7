#include "math/Bearings.h"

#include "math/ScalarMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl::Math;

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(BearingsTest, NormalizeAngleSigned2Pi)
{
    EXPECT_EQ(normalizeAngleSigned2Pi(TwoPi), -TwoPi);
    EXPECT_EQ(normalizeAngleSigned2Pi(-TwoPi), -TwoPi);
    EXPECT_DOUBLE_EQ(normalizeAngleSigned2Pi(3.0 * Pi), -Pi);
    EXPECT_DOUBLE_EQ(normalizeAngleSigned2Pi(1.0), 1.0);
    EXPECT_DOUBLE_EQ(normalizeAngleSigned2Pi(-1.0), -1.0);
}

TEST(BearingsTest, DegreesToDms)
{
    const struct
    {
        double value;
        bool latitude;
        int decimals;
        int degrees;
        int minutes;
        double seconds;
        char hemisphere;
    } cases[] = {
        { -0.5, false, 2, 0, 30, 0.0, 'W' },
        { 95.0, true, -1, 90, 0, 0.0, 'N' }, // clamped to the pole
        { -95.0, true, -1, 90, 0, 0.0, 'S' },
        { 10.99999999, true, 2, 11, 0, 0.0, 'N' }, // seconds carry into degrees
        { 89.99999999, true, 2, 90, 0, 0.0, 'N' }, // not limited after the carry
        { -33.5125, true, 2, 33, 30, 45.0, 'S' },
        { 190.0, false, 0, 170, 0, 0.0, 'W' }, // longitude wrapped to -170
        { 180.0, false, 0, 180, 0, 0.0, 'W' },
        { 12.25, false, -1, 12, 15, 0.0, 'E' },
        { NaN, true, 2, 0, 0, 0.0, '\0' }, // no degree count for NaN
        { NaN, false, 2, 0, 0, 0.0, '\0' },
    };
    for (const auto &c : cases) {
        int degrees = -1;
        int minutes = -1;
        double seconds = -1.0;
        char hemisphere = '?';
        degreesToDms(c.value, c.latitude, degrees, minutes, seconds, hemisphere, c.decimals);
        EXPECT_EQ(degrees, c.degrees) << c.value;
        EXPECT_EQ(minutes, c.minutes) << c.value;
        EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.value;
        EXPECT_EQ(hemisphere, c.hemisphere) << c.value;
    }

    // Without rounding the seconds keep their fraction.
    int degrees = 0;
    int minutes = 0;
    double seconds = 0.0;
    char hemisphere = 0;
    degreesToDms(10.99999999, true, degrees, minutes, seconds, hemisphere, -1);
    EXPECT_EQ(degrees, 10);
    EXPECT_EQ(minutes, 59);
    EXPECT_NEAR(seconds, 59.999964, 1e-6);
}

TEST(BearingsTest, DegreesToDm)
{
    const struct
    {
        double value;
        bool latitude;
        int decimals;
        int degrees;
        double minutes;
        char hemisphere;
    } cases[] = {
        { 10.5, true, 2, 10, 30.0, 'N' },
        { -10.9999999, true, 3, 11, 0.0, 'S' }, // 59.999994 rounds to 60
        { -0.25, false, -1, 0, 15.0, 'W' },
        { NaN, false, 2, 0, 0.0, '\0' },
    };
    for (const auto &c : cases) {
        int degrees = -1;
        double minutes = -1.0;
        char hemisphere = '?';
        degreesToDm(c.value, c.latitude, degrees, minutes, hemisphere, c.decimals);
        EXPECT_EQ(degrees, c.degrees) << c.value;
        EXPECT_NEAR(minutes, c.minutes, 1e-9) << c.value;
        EXPECT_EQ(hemisphere, c.hemisphere) << c.value;
    }
}

TEST(BearingsTest, DmsToDegrees)
{
    const struct
    {
        char hemisphere;
        double sign;
    } cases[] = { { 'N', 1 }, { 'E', 1 }, { 'S', -1 }, { 's', -1 }, { 'W', -1 }, { 'w', -1 },
        { 'x', 1 }, { 0, 1 } };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(dmsToDegrees(10, 30, 36.0, c.hemisphere), c.sign * 10.51) << c.hemisphere;
}

TEST(BearingsTest, Sinc)
{
    const struct
    {
        double x;
        bool normalized;
        double value;
    } cases[] = {
        { 0.0, false, 1.0 },
        { 1e-20, false, 1.0 },
        { 1.0, false, 0.8414709848078965 },
        { -1.0, false, 0.8414709848078965 },
        { 0.5, true, 0.6366197723675814 },
        { 1e-5, false, 0.9999999999833333 }, // series with the fourth-order term
        { 1e-9, false, 1.0 - 1e-18 / 6.0 },
        { 1.0, true, 0.0 },
    };
    for (const auto &c : cases)
        EXPECT_NEAR(sinc(c.x, c.normalized), c.value, 1e-16) << c.x;
}

TEST(BearingsTest, SincDerivative)
{
    const struct
    {
        double x;
        bool normalized;
        double value;
    } cases[] = {
        { 1.0, false, -0.30116867893975674 },
        { 0.0, false, 0.0 },
        { 1e-9, false, 0.0 }, // x^2 below epsilon
        { 1e-5, false, -1e-5 / 3.0 }, // x^2 below sqrt(epsilon)
        { 0.005, false, -0.001666662499985705 }, // two-term series
        { -1.0, false, 0.30116867893975674 }, // odd function
        { 1.0 / Pi, true, -0.30116867893975674 },
    };
    for (const auto &c : cases)
        EXPECT_NEAR(sincDerivative(c.x, c.normalized), c.value, 1e-13) << c.x;
}

TEST(BearingsTest, MeanAndStdDevFromSums)
{
    double m = -1.0;
    double sd = -1.0;
    meanAndStdDevFromSums(m, sd, 5.0, 7.0, 0);
    EXPECT_EQ(m, 0.0);
    EXPECT_EQ(sd, 0.0);
    meanAndStdDevFromSums(m, sd, 6.0, 14.0, 3); // 1, 2, 3
    EXPECT_DOUBLE_EQ(m, 2.0);
    EXPECT_DOUBLE_EQ(sd, 0.816496580927726);
    meanAndStdDevFromSums(m, sd, 3.0, 2.9999999, 3); // variance slightly negative
    EXPECT_DOUBLE_EQ(m, 1.0);
    EXPECT_EQ(sd, 0.0);
}

TEST(BearingsTest, MeanAndStdDev)
{
    const struct
    {
        std::vector<double> values;
        double mean;
        double sd;
    } cases[] = {
        { {}, 0.0, 0.0 },
        { { 5.0 }, 5.0, 0.0 },
        { { 2, 4, 4, 4, 5, 5, 7, 9 }, 5.0, 2.138089935299395 },
    };
    for (const auto &c : cases) {
        double m = -1.0;
        double sd = -1.0;
        meanAndStdDev(m, sd, c.values);
        EXPECT_DOUBLE_EQ(m, c.mean);
        EXPECT_DOUBLE_EQ(sd, c.sd);
    }
}

TEST(BearingsTest, MeanAndStdDevOfAnglesAcrossTheSeam)
{
    double m = -1.0;
    double sd = -1.0;
    // Reference 10: residuals -20, 0, 10.
    meanAndStdDevOfAngles(m, sd, { 350.0, 10.0, 20.0 });
    EXPECT_NEAR(m, 6.666666666666666, 1e-12);
    EXPECT_NEAR(sd, 15.275252316519468, 1e-12);
    // Reference 350 (the middle element): residuals 20, 0, 0, 30; the mean is
    // not normalised.
    meanAndStdDevOfAngles(m, sd, { 10.0, 350.0, 350.0, 20.0 });
    EXPECT_NEAR(m, 362.5, 1e-12);
    meanAndStdDevOfAngles(m, sd, { 359.0 });
    EXPECT_EQ(m, 359.0);
    EXPECT_EQ(sd, 0.0);
}

TEST(BearingsTest, Lengths)
{
    EXPECT_DOUBLE_EQ(hypot2D(3.0, -4.0), 5.0);
    EXPECT_DOUBLE_EQ(hypot3D(2.0, 3.0, -6.0), 7.0);
    EXPECT_DOUBLE_EQ(offsetLength(NaN, NaN, NaN, 3.0, 4.0), 5.0);
}

TEST(BearingsTest, ArcDistance)
{
    const struct
    {
        double radius;
        double length;
    } cases[] = {
        { 0.0, 2.0 },
        { 0.5, 2.0 }, // shorter than half the chord: the chord
        { -0.5, 2.0 },
        { 1.0, Pi }, // semicircle
        { -1.0, Pi },
        { 2.0, 2.0943951023931953 },
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(arcDistance2D(0, 0, 0, 2, c.radius), c.length, 1e-15) << c.radius;
        EXPECT_NEAR(chordToArcLength(0, 0, 0, 2, c.radius), c.length, 1e-15) << c.radius;
        EXPECT_NEAR(arcDistance3D(1, 1, 5, 1, 1, 7, c.radius), c.length, 1e-15) << c.radius;
    }
    EXPECT_DOUBLE_EQ(arcDistance3D(0, 0, 0, 1, 2, 2, 0.0), 3.0);
}

TEST(BearingsTest, BearingWithArc)
{
    const struct
    {
        double radius;
        bool atStart;
        double bearing;
    } cases[] = {
        { 2.0, true, 11.0 * Pi / 6.0 }, { 2.0, false, Pi / 6.0 }, // right-hand turn
        { -2.0, true, Pi / 6.0 }, { -2.0, false, 11.0 * Pi / 6.0 }, // left-hand turn
        { 0.0, true, 0.0 }, { 0.5, true, 0.0 }, // chord too long
        { 1.0, true, 1.5 * Pi }, { 1.0, false, Pi / 2.0 }, // semicircle
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(bearingRad(0, 0, 0, 2, c.radius, c.atStart), c.bearing, 1e-12)
            << c.radius << " " << c.atStart;
        EXPECT_NEAR(bearingDeg(0, 0, 0, 2, c.radius, c.atStart), c.bearing * RadToDeg, 1e-10);
    }
    EXPECT_NEAR(bearingDeg(0, 0, 2, 0, 2.0, true), 60.0, 1e-12);
    EXPECT_EQ(bearingDeg(3, 3, 3, 3, 2.0, true), 0.0);
}

TEST(BearingsTest, VectorBearing)
{
    const struct
    {
        double dx;
        double dy;
        double degrees;
    } cases[] = {
        { 0, 0, 0 },
        { 1, 0, 90 },
        { 0, -1, 180 },
        { -1, 0, 270 },
        { 0, 1, 0 },
        { 1, 1, 45 },
        { -1, -1, 225 },
        { -0.0, 1, 0 },
        { -1, 1e-300, 270 },
    };
    for (const auto &c : cases) {
        const double got = vectorBearingDeg(c.dx, c.dy);
        EXPECT_NEAR(got, c.degrees, 1e-12) << c.dx << ", " << c.dy;
        EXPECT_FALSE(std::signbit(got)) << c.dx << ", " << c.dy;
        EXPECT_NEAR(vectorBearingRad(c.dx, c.dy), c.degrees * DegToRad, 1e-14);
    }
}

TEST(BearingsTest, SpeedFromOffset)
{
    const struct
    {
        double seconds;
        double speed;
    } cases[] = {
        { 0.0, 0.0 }, { 100.0, 5.0 }, { -100.0, 5.0 }, { -86000.0, 1.25 }, // a day wrap: 400 s
        { -43200.0, 500.0 / 43200.0 }, { -86400.0, 0.0 }, // wraps to no interval at all
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(speedFromOffset(300.0, 400.0, c.seconds), c.speed) << c.seconds;
}

TEST(BearingsTest, PolarOffsets)
{
    double x = 0.0;
    double y = 0.0;
    polarOffset(100.0, 200.0, 10.0, 30.0, x, y);
    EXPECT_NEAR(x, 105.0, 1e-12);
    EXPECT_NEAR(y, 208.660254037844387, 1e-12);

    double z = 0.0;
    polarOffset3D(0.0, 0.0, 1.0, 10.0, 180.0, -30.0, x, y, z);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, -8.660254037844387, 1e-12);
    EXPECT_NEAR(z, -4.0, 1e-12);
}

TEST(BearingsTest, PolarOffsetScaled)
{
    double x = 1.0;
    double y = 2.0;
    EXPECT_FALSE(polarOffsetScaled(x, y, 10.0, 90.0, 0.0));
    EXPECT_FALSE(polarOffsetScaled(x, y, 0.0, 90.0, 3.0));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_TRUE(polarOffsetScaled(x, y, 10.0, 90.0, 0.5));
    EXPECT_NEAR(x, 6.0, 1e-12);
    EXPECT_NEAR(y, 2.0, 1e-12);
}

TEST(BearingsTest, PolarOffsetPerAxis)
{
    const struct
    {
        double unitX, unitY, scale, distance;
        bool ok;
    } refused[] = {
        { 0.0009, 1.0, 1.0, 10.0, false },
        { 1.0, -0.0009, 1.0, 10.0, false },
        { 1.0, 1.0, 0.0, 10.0, false },
        { 1.0, 1.0, 1.0, 0.0, false },
    };
    for (const auto &c : refused) {
        double x = 1.0;
        double y = 2.0;
        EXPECT_FALSE(polarOffsetPerAxis(x, y, c.distance, 45.0, c.unitX, c.unitY, c.scale));
        EXPECT_EQ(x, 1.0);
        EXPECT_EQ(y, 2.0);
    }
    double x = 0.0;
    double y = 0.0;
    EXPECT_TRUE(polarOffsetPerAxis(x, y, 5.0, 30.0, 2.0, 0.5, 2.0));
    EXPECT_NEAR(x, 2.5, 1e-12); // 10 * sin 30 / 2
    EXPECT_NEAR(y, 17.320508075688775, 1e-12); // 10 * cos 30 / 0.5
}

TEST(BearingsTest, Rotate2DIsCounterClockwise)
{
    double x = 1.0;
    double y = 0.0;
    rotate2D(x, y, 90.0);
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NEAR(y, 1.0, 1e-15);
    rotate2D(x, y, 45.0);
    EXPECT_NEAR(x, -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(y, std::sqrt(0.5), 1e-15);
}

TEST(BearingsTest, OffsetByHeading)
{
    const struct
    {
        double starboard, forward, heading, x, y;
    } cases[] = {
        { 0, 1, 0, 10, 21 },
        { 1, 0, 0, 11, 20 }, // heading north
        { 0, 1, 90, 11, 20 },
        { 1, 0, 90, 10, 19 }, // heading east: starboard is south
        { 2, 3, 180, 8, 17 },
    };
    for (const auto &c : cases) {
        double x = 0.0;
        double y = 0.0;
        offsetByHeading(10.0, 20.0, c.starboard, c.forward, c.heading, x, y);
        EXPECT_NEAR(x, c.x, 1e-12) << c.heading;
        EXPECT_NEAR(y, c.y, 1e-12) << c.heading;
    }
    double x = 0.0;
    double y = 0.0;
    // p is 1 ahead of c; turned by 90 it lies east of the new position.
    relocateByHeading(10.0, 20.0, 5.0, 5.0, 5.0, 6.0, 90.0, x, y);
    EXPECT_NEAR(x, 11.0, 1e-12);
    EXPECT_NEAR(y, 20.0, 1e-12);
}

TEST(BearingsTest, RotateAnglePair)
{
    double alpha = 10.0;
    double beta = 20.0;
    rotateAnglePair(alpha, beta, 0.0);
    EXPECT_NEAR(alpha, 10.0, 1e-12);
    EXPECT_NEAR(beta, 20.0, 1e-12);
    rotateAnglePair(alpha, beta, 30.0);
    EXPECT_NEAR(alpha, -1.0330021084673182, 1e-12);
    EXPECT_NEAR(beta, 22.245989694114957, 1e-12);
}

TEST(BearingsTest, AlongDirectionDifference)
{
    EXPECT_NEAR(alongDirectionDifference(30.0, 2.0, 90.0, 1.0, 30.0), 1.5, 1e-12);
    EXPECT_NEAR(alongDirectionDifference(390.0, 2.0, -270.0, 1.0, 30.0), 1.5, 1e-12);
    EXPECT_NEAR(alongDirectionDifference(0.0, 1.0, 180.0, 1.0, 0.0), 2.0, 1e-12);
}

TEST(BearingsTest, VectorDifferences)
{
    // First vector (0, 1); third vector of length 2 along the reference east.
    const double expectedLength = std::sqrt(5.0);
    const double expectedBearing = 296.565051177078;
    const struct
    {
        const char *name;
        void (*run)(double &, double &);
    } cases[] = {
        { "relative",
            [](double &l, double &d) {
                vectorDifferenceByHeading(7, 8, 1.0, 0.0, 90.0, 0.0, 2.0, 90.0, l, d, false);
            } },
        { "relative, heading 30",
            [](double &l, double &d) {
                vectorDifferenceByHeading(7, 8, 1.0, -30.0, 90.0, 30.0, 2.0, 60.0, l, d, false);
            } },
        { "absolute, heading 30",
            [](double &l, double &d) {
                vectorDifferenceByHeading(7, 8, 1.0, 0.0, 120.0, 30.0, 2.0, 90.0, l, d, true);
            } },
        { "change form",
            [](double &l, double &d) {
                vectorDifferenceByHeadingChange(7, 8, 1.0, 0.0, 90.0, 0.0, 2.0, l, d, false);
            } },
    };
    for (const auto &c : cases) {
        double length = -1.0;
        double direction = -1.0;
        c.run(length, direction);
        EXPECT_NEAR(length, expectedLength, 1e-12) << c.name;
        EXPECT_NEAR(direction, expectedBearing, 1e-10) << c.name;
    }

    double length = -1.0;
    double direction = -1.0;
    vectorDifferenceByHeading(0, 0, 1.0, 45.0, 45.0, 0.0, 1.0, 45.0, length, direction, false);
    EXPECT_NEAR(length, 0.0, 1e-15);
    EXPECT_EQ(direction, 0.0);
}

TEST(BearingsTest, RelativeVectorDifference)
{
    // (0, 1) - (1, 0) in both modes.
    double length = -1.0;
    double direction = -1.0;
    relativeVectorDifference(1.0, 0.0, 0.0, 90.0, 1.0, 0.0, length, direction, false);
    EXPECT_NEAR(length, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(direction, 315.0, 1e-10);
    relativeVectorDifference(1.0, 90.0, 45.0, 45.0, 1.0, 45.0, length, direction, true);
    EXPECT_NEAR(length, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(direction, 315.0, 1e-10);
}

TEST(BearingsTest, InterpolatedCorrections)
{
    // A runs 1 -> 3, B runs 2 -> 6 over t 0 -> 10; at t 5: A 2, B 4.
    EXPECT_DOUBLE_EQ(applyInterpolatedDifference(5, 100, 0, 1, 2, 10, 3, 6), 98.0);
    EXPECT_DOUBLE_EQ(applyInterpolatedDifferenceAt(0.5, 100, 1, 2, 3, 6), 98.0);
    EXPECT_DOUBLE_EQ(applyInterpolatedChange(5, 100, 0, 1, 2, 10, 3, 6), 97.0);
    EXPECT_DOUBLE_EQ(applyInterpolatedChangeAt(0.5, 100, 1, 2, 3, 6), 97.0);
    // Equal instants: the first samples alone.
    EXPECT_DOUBLE_EQ(applyInterpolatedDifference(5, 100, 4, 1, 2, 4, 3, 6), 99.0);
    EXPECT_DOUBLE_EQ(applyInterpolatedChange(5, 100, 4, 1, 2, 4, 3, 6), 98.0);
}

TEST(BearingsTest, Ellipse)
{
    EXPECT_DOUBLE_EQ(ellipseArea(2.0, 3.0), 6.0 * Pi);
    EXPECT_DOUBLE_EQ(ellipsePerimeter(1.0, 1.0), TwoPi);
    EXPECT_DOUBLE_EQ(ellipsePerimeter(1.0, 0.0), 3.998390650023373);
    EXPECT_EQ(ellipsePerimeter(0.0, 0.0), 0.0);
}
