/*
 * Checks how a map tile is set up and how a collection stores shared tiles, keyed by the column
 * and row each tile carries. Rectangles are given as left, top, right, bottom with y growing
 * upwards. Tiles go in through putTile, come back by key or in key order, and leave by ground
 * area.
 */
#include "geodesy/TileCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using Tvl::Math::Rect2D;
using Tvl::Util::Tile;
using Tvl::Util::TileCollection;

TEST(TileTest, StartsWithItsGroundAndNoImage)
{
    const Tile tile(3, 4, 2, Rect2D(10.0, 20.0, 30.0, 0.0));
    EXPECT_EQ(tile.x, 3);
    EXPECT_EQ(tile.y, 4);
    EXPECT_EQ(tile.level, 2);
    EXPECT_EQ(tile.opacity, 1.0);
    EXPECT_EQ(tile.value, 0.0);
    EXPECT_EQ(tile.drawOrder, 0);
    EXPECT_TRUE(tile.image.isNull());
    // The x range 10 to 30 gives centre 20 and width 20; the y range 0 to 20 gives centre 10 and
    // length 20.
    EXPECT_DOUBLE_EQ(tile.viewPort.area().center().x, 20.0);
    EXPECT_DOUBLE_EQ(tile.viewPort.area().center().y, 10.0);
    EXPECT_DOUBLE_EQ(tile.viewPort.area().width(), 20.0);
    EXPECT_DOUBLE_EQ(tile.viewPort.area().length(), 20.0);
}

TEST(TileTest, ImageIsZeroFilledAndSetsTheScreenSize)
{
    Tile tile(0, 0, 0, Rect2D(0.0, 100.0, 200.0, 0.0));
    tile.createImage(20, 10);
    EXPECT_EQ(tile.image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(tile.image.size(), QSize(20, 10));
    // A new QImage has undefined pixels, so the zero in the last pixel must come from a fill.
    EXPECT_EQ(tile.image.pixel(19, 9), 0u);
    EXPECT_EQ(tile.viewPort.screenSize(), QSize(20, 10));
    // The world area stays the ground: ten units a pixel across.
    EXPECT_DOUBLE_EQ(tile.viewPort.pixelsPerUnitX(), 0.1);
}

TEST(TileCollectionTest, KeysRunByRowThenColumnAndReplace)
{
    TileCollection collection;
    EXPECT_TRUE(collection.isEmpty());
    // Put in out of order, so the order found below cannot be that of insertion.
    const std::vector<std::pair<int, int>> keys = { { 2, 1 }, { 0, 1 }, { 5, 0 }, { 1, 0 } };
    for (const auto &key : keys)
        collection.putTile(std::make_shared<Tile>(key.first, key.second, 0, Rect2D()));
    // Same key as the second tile above: it takes that tile's place, so five puts leave four
    // entries.
    auto replacement = std::make_shared<Tile>(0, 1, 0, Rect2D());
    replacement->value = 7.0;
    collection.putTile(replacement);
    // A null tile is ignored and adds no entry.
    collection.putTile(nullptr);

    std::vector<std::pair<int, int>> order;
    for (const auto &entry : collection.tiles())
        order.emplace_back(entry.first.x, entry.first.y);
    const std::vector<std::pair<int, int>> expected = { { 1, 0 }, { 5, 0 }, { 0, 1 }, { 2, 1 } };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(collection.count(), 4);
    // Compares pointers, so the collection must hand back the very object that was put in.
    EXPECT_EQ(collection.tile(0, 1), replacement);
    EXPECT_FALSE(collection.tile(9, 9));
}

TEST(TileCollectionTest, RemoveTilesInDropsOverlappingTilesOnly)
{
    TileCollection collection;
    // Four 10 x 10 tiles side by side along x.
    for (int i = 0; i < 4; ++i)
        collection.putTile(std::make_shared<Tile>(i, 0, 0, Rect2D(10.0 * i, 10, 10.0 * i + 10, 0)));
    // Overlaps tiles 1 and 2, touches tile 0 along its east edge and tile 3 along its west.
    collection.removeTilesIn(Rect2D(10.0, 5.0, 30.0, 4.0));
    EXPECT_EQ(collection.count(), 2);
    EXPECT_TRUE(collection.tile(0, 0));
    EXPECT_FALSE(collection.tile(1, 0));
    EXPECT_FALSE(collection.tile(2, 0));
    EXPECT_TRUE(collection.tile(3, 0));
    collection.removeTilesIn(Rect2D(-100.0, 100.0, 100.0, -100.0));
    EXPECT_TRUE(collection.isEmpty());
}
