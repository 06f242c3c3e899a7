#include "mbecalc/tpu/ConfidenceLevel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::MbeCalc;

namespace {

TEST(ConfidenceLevelTest, ProbabilitiesOfTheLevels)
{
    EXPECT_EQ(confidenceOf(1), 0.68);
    EXPECT_EQ(confidenceOf(2), 0.95);
    EXPECT_EQ(confidenceOf(3), 0.997);
    for (int other : { 0, 4, 7, -1 })
        EXPECT_EQ(confidenceOf(other), 1.0) << other;
}

TEST(ConfidenceLevelTest, Level2ScalesOneSigmaValues)
{
    EXPECT_NEAR(scaleUncertainty1D(0.10, 2), 0.196, 1e-5);
    EXPECT_NEAR(scaleUncertainty(0.10, 2), 0.17308, 1e-5);
}

// The factors checked against their definitions: the one-dimensional factor k
// has erf(k / sqrt 2) = p, the two-dimensional one has 1 - exp(-k^2) = p.
TEST(ConfidenceLevelTest, FactorsMeetTheirDefinitions)
{
    for (int level : { 1, 2, 3 }) {
        const double p = confidenceOf(level);
        const double k1 = scaleUncertainty1D(1.0, level);
        const double k2 = scaleUncertainty(1.0, level);
        EXPECT_NEAR(std::erf(k1 / std::sqrt(2.0)), p, 1e-12) << level;
        EXPECT_NEAR(1.0 - std::exp(-k2 * k2), p, 1e-12) << level;
    }
}

TEST(ConfidenceLevelTest, OtherLevelsLeaveValuesUnchanged)
{
    for (int level : { 0, 4, 7 }) {
        EXPECT_EQ(scaleUncertainty1D(0.25, level), 0.25) << level;
        EXPECT_EQ(scaleUncertainty(0.25, level), 0.25) << level;
    }
}

} // namespace
