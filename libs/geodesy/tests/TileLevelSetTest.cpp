/*
 * Checks a set of twenty tile levels that share one header, and above all how levelFor picks the
 * level to draw for a view. A level qualifies when it holds tiles and the view's ground units a
 * pixel exceed the set's resolution times two to the power of the level's index. The highest such
 * index wins, and 0 is the answer when none qualifies.
 */
#include "geodesy/TileLevelSet.h"

#include "util/ViewPortInfo.h"

#include <gtest/gtest.h>

#include <memory>

using Tvl::Math::Rect2D;
using Tvl::Util::Tile;
using Tvl::Util::TileLevelSet;
using Tvl::Util::ViewPortInfo;

namespace {

// A north-up view of 100 x 100 pixels at the given ground units a pixel.
ViewPortInfo viewAt(double unitsPerPixel)
{
    // Ground width over screen width, 100 x unitsPerPixel / 100, gives back the value asked for.
    return ViewPortInfo(Rect2D(0.0, 100.0 * unitsPerPixel, 100.0 * unitsPerPixel, 0.0),
        QSize(100, 100));
}

void fill(TileLevelSet &set, int level)
{
    // One tile is enough for a level to count as filled.
    set.levels[level].putTile(std::make_shared<Tile>(0, 0, level, Rect2D(0, 1, 1, 0)));
}

} // namespace

TEST(TileLevelSetTest, StartsWithTwentyEmptyLevelsAndItsHeader)
{
    const TileLevelSet set;
    ASSERT_EQ(set.levels.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(set.levels[i].index, i);
        EXPECT_TRUE(set.levels[i].isEmpty());
    }
    EXPECT_TRUE(set.isEmpty());
    EXPECT_TRUE(set.name.isEmpty());
    EXPECT_FALSE(set.time.isValid());
    EXPECT_EQ(set.extent, (std::array<double, 4> { 0.0, 0.0, 0.0, 0.0 }));
    EXPECT_EQ(set.tileSize, 256);
    EXPECT_EQ(set.flag, 0);
    EXPECT_EQ(set.resolution, 1.0);
}

TEST(TileLevelSetTest, ClearTilesKeepsLevelsAndHeader)
{
    TileLevelSet set;
    set.name = "Chart";
    set.resolution = 0.5;
    fill(set, 0);
    fill(set, 7);
    EXPECT_FALSE(set.isEmpty());
    set.clearTiles();
    EXPECT_TRUE(set.isEmpty());
    EXPECT_EQ(set.levels.size(), 20u);
    EXPECT_EQ(set.levels[7].index, 7);
    EXPECT_EQ(set.name, "Chart");
    EXPECT_EQ(set.resolution, 0.5);
}

TEST(TileLevelSetTest, LevelForPicksTheCoarsestLevelFinerThanTheScreen)
{
    TileLevelSet set;
    // Without tiles the answer is 0, whatever the view.
    EXPECT_EQ(set.levelFor(viewAt(5.0)), 0);
    fill(set, 0);
    fill(set, 1);
    fill(set, 3);
    // With resolution 1.0 the filled levels 0, 1 and 3 need more than 1, 2 and 8 units a pixel. At
    // 2.0 level 1 fails (2 > 2) and 0 passes; at 0.1 none passes and 0 is the fallback.
    const struct
    {
        double unitsPerPixel;
        int level;
    } cases[] = {
        { 5.0, 1 }, // 3 fails (5 > 8 false), 2 is empty, 1 passes (5 > 2)
        { 20.0, 3 },
        { 8.0, 1 }, // strictly greater: 8 > 8 fails
        { 8.001, 3 },
        { 2.0, 0 },
        { 0.1, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(set.levelFor(viewAt(c.unitsPerPixel)), c.level) << c.unitsPerPixel;
    // No screen size: no units a pixel, so nothing passes.
    EXPECT_EQ(set.levelFor(ViewPortInfo()), 0);
}

TEST(TileLevelSetTest, LevelForEdgeSets)
{
    TileLevelSet onlyFinest;
    fill(onlyFinest, 0);
    // 1000 is also above the limits of levels 1 to 9 (2 to 512), but they are empty and so passed
    // over.
    EXPECT_EQ(onlyFinest.levelFor(viewAt(1000.0)), 0);

    TileLevelSet zeroResolution;
    zeroResolution.resolution = 0.0;
    fill(zeroResolution, 2);
    fill(zeroResolution, 6);
    // Resolution 0 makes the limit 0 at every level, so even 0.01 passes and the highest filled
    // level wins.
    EXPECT_EQ(zeroResolution.levelFor(viewAt(0.01)), 6);
}
