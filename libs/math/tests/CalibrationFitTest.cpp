#include "math/CalibrationFit.h"
#include "math/Histogram.h"

#include <gtest/gtest.h>

using namespace Tvl::Math;

TEST(CalibrationFitTest, OnePointKeepsTheScale)
{
    struct Case
    {
        double m, c, scale, cMinusO;
    };
    // By hand: c / scale - m.
    const Case cases[] = { { 2.0, 2.5, 1.0, 0.5 }, { 0.0, 3.0, 2.0, 1.5 }, { 4.0, 1.0, 0.5, -2.0 },
        { 2.0, 2.5, 0.0, 0.0 } };
    for (const Case &c : cases) {
        const OffsetScale r = solveOffsetOnePoint(c.m, c.c, c.scale);
        EXPECT_NEAR(r.cMinusO, c.cMinusO, 1e-12) << c.m << " " << c.scale;
        EXPECT_EQ(r.scale, c.scale);
    }
}

TEST(CalibrationFitTest, TwoPointsGiveScaleAndOffset)
{
    OffsetScale r = solveScaleOffsetTwoPoints(1.0, 1.5, 3.0, 4.5);
    EXPECT_DOUBLE_EQ(r.scale, 1.5);
    EXPECT_NEAR(r.cMinusO, 0.0, 1e-12);
    // (1 + 1) * 2 = 4 and (3 + 1) * 2 = 8.
    r = solveScaleOffsetTwoPoints(1.0, 4.0, 3.0, 8.0);
    EXPECT_DOUBLE_EQ(r.scale, 2.0);
    EXPECT_DOUBLE_EQ(r.cMinusO, 1.0);
    for (const auto &degenerate : { solveScaleOffsetTwoPoints(2.0, 1.0, 2.0, 5.0),
             solveScaleOffsetTwoPoints(1.0, 5.0, 2.0, 5.0) }) {
        EXPECT_EQ(degenerate.scale, 1.0);
        EXPECT_EQ(degenerate.cMinusO, 0.0);
    }
}

TEST(CalibrationFitTest, HistogramClearForgetsTheValues)
{
    Histogram h(0.5);
    h.addValue(1.0);
    h.addValue(3.0);
    EXPECT_DOUBLE_EQ(h.mean(), 2.0);
    EXPECT_DOUBLE_EQ(h.standardDeviation(), 1.0);
    h.clear();
    EXPECT_EQ(h.count(), 0u);
    EXPECT_TRUE(h.bins().isEmpty());
    EXPECT_EQ(h.binWidth(), 0.5);
    h.addValue(-4.0);
    EXPECT_EQ(h.minimum(), -4.0);
}
