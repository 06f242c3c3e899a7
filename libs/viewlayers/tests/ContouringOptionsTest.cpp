/*
 * Checks how contouring options travel to and from a settings map, and the level list to and from
 * its comma-separated text. The map's Base entry decides whether the map is read at all; without
 * it the options fall back to their defaults.
 */
#include "viewlayers/ContouringOptions.h"

#include <gtest/gtest.h>

using namespace Tvl::ViewLayers;

TEST(ContouringOptions, LevelsTextHasFiveDecimalsAtMostAndNoBlanks)
{
    EXPECT_EQ(contourLevelsText({ 1, 2.5, -10 }), "1,2.5,-10");
    EXPECT_EQ(contourLevelsText({}), "");
    EXPECT_EQ(contourLevelsText({ 0.123456, 5, 5 }), "0.12346,5,5");
    // Split at the commas the pieces are 1, 2;3, x, an empty one and 4; only 1 and 4 are numbers,
    // the rest are skipped.
    EXPECT_EQ(contourLevelsFromText(" 1 ,2;3,x,,4"), (QVector<double> { 1, 4 }));
}

TEST(ContouringOptions, MapWithoutBaseKeepsTheDefaults)
{
    ContouringOptions options;
    options.cellSize = 3;
    options.levels = { 7 };
    // The map has no Base, so its 2.0 is ignored and the 3 set above is overwritten too: cellSize
    // ends at 10.
    EXPECT_FALSE(readContouringOptions(options, { { "CellSize", 2.0 }, { "Levels", "1,2" } }));
    EXPECT_EQ(options.cellAttribute, 1);
    EXPECT_EQ(options.cellSize, 10.0);
    EXPECT_EQ(options.fixedInterval, 1.0);
    EXPECT_EQ(options.minContourDimension, 25.0);
    EXPECT_TRUE(options.ignoreSmallContours);
    EXPECT_TRUE(options.levels.isEmpty());
}

TEST(ContouringOptions, BaseWithoutLevelsGivesAnEmptyListAndOtherFallbacks)
{
    ContouringOptions options;
    options.levels = { 7 };
    // Keys missing beside Base reset their fields, so the 7 set above does not survive.
    EXPECT_TRUE(readContouringOptions(options, { { "Base", -4.5 }, { "FixedInterval", 2.0 } }));
    EXPECT_EQ(options.base, -4.5);
    EXPECT_EQ(options.fixedInterval, 2.0);
    EXPECT_EQ(options.cellSize, 10.0);
    EXPECT_TRUE(options.levels.isEmpty());
}

TEST(ContouringOptions, WrittenAndReadBackIsTheSameRoundedToFiveDecimals)
{
    ContouringOptions options;
    options.cellAttribute = 6;
    options.cellSize = 0.0;
    options.base = 1.25;
    options.fixedInterval = 0.5;
    options.minContourDimension = 3;
    options.ignoreSmallContours = false;
    // Levels are neither sorted nor freed of duplicates, and 1.0000049 loses its tail at the fifth
    // decimal.
    options.levels = { 10, 5, 5, 1.0000049 };
    const QVariantMap map = writeContouringOptions(options);
    const QStringList keys { "Base", "CellAttribute", "CellSize", "FixedInterval", "IgnoreSmallContours", "Levels",
        "MinContourDimension" };
    EXPECT_EQ(map.keys(), keys);
    EXPECT_EQ(map.value("Levels").toString(), "10,5,5,1");
    ContouringOptions back;
    ASSERT_TRUE(readContouringOptions(back, map));
    EXPECT_EQ(back.cellAttribute, 6);
    EXPECT_EQ(back.cellSize, 0.0);
    EXPECT_EQ(back.base, 1.25);
    EXPECT_EQ(back.fixedInterval, 0.5);
    EXPECT_EQ(back.minContourDimension, 3.0);
    EXPECT_FALSE(back.ignoreSmallContours);
    EXPECT_EQ(back.levels, (QVector<double> { 10, 5, 5, 1 }));
}
