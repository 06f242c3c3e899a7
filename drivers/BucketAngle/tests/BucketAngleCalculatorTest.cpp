/*
 * Checks the bucket angle calculator for each sensor type against hand-worked angles, and its
 * behaviour at limits and with shapes that have no solution. Every test builds a setup, selects a
 * shape with setShape and then reads the fixed angles or calls compute with stick pitch first and
 * sensor value second. The two limit flags carry meaning together: one alone reports a limited
 * input, both at once report that no angle could be worked out.
 */
#include "BucketAngleCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The given shape replaces the whole list, so index 0 is the only valid choice. The default
// argument supplies the built-in dimensions that the expected numbers rest on.
BucketAngleCalculator calculatorFor(int type, const ShapeParameters &shape = ShapeParameters())
{
    BucketAngleSetup setup;
    setup.Type = type;
    setup.shapes = { shape };
    BucketAngleCalculator calculator;
    calculator.setShape(setup, 0);
    return calculator;
}

} // namespace

// Expected angles from the law of cosines worked by hand (python3 math, independently of this
// code): FEG on EF 5.057, EG 3.4836, FG 1.889; AEF on AE 0.6563, EF 5.057, AF 5.713.
TEST(BucketAngleCalculatorTest, FixedStickAnglesOfTheDefaultShape)
{
    const BucketAngleCalculator calculator = calculatorFor(1);
    EXPECT_NEAR(calculator.angleFEG(), 14.30698, 1e-5);
    // AE + EF = 5.7133 barely exceeds AF = 5.713, so this triangle is almost flat. Near 180
    // degrees a tiny change in a side moves the angle a lot, so the default dimensions can't be
    // rounded without breaking this value.
    EXPECT_NEAR(calculator.angleAEF(), 178.15856, 1e-5);
}

TEST(BucketAngleCalculatorTest, CylinderDistanceBucket)
{
    const BucketAngleCalculator calculator = calculatorFor(1);
    const struct
    {
        // The first and last lengths are exactly DGMin and DGMax, which shows that the limits
        // themselves count as in range and raise no flag.
        double length, angle;
    } cases[] = { { 2.608, 135.6854 }, { 3.5, 62.0848 }, { 4.286, -40.1442 } };
    // Starts above any expected angle so that the first comparison passes; after that the angle
    // must fall as the cylinder gets longer.
    double previous = 1000.0;
    for (const auto &c : cases) {
        const BucketAngleResult result = calculator.compute(0.0, c.length);
        EXPECT_NEAR(result.RelativeAngle, c.angle, 1e-3) << c.length;
        EXPECT_NEAR(result.AbsoluteAngle, c.angle, 1e-3) << c.length;
        EXPECT_FALSE(result.BelowMinimum || result.AboveMaximum);
        EXPECT_DOUBLE_EQ(result.LimitedCylinderLength, c.length);
        EXPECT_LT(result.RelativeAngle, previous);
        previous = result.RelativeAngle;
    }
    // Stick pitch moves the absolute angle only: 62.0848 + 10 = 72.0848, while the relative angle
    // stays.
    const BucketAngleResult pitched = calculator.compute(10.0, 3.5);
    EXPECT_NEAR(pitched.AbsoluteAngle, 72.0848, 1e-3);
    EXPECT_NEAR(pitched.RelativeAngle, 62.0848, 1e-3);
}

TEST(BucketAngleCalculatorTest, CylinderLengthIsLimited)
{
    const BucketAngleCalculator calculator = calculatorFor(1);
    // 1.0 is raised to DGMin and 9.0 lowered to DGMax, each with just its own flag set.
    const BucketAngleResult below = calculator.compute(0.0, 1.0);
    EXPECT_DOUBLE_EQ(below.LimitedCylinderLength, 2.608);
    EXPECT_TRUE(below.BelowMinimum);
    EXPECT_FALSE(below.AboveMaximum);
    const BucketAngleResult above = calculator.compute(0.0, 9.0);
    EXPECT_DOUBLE_EQ(above.LimitedCylinderLength, 4.286);
    EXPECT_TRUE(above.AboveMaximum);
    EXPECT_FALSE(above.BelowMinimum);
}

TEST(BucketAngleCalculatorTest, PitchSensorLimits)
{
    // For this type the limits apply to the angle AED, not to a length, so LimitedCylinderLength
    // stays 0. An AED of 2 must give the same result as 5.
    const BucketAngleCalculator calculator = calculatorFor(0);
    // AED = AEToArmAngle + sensor - stick pitch.
    const BucketAngleResult low = calculator.compute(10.0, 10.56); // AED 2
    EXPECT_TRUE(low.BelowMinimum);
    EXPECT_FALSE(low.AboveMaximum);
    EXPECT_DOUBLE_EQ(low.LimitedCylinderLength, 0.0);
    const BucketAngleResult at5 = calculator.compute(10.0, 13.56); // AED 5 exactly
    EXPECT_FALSE(at5.BelowMinimum);
    EXPECT_NEAR(low.RelativeAngle, at5.RelativeAngle, 1e-9);
    // 1.44 + 168.56 = 170 must match the result for 1.44 + 158.56 = 160, the upper limit.
    const BucketAngleResult high = calculator.compute(0.0, 168.56); // AED 170
    EXPECT_TRUE(high.AboveMaximum);
    EXPECT_NEAR(high.RelativeAngle, calculator.compute(0.0, 158.56).RelativeAngle, 1e-9);
}

TEST(BucketAngleCalculatorTest, DistanceOnlyGivesTheLengthAlone)
{
    // Type 4 passes the length through and leaves both angles at 0 in spite of the 20 degree
    // pitch. Type 9 stands for an unknown type, which gives no length either.
    const BucketAngleResult result = calculatorFor(4).compute(20.0, 3.0);
    EXPECT_EQ(result.AbsoluteAngle, 0.0);
    EXPECT_EQ(result.RelativeAngle, 0.0);
    EXPECT_DOUBLE_EQ(result.LimitedCylinderLength, 3.0);
    EXPECT_FALSE(result.BelowMinimum || result.AboveMaximum);
    const BucketAngleResult other = calculatorFor(9).compute(20.0, 3.0);
    EXPECT_EQ(other.LimitedCylinderLength, 0.0);
}

TEST(BucketAngleCalculatorTest, UnsolvableShapeGivesZerosAndBothFlags)
{
    ShapeParameters shape;
    // Zero sides put a zero in the denominator of the law of cosines. The results must come out as
    // plain zeros with both flags set, so that no NaN reaches a consumer.
    shape.AE = 0.0;
    shape.ED = 0.0;
    for (int type : { 0, 1, 2 }) {
        const BucketAngleResult result = calculatorFor(type, shape).compute(0.0, 3.0);
        EXPECT_EQ(result.AbsoluteAngle, 0.0) << type;
        EXPECT_EQ(result.RelativeAngle, 0.0) << type;
        EXPECT_TRUE(result.BelowMinimum && result.AboveMaximum) << type;
        EXPECT_FALSE(std::isnan(result.LimitedCylinderLength));
    }
}

TEST(BucketAngleCalculatorTest, StretchedLinksStayFinite)
{
    ShapeParameters shape;
    // The links together span 0.2, but D and A are at least 0.9792 - 0.6563 = 0.3229 apart at any
    // angle, so they cannot meet. The result must still be finite and must not carry the two-flag
    // mark of an unsolvable shape.
    shape.AB = 0.1;
    shape.DB = 0.1;
    const BucketAngleResult result = calculatorFor(1, shape).compute(0.0, 3.0);
    EXPECT_TRUE(std::isfinite(result.RelativeAngle));
    EXPECT_FALSE(result.BelowMinimum && result.AboveMaximum);
}

TEST(BucketAngleCalculatorTest, GrabWithLevelPivots)
{
    ShapeParameters shape;
    shape.VerGX = shape.VerEX; // dy = 0: r's quotient is infinite
    shape.HorGX = 0.3;
    shape.HorEX = 0.3; // EG longer than dx: r = acosd(+1) = 0
    const BucketAngleCalculator calculator = calculatorFor(3, shape);
    const BucketAngleResult result = calculator.compute(5.0, 3.0);
    // m = acosd((ED² + EG² - L²) / (2 EG ED)), by hand 60.0997 deg.
    const double m = std::acos((0.9792 * 0.9792 + 3.4836 * 3.4836 - 9.0) / (2 * 3.4836 * 0.9792))
        * 180.0 / M_PI;
    // With r = 0 the relative angle is m - 90, and the pitch of 5 makes the absolute one m - 85.
    EXPECT_NEAR(result.RelativeAngle, m - 90.0, 1e-9);
    EXPECT_NEAR(result.AbsoluteAngle, m - 85.0, 1e-9);
    EXPECT_FALSE(result.BelowMinimum || result.AboveMaximum);

    // dx = 10 - 0.3 = 9.7 exceeds EG = 3.4836, so the quotient is negative infinity and must be
    // held at -1.
    shape.HorGX = 10.0; // EG shorter than dx: r = 180
    const BucketAngleResult wide = calculatorFor(3, shape).compute(0.0, 3.0);
    EXPECT_NEAR(wide.RelativeAngle, m + 180.0 - 90.0, 1e-9);
    EXPECT_TRUE(std::isfinite(wide.AbsoluteAngle));
}

TEST(BucketAngleCalculatorTest, FixedAnglesFollowTheShapeIndexOnly)
{
    BucketAngleSetup setup;
    setup.Type = 1;
    BucketAngleCalculator calculator;
    calculator.setShape(setup, 0);
    const double feg = calculator.angleFEG();
    // Editing the shape in place and selecting the same index again keeps the angles worked out
    // earlier; only a changed index renews them.
    setup.shapes[0].FG = 2.5;
    calculator.setShape(setup, 0);
    EXPECT_EQ(calculator.angleFEG(), feg);
    // The copy carries FG = 2.5, so index 1 gives an FEG of about 26.8 degrees instead of 14.3.
    setup.shapes.append(setup.shapes[0]);
    calculator.setShape(setup, 1);
    EXPECT_NE(calculator.angleFEG(), feg);
}
