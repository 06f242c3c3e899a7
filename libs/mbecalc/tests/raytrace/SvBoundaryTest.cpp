#include "mbecalc/SvBoundary.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::MbeCalc;

namespace {

SvBoundary boundary(double depth, double velocity)
{
    SvBoundary b;
    b.depth = depth;
    b.velocity = velocity;
    return b;
}

} // namespace

TEST(SvBoundaryTest, GradientLayerTerms)
{
    // 10 m from 1500 to 1520 m/s: g = 2 /s, time = ln(1520/1500) / 2.
    const SvLayerTerms down = computeLayerTerms(boundary(10, 1500), boundary(20, 1520));
    EXPECT_EQ(10.0, down.thickness);
    EXPECT_TRUE(down.hasGradient);
    EXPECT_DOUBLE_EQ(2.0, down.gradient);
    EXPECT_DOUBLE_EQ(0.5, down.inverseGradient);
    EXPECT_NEAR(0.006622613375010362, down.timeTerm, 1e-16);

    // Seen from below the gradient changes sign; the time stays.
    const SvLayerTerms up = computeLayerTerms(boundary(20, 1520), boundary(10, 1500));
    EXPECT_EQ(10.0, up.thickness);
    EXPECT_DOUBLE_EQ(-2.0, up.gradient);
    EXPECT_NEAR(0.006622613375010362, up.timeTerm, 1e-16);
}

TEST(SvBoundaryTest, TinyVelocityDifferenceIsConstant)
{
    const SvLayerTerms terms = computeLayerTerms(boundary(0, 1500), boundary(30, 1500.0000005));
    EXPECT_FALSE(terms.hasGradient);
    EXPECT_EQ(0.0, terms.gradient);
    EXPECT_EQ(0.0, terms.inverseGradient);
    EXPECT_DOUBLE_EQ(30.0 / 1500.0, terms.timeTerm);

    // A vanishing thickness has no gradient either, whatever the velocities.
    const SvLayerTerms thin = computeLayerTerms(boundary(5, 1500), boundary(5.0000001, 1510));
    EXPECT_FALSE(thin.hasGradient);
}

TEST(SvBoundaryTest, UpdateSetsBothSides)
{
    SvBoundary upper = boundary(0, 1480);
    SvBoundary lower = boundary(100, 1500);
    updateLayerTerms(upper, lower);
    EXPECT_DOUBLE_EQ(0.2, upper.down.gradient);
    EXPECT_DOUBLE_EQ(-0.2, lower.up.gradient);
    EXPECT_EQ(0.0, upper.up.thickness);
    EXPECT_EQ(0.0, lower.down.thickness);
}
