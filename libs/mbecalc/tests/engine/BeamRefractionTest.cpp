#include "mbecalc/engine/BeamRefraction.h"

#include <gtest/gtest.h>

using Tvl::MbeCalc::refractBeamAngles;

TEST(BeamRefractionTest, SnellsLawFromSonarToSurfaceVelocity)
{
    // Expected values by hand: asin(sin(angle) * surface / sonar) in degrees;
    // asin(sin 60 * 1.02) = 62.04865, asin(sin -10 * 1.02) = -10.20212.
    struct Case
    {
        double across;
        double along;
        double sonar;
        double surface;
        double expectedAcross;
        double expectedAlong;
    };
    const Case cases[] = {
        { 60.0, 0.0, 1500.0, 1530.0, 62.04865, 0.0 },
        { 60.0, -10.0, 1500.0, 1530.0, 62.04865, -10.20212 },
        // Below 0.05 m/s of difference, or without one of the velocities: unchanged.
        { 60.0, -10.0, 1500.0, 1500.04, 60.0, -10.0 },
        { 60.0, -10.0, 0.0, 1530.0, 60.0, -10.0 },
        { 60.0, -10.0, 1500.0, 0.0, 60.0, -10.0 },
        // A sine beyond 1 is held at 90 degrees.
        { 80.0, 0.0, 1400.0, 1500.0, 90.0, 0.0 },
    };
    for (const Case &c : cases) {
        double across = c.across;
        double along = c.along;
        refractBeamAngles(across, along, c.sonar, c.surface);
        EXPECT_NEAR(c.expectedAcross, across, 1e-4)
            << c.across << " " << c.sonar << " " << c.surface;
        EXPECT_NEAR(c.expectedAlong, along, 1e-4) << c.along << " " << c.sonar << " " << c.surface;
    }
}
