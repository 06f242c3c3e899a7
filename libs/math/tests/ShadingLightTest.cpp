#include "math/ShadingLight.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Math;

TEST(ShadingLightTest, FlatGround)
{
    ShadingLight light(0.0, 45.0, false);
    // The normal's z shows the single-precision inverse square root.
    EXPECT_EQ(0.7059104428915657, light.shade(3, 3, 3, 3));
    EXPECT_EQ(0.9983081221580505, light.normalZ());
    EXPECT_EQ(0.0, light.normalX());
    EXPECT_EQ(0.0, light.normalY());
    EXPECT_EQ(0.7059104428915657, light.lastShade());
    EXPECT_EQ(0.9983081221580505 / 2.0, light.inverseLength());

    light.setSpacing(5.0);
    light.shade(1, 1, 1, 1);
    EXPECT_EQ(0.9984476119279861, light.normalZ());
}

TEST(ShadingLightTest, ShadeIsClampedAtZero)
{
    // Light from the east on the horizon; the ground rises towards the east.
    ShadingLight light(90.0, 0.0, false);
    EXPECT_NEAR(1.0, light.directionX(), 1e-15);
    EXPECT_NEAR(0.0, light.directionY(), 1e-15);
    EXPECT_NEAR(0.0, light.directionZ(), 1e-15);
    EXPECT_EQ(0.0, light.shade(0, 10, 0, -10));
    // Falling towards the east faces the light.
    EXPECT_GT(light.shade(0, -10, 0, 10), 0.9);
}

TEST(ShadingLightTest, ZFactorAndDirections)
{
    // Five Newton steps from 1 leave √4 a few units of the last place above 2.
    ShadingLight light(0.0, 0.0, 2.0);
    EXPECT_NEAR(1.0, light.directionZ(), 1e-14);
    light.setZFactor(-2.0);
    EXPECT_EQ(2.0, light.zFactor());
    // The normal before scaling is ((w - e)·f, (n - s)·f, 2·spacing) = (2, 0, 2).
    light.shade(0, 0, 0, 1);
    EXPECT_NEAR(std::sqrt(0.5), light.normalX(), 1e-3);
    EXPECT_NEAR(light.normalX(), light.normalZ(), 1e-15);

    ShadingLight radians(3.141592653589793 / 2.0, 0.0, true);
    EXPECT_NEAR(1.0, radians.directionX(), 1e-15);

    light.setDirection(0, 0, 0);
    EXPECT_EQ(0.0, light.directionX());
    EXPECT_EQ(0.0, light.directionY());
    EXPECT_EQ(0.0, light.directionZ());
}

TEST(ShadingLightTest, NewtonSqrt)
{
    EXPECT_EQ(1.0, ShadingLight::newtonSqrt(1.0));
    EXPECT_EQ(1.414213562373095, ShadingLight::newtonSqrt(2.0));
    EXPECT_EQ(0.03125, ShadingLight::newtonSqrt(0.0));
    EXPECT_EQ(1003257.8510960606, ShadingLight::newtonSqrt(1e12));
    EXPECT_NEAR(50.0, ShadingLight::newtonSqrt(2500.0), 1e-12);
}

TEST(ShadingLightTest, FastInverseSqrt)
{
    EXPECT_NEAR(0.5f, ShadingLight::fastInverseSqrt(4.0f), 2e-3f);
    EXPECT_NEAR(0.1f, ShadingLight::fastInverseSqrt(100.0f), 2e-4f);
}
