/*
 * Checks the slice view settings as a plain value: setDefaults() must overwrite what was there,
 * and comparison must notice a changed member. Colours are compared by name(), which gives
 * "#rrggbb".
 */
#include "appwidgets/SliceViewSettings.h"

#include <gtest/gtest.h>

using Tvl::AppWidgets::SliceViewSettings;

TEST(SliceViewSettingsTest, Defaults)
{
    SliceViewSettings s;
    // Two members are moved off their defaults first, so the checks on them below can pass only if
    // setDefaults() really writes them.
    s.PointSize = 9;
    s.GridRefColor = Qt::red;
    s.setDefaults();
    EXPECT_FALSE(s.UseDistinctColors);
    EXPECT_FALSE(s.ShowRejectedPoints);
    EXPECT_FALSE(s.ShowGridMean);
    EXPECT_EQ(s.GridMeanColor.name(), QString("#ffffff"));
    EXPECT_EQ(s.GridMeanLineWidth, 2);
    EXPECT_FALSE(s.ShowGridRef);
    EXPECT_EQ(s.GridRefColor.name(), QString("#ffff00"));
    EXPECT_EQ(s.GridRefLineWidth, 2);
    EXPECT_TRUE(s.AutoZoom);
    EXPECT_EQ(s.PointSize, 3);
    EXPECT_EQ(s.BackgroundColor.name(), QString("#000000"));
    EXPECT_EQ(s.RejectionColor.name(), QString("#ff00ff"));
    EXPECT_EQ(s.MeasureCursorColor.name(), QString("#ffffff"));
    EXPECT_EQ(s.HeightChangeColor.name(), QString("#0000ff"));
}

TEST(SliceViewSettingsTest, EqualityComparesEveryField)
{
    const SliceViewSettings a;
    SliceViewSettings b;
    EXPECT_EQ(a, b);
    b.HeightChangeColor = Qt::green;
    EXPECT_NE(a, b);
    // Copying a back undoes the colour change, so the next inequality rests on AutoZoom alone.
    b = a;
    b.AutoZoom = false;
    EXPECT_NE(a, b);
}
