#include "view3d/colors/ColorTable.h"
#include "widgets/colors/ColorDistance.h"
#include "widgets/colors/ColorHelpers.h"

#include <gtest/gtest.h>

using namespace Tvl::Colors;

TEST(ColorTable, DefaultHoldsTheThirtySevenTableColours)
{
    const ColorTable table;
    ASSERT_EQ(table.count, 37);
    ASSERT_EQ(table.packedColors.size(), 37u);
    EXPECT_EQ(table.colors[25], table.colors[0]);
    // Values of x11-common's rgb.txt.
    EXPECT_EQ(table.colors[1], QColor(160, 32, 240));  // Purple
    EXPECT_EQ(table.colors[33], QColor(124, 252, 0));  // LawnGreen
    EXPECT_EQ(table.colors[16], QColor(190, 190, 190)); // Gray
    EXPECT_EQ(table.colors[35], QColor(178, 34, 34));  // Firebrick
    EXPECT_EQ(table.colors[36], QColor(233, 150, 122)); // DarkSalmon
}

TEST(ColorTable, PacksRedLowest)
{
    EXPECT_EQ(ColorTable::pack(QColor(200, 100, 50)), 0xFF3264C8u);
    EXPECT_EQ(ColorTable::pack(QColor(200, 100, 50, 7)), 0xFF3264C8u);
}

TEST(ColorTable, ClearAndAddAndCompare)
{
    ColorTable table;
    table.clear();
    EXPECT_EQ(table.count, 0);
    for (const QColor &c : {QColor(Qt::blue), QColor(Qt::yellow), QColor(Qt::green), QColor(Qt::darkGreen)})
        table.addColor(c);
    EXPECT_EQ(table.count, 4);
    EXPECT_NE(table, ColorTable());
    EXPECT_EQ(ColorTable(), ColorTable());
}

TEST(ColorHelpers, InvertedColor)
{
    EXPECT_EQ(invertedColor(QColor(127, 127, 127)), QColor(Qt::black));
    EXPECT_EQ(invertedColor(QColor(124, 127, 127)), QColor(131, 128, 128));
}

TEST(ColorHelpers, TextColorAndContrast)
{
    EXPECT_EQ(contrastingTextColor(QColor(Qt::white)), QColor(Qt::black));
    EXPECT_EQ(contrastingTextColor(QColor(Qt::black)), QColor(Qt::white));
    // Threshold limited to 0.1 .. 1.
    const QColor a(200, 200, 50);
    const QColor b(20, 30, 40);
    EXPECT_EQ(hasContrast(a, b, 2.0), hasContrast(a, b, 1.0));
    EXPECT_EQ(hasContrast(QColor(60, 60, 60), QColor(0, 0, 0), 0.0),
        hasContrast(QColor(60, 60, 60), QColor(0, 0, 0), 0.1));
    // Brightness 150 > 125 * 0.1 and difference 180 > 400 * 0.1 ... but not at threshold 1.
    EXPECT_TRUE(hasContrast(QColor(60, 60, 60), QColor(0, 0, 0), 0.1));
    EXPECT_FALSE(hasContrast(QColor(60, 60, 60), QColor(0, 0, 0), 1.0));
}

TEST(ColorHelpers, Blend)
{
    EXPECT_EQ(blendColors(QColor(Qt::black), QColor(Qt::white), 1.0, 3.0), QColor(191, 191, 191, 255));
    EXPECT_EQ(blendColors(QColor(Qt::black), QColor(Qt::white), 0.0, 0.0), QColor(Qt::black));
}

TEST(ColorHelpers, HueAndDistanceAndLuminance)
{
    EXPECT_TRUE(isSimilarHue(QColor::fromHsv(350, 255, 255), QColor::fromHsv(10, 255, 255)));
    EXPECT_FALSE(isSimilarHue(QColor::fromHsv(0, 255, 255), QColor::fromHsv(40, 255, 255)));
    EXPECT_NEAR(colorDistance(QColor(Qt::black), QColor(Qt::white)), 29274.255, 1e-9);
    EXPECT_NEAR(luminance(QColor(Qt::white)), 1.0, 1e-12);
}
