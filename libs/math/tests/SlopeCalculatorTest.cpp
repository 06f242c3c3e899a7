#include "math/SlopeCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Math;

TEST(SlopeCalculatorTest, PlanesThroughThreePoints)
{
    struct Case
    {
        Point3D b, c;
        double slopeX, slopeY, angle, direction;
    };
    const Case cases[] = {
        { { 1, 0, 1 }, { 0, 1, 0 }, 1, 0, 45, 90 },
        { { 1, 0, 0 }, { 0, 1, -1 }, 0, -1, 45, 180 },
        { { 1, 0, -1 }, { 0, 1, 0 }, -1, 0, 45, 270 },
        { { 1, 0, 0 }, { 0, 1, 1 }, 0, 1, 45, 0 },
        // Rising towards north-west: atan(-1/1) + 360.
        { { 1, 0, -1 }, { 0, 1, 1 }, -1, 1, std::atan(std::sqrt(2.0)) * 180 / M_PI, 315 },
    };
    for (const Case &c : cases) {
        SlopeCalculator calculator(std::vector<Point3D> { { 0, 0, 0 }, c.b, c.c });
        EXPECT_TRUE(calculator.compute(SlopeCalculator::PlaneFit));
        EXPECT_TRUE(calculator.isPlaneValid());
        EXPECT_NEAR(c.slopeX, calculator.slopeX(), 1e-15);
        EXPECT_NEAR(c.slopeY, calculator.slopeY(), 1e-15);
        EXPECT_NEAR(c.angle, calculator.slopeAngle(), 1e-12);
        EXPECT_NEAR(c.direction, calculator.slopeDirection(), 1e-12);
    }
}

TEST(SlopeCalculatorTest, CollinearPointsGiveNoPlane)
{
    const Point3D onALine[] = { { 0, 0, 1 }, { 1, 1, 2 }, { 2, 2, 5 }, { 3, 3, 0 } };
    SlopeCalculator calculator(onALine, 4);
    EXPECT_FALSE(calculator.compute(SlopeCalculator::PlaneFitAndResiduals));
    EXPECT_FALSE(calculator.isPlaneValid());
    EXPECT_EQ(0.0, calculator.centreX());
    EXPECT_EQ(0.0, calculator.centreZ());
    EXPECT_EQ(0.0, calculator.slopeX());
    EXPECT_EQ(0.0, calculator.slopeY());
    EXPECT_EQ(0.0, calculator.slopeAngle());
    EXPECT_EQ(0.0, calculator.slopeDirection());
    EXPECT_EQ(0.0, calculator.residualDeviation());

    calculator.setPoints(onALine, 2);
    EXPECT_FALSE(calculator.compute(SlopeCalculator::PlaneFit));
}

TEST(SlopeCalculatorTest, HeightStatistics)
{
    SlopeCalculator none;
    EXPECT_FALSE(none.compute(SlopeCalculator::HeightStatistics));
    EXPECT_EQ(0.0, none.meanHeight());
    EXPECT_EQ(0.0, none.maximumHeight());
    EXPECT_EQ(0.0, none.heightDeviation());

    SlopeCalculator one(std::vector<Point3D> { { 3, 4, -7.5 } });
    EXPECT_TRUE(one.compute(SlopeCalculator::HeightStatistics));
    EXPECT_EQ(-7.5, one.meanHeight());
    EXPECT_EQ(-7.5, one.maximumHeight());
    EXPECT_EQ(0.0, one.heightDeviation());

    // Heights 1, 2, 6: mean 3, sample deviation √((4 + 1 + 9) / 2) = √7.
    SlopeCalculator three(std::vector<Point3D> { { 0, 0, 1 }, { 1, 0, 2 }, { 0, 1, 6 } });
    EXPECT_TRUE(three.compute(SlopeCalculator::HeightStatistics));
    EXPECT_DOUBLE_EQ(3.0, three.meanHeight());
    EXPECT_EQ(6.0, three.maximumHeight());
    EXPECT_DOUBLE_EQ(std::sqrt(7.0), three.heightDeviation());
    EXPECT_FALSE(three.isPlaneValid());
}

TEST(SlopeCalculatorTest, ResidualDeviationOfASquare)
{
    SlopeCalculator calculator(
        std::vector<Point3D> { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 1 } });
    EXPECT_TRUE(calculator.compute(SlopeCalculator::PlaneFitAndResiduals));
    EXPECT_DOUBLE_EQ(0.5, calculator.slopeX());
    EXPECT_DOUBLE_EQ(0.5, calculator.slopeY());
    EXPECT_DOUBLE_EQ(0.25, calculator.centreZ());
    // Residuals ±0.25 on all four corners: sample deviation √(4 · 0.0625 / 3).
    EXPECT_DOUBLE_EQ(std::sqrt(0.25 / 3.0), calculator.residualDeviation());

    // Flag 2 alone leaves the residual deviation 0; flags combine.
    EXPECT_TRUE(calculator.compute(SlopeCalculator::PlaneFit));
    EXPECT_EQ(0.0, calculator.residualDeviation());
    EXPECT_TRUE(calculator.compute(SlopeCalculator::PlaneFit | SlopeCalculator::HeightStatistics));
    EXPECT_DOUBLE_EQ(0.25, calculator.meanHeight());
}

TEST(SlopeCalculatorTest, SlopeAnglesStayBelow360)
{
    double angle = -1;
    double direction = -1;
    SlopeCalculator::slopeAngles(0, 0, angle, direction);
    EXPECT_EQ(0.0, angle);
    EXPECT_EQ(0.0, direction);
    SlopeCalculator::slopeAngles(-1e-20, 1, angle, direction);
    EXPECT_LT(direction, 360.0);
    EXPECT_GT(direction, 359.0);
}
