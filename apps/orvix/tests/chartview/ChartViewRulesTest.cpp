/*
 * Pins down the numeric rules the chart draws by: track thinning, anchor pens, the smallest
 * outline, turning and the tracking box. The rules are called without a widget, so each case
 * depends just on its arguments. Most cases sit right at a limit, to show on which side equality
 * falls.
 */
#include "chartview/ChartViewRules.h"

#include "math/Rect2D.h"

#include <gtest/gtest.h>

TEST(ChartViewRules, TrackPointsThinOutWithALongerHistory)
{
    const struct
    {
        int length;
        double step;
    } cases[] = { { 1, 0.0 }, { 60, 0.0 }, { 120, 0.0 }, { 121, 1.0 }, { 3600, 1.0 }, { 3601, 2.0 },
        { 7200, 2.0 } };
    // Both limits belong to the lower step: 120 still gives 0.0 and 3600 still gives 1.0.
    for (const auto &c : cases)
        EXPECT_EQ(ChartViewRules::trackMinimumStep(c.length), c.step) << c.length;
}

TEST(ChartViewRules, HandledAndDroppedAnchorsAreDashedTheRestSolid)
{
    for (int code : { 90, 100 }) {
        const QPen pen = ChartViewRules::anchorPen(code);
        EXPECT_EQ(pen.style(), Qt::DashLine) << code;
        EXPECT_EQ(pen.width(), 3) << code;
        EXPECT_EQ(pen.capStyle(), Qt::SquareCap);
        EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
        EXPECT_EQ(pen.color(), QColor(Qt::darkBlue));
    }
    for (int code : { 1, 50, 89, 101 }) {
        const QPen pen = ChartViewRules::anchorPen(code);
        EXPECT_EQ(pen.style(), Qt::SolidLine) << code;
        EXPECT_EQ(pen.width(), 4) << code;
    }
}

TEST(ChartViewRules, FourMillimetresAt100DpiAndOneToTenThousandAreFortyMetres)
{
    // 100 dpi is 3937.008 dots per metre; at 1:10000 a metre on screen is 10 km.
    const double dpm = 100.0 / 0.0254;
    EXPECT_NEAR(ChartViewRules::minimumShapePixels(dpm), 15.748, 0.001);
    auto pixels = [dpm](double metres) { return metres / 10000.0 * dpm; };
    // 40 m at 1:10000 is 4 mm, or 15.748 pixels, which equals the minimum and keeps the full
    // outline; 39.9 m falls just short.
    EXPECT_FALSE(ChartViewRules::useSimpleOutline(1, pixels(40.0), dpm));
    EXPECT_TRUE(ChartViewRules::useSimpleOutline(1, pixels(39.9), dpm));
    // Tool arms and dredge tools keep their size.
    EXPECT_FALSE(ChartViewRules::useSimpleOutline(5, pixels(1.0), dpm));
    EXPECT_FALSE(ChartViewRules::useSimpleOutline(6, pixels(1.0), dpm));
}

TEST(ChartViewRules, TheChartTurnsOnlyBeyondTheTolerance)
{
    EXPECT_FALSE(ChartViewRules::orientationTurns(10.0, 0.0, 10.0));
    EXPECT_TRUE(ChartViewRules::orientationTurns(10.1, 0.0, 10.0));
    // The difference is taken across north: 355 to 5 is 10 degrees, not 350.
    EXPECT_FALSE(ChartViewRules::orientationTurns(355.0, 5.0, 10.0));
    EXPECT_TRUE(ChartViewRules::orientationTurns(354.9, 5.0, 10.0));
}

TEST(ChartViewRules, Tolerance75KeepsTheMiddle76PercentOfTheView)
{
    // Half of what the tolerance leaves, rounded down: (100 - 75) / 2 = 12.5 gives 12, and 5 gives
    // 47.
    EXPECT_EQ(ChartViewRules::trackingShrinkPercent(75), 12);
    EXPECT_EQ(ChartViewRules::trackingShrinkPercent(50), 25);
    EXPECT_EQ(ChartViewRules::trackingShrinkPercent(5), 47);
    Tvl::Math::Rect2D box(0.0, 200.0, 100.0, 0.0);
    box.shrinkPercent(ChartViewRules::trackingShrinkPercent(75));
    // The percentage comes off each side of its own dimension: 12 of the 100 wide, 24 of the 200
    // high.
    EXPECT_DOUBLE_EQ(box.left, 12.0);
    EXPECT_DOUBLE_EQ(box.right, 88.0);
    EXPECT_DOUBLE_EQ(box.bottom, 24.0);
    EXPECT_DOUBLE_EQ(box.top, 176.0);
}
