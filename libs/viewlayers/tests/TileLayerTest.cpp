/*
 * Puts single-colour tiles into a level set and checks which ones the layer selects for a view and
 * where their pixels land. updateViewPort picks a level and collects the tiles overlapping the
 * view; paint draws that shown list. An unchanged view keeps the earlier selection, so tiles added
 * later appear only after refresh or a forced selection. The layer works on the caller's level set
 * through a pointer, so the set is declared before the layer in each test.
 */
#include "viewlayers/TileLayer.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>

using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::Util::Tile;
using Tvl::Util::Tile_Ptr;
using Tvl::Util::TileLevelSet;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::TileLayer;

namespace {

// Opens up the protected level so that a test can make the layer select again without a refresh.
class TestTileLayer : public TileLayer
{
public:
    explicit TestTileLayer(TileLevelSet *levels)
        : TileLayer(levels)
    { }
    int32_t paintPass() const override { return 1; }
    // -1 is the value for no level chosen, so the next updateViewPort selects anew even if the
    // view is the same.
    void forceSelection() { m_level = -1; }
};

// The image is 10 pixels wide by default whatever the ground it covers, so painting has to stretch
// it. Tiles are made for level 0; a test wanting another sets it afterwards.
Tile_Ptr solidTile(int x, int y, const Rect2D &ground, const QColor &color, int size = 10)
{
    auto tile = std::make_shared<Tile>(x, y, 0, ground);
    tile->createImage(size, size);
    tile->image.fill(color);
    return tile;
}

// Ground 0..100 both ways on 100 x 100 pixels, heading up the screen.
ViewPortInfo squareView(double heading = 0.0)
{
    return ViewPortInfo(Point3D(50.0, 50.0, 0.0), 100.0, 100.0, heading, QSize(100, 100));
}

// White shows through wherever no tile is painted, and also through tiles below full opacity.
QImage paintOnWhite(TileLayer &layer)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layer.paint(&painter);
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return image;
}

} // namespace

TEST(TileLayerTest, SelectsOverlappingTilesOfTheChosenLevel)
{
    TileLevelSet levels;
    levels.levels[0].putTile(solidTile(0, 0, Rect2D(0, 50, 50, 0), Qt::red));
    // Touches the view's east edge only.
    levels.levels[0].putTile(solidTile(1, 0, Rect2D(100, 50, 150, 0), Qt::blue));
    levels.levels[0].putTile(solidTile(0, 1, Rect2D(50, 100, 100, 50), Qt::green));
    TestTileLayer layer(&levels);
    EXPECT_EQ(layer.selectedLevel(), -1);
    EXPECT_TRUE(layer.shownTiles().empty());

    EXPECT_TRUE(layer.updateViewPort(squareView()));
    EXPECT_EQ(layer.selectedLevel(), 0);
    // Overlap must be real: the blue tile starts at x = 100, just where the view ends, and is left
    // out.
    ASSERT_EQ(layer.shownTiles().size(), 2u);
    EXPECT_EQ(layer.shownTiles()[0]->x, 0);
    EXPECT_EQ(layer.shownTiles()[0]->y, 0);
    EXPECT_EQ(layer.shownTiles()[1]->y, 1);
    EXPECT_EQ(layer.viewPort().screenSize(), QSize(100, 100));
    EXPECT_TRUE(layer.boundingRect().isNull());
}

TEST(TileLayerTest, SameViewDoesNotSelectAgainUntilRefreshed)
{
    TileLevelSet levels;
    levels.levels[0].putTile(solidTile(0, 0, Rect2D(0, 50, 50, 0), Qt::red));
    TestTileLayer layer(&levels);
    layer.updateViewPort(squareView());
    levels.levels[0].putTile(solidTile(1, 0, Rect2D(50, 50, 100, 0), Qt::blue));
    layer.updateViewPort(squareView());
    // The new tile lies inside the view but is not noticed, as the view has not changed. Code that
    // adds tiles has to trigger a new selection itself.
    EXPECT_EQ(layer.shownTiles().size(), 1u);

    layer.refresh();
    // refresh puts the stored view port back to its default, which is why the same view then
    // counts as a change.
    EXPECT_EQ(layer.viewPort().screenSize(), ViewPortInfo().screenSize());
    layer.updateViewPort(squareView());
    EXPECT_EQ(layer.shownTiles().size(), 2u);

    levels.levels[0].putTile(solidTile(0, 1, Rect2D(0, 100, 50, 50), Qt::green));
    layer.forceSelection();
    layer.updateViewPort(squareView());
    EXPECT_EQ(layer.shownTiles().size(), 3u);

    // Tiles stay shared with the shown list while the levels are cleared.
    levels.clearTiles();
    EXPECT_EQ(layer.shownTiles().size(), 3u);
    // Emptying the level set does not empty the shown list; this call does.
    layer.clear();
    EXPECT_TRUE(layer.shownTiles().empty());
}

TEST(TileLayerTest, ShownTilesRunByDrawOrder)
{
    TileLevelSet levels;
    // Neither ascending nor descending, so neither insertion order nor its reverse would pass.
    const int orders[] = { 5, -2, 3 };
    for (int i = 0; i < 3; ++i) {
        auto tile = solidTile(i, 0, Rect2D(10.0 * i, 10, 10.0 * i + 10, 0), Qt::red);
        tile->drawOrder = orders[i];
        levels.levels[0].putTile(tile);
    }
    TestTileLayer layer(&levels);
    layer.updateViewPort(squareView());
    ASSERT_EQ(layer.shownTiles().size(), 3u);
    EXPECT_EQ(layer.shownTiles()[0]->drawOrder, -2);
    EXPECT_EQ(layer.shownTiles()[1]->drawOrder, 3);
    EXPECT_EQ(layer.shownTiles()[2]->drawOrder, 5);
}

TEST(TileLayerTest, CoarserLevelChosenWhenZoomedOut)
{
    TileLevelSet levels;
    levels.levels[0].putTile(solidTile(0, 0, Rect2D(0, 50, 50, 0), Qt::red));
    auto coarse = solidTile(0, 0, Rect2D(0, 1000, 1000, 0), Qt::blue);
    // The tile's own level has to match the slot it is put in, since the helper made it for level
    // 0.
    coarse->level = 2;
    levels.levels[2].putTile(coarse);
    TestTileLayer layer(&levels);
    // 100 units on 100 pixels is 1 unit a pixel, which the finest level serves.
    layer.updateViewPort(squareView());
    EXPECT_EQ(layer.selectedLevel(), 0);
    // 10 units a pixel is coarser than level 2's 4.
    layer.updateViewPort(ViewPortInfo(Point3D(500, 500, 0), 1000, 1000, 0, QSize(100, 100)));
    EXPECT_EQ(layer.selectedLevel(), 2);
    ASSERT_EQ(layer.shownTiles().size(), 1u);
    // Compares pointers: the shown tile is the very object in the level set, not a copy.
    EXPECT_EQ(layer.shownTiles()[0], coarse);
}

TEST(TileLayerTest, PaintsTilesOnTheirGround)
{
    TileLevelSet levels;
    // South-west quarter red, north-east quarter blue.
    levels.levels[0].putTile(solidTile(0, 0, Rect2D(0, 50, 50, 0), Qt::red));
    levels.levels[0].putTile(solidTile(1, 1, Rect2D(50, 100, 100, 50), Qt::blue));
    TestTileLayer layer(&levels);
    layer.updateViewPort(squareView());
    const QImage image = paintOnWhite(layer);
    // The row is 100 - y, so ground (25, 25) in the south-west is pixel (25, 75), and the
    // north-east quarter's middle is (75, 25).
    EXPECT_EQ(QColor(image.pixel(25, 75)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(75, 25)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(75, 75)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(25, 25)), QColor(Qt::white));
    // Ten-pixel images are stretched over 50 pixels right to the quarter's edges.
    EXPECT_EQ(QColor(image.pixel(1, 98)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(49, 51)), QColor(Qt::red));
}

TEST(TileLayerTest, PaintsRotatedViews)
{
    TileLevelSet levels;
    // A tile east of the centre.
    levels.levels[0].putTile(solidTile(0, 0, Rect2D(70, 60, 90, 40), Qt::red));
    TestTileLayer layer(&levels);
    // Heading 90: east points up the screen.
    layer.updateViewPort(squareView(90.0));
    const QImage image = paintOnWhite(layer);
    // The tile's middle (80, 50) is 30 units east of the centre, hence 30 pixels above it at (50,
    // 20). Unturned it would be at (80, 50), which must stay white.
    EXPECT_EQ(QColor(image.pixel(50, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(80, 50)), QColor(Qt::white));
}

TEST(TileLayerTest, OnlyTilesBelowFullOpacitySetIt)
{
    // Red over white leaves a green channel of 255 x (1 - opacity), so 0.5 gives about 127 and 1.0
    // gives 0. In the first case the second tile is fully opaque yet also expected at 127: it sets
    // no opacity of its own, so the painter keeps the 0.5 of the tile before.
    const struct
    {
        double first;
        double second;
        int firstRed; // green channel of the first tile's red on white
        int secondRed;
    } cases[] = {
        { 0.5, 1.0, 127, 127 },
        { 1.0, 0.5, 0, 127 },
    };
    for (const auto &c : cases) {
        TileLevelSet levels;
        auto first = solidTile(0, 0, Rect2D(0, 100, 50, 0), Qt::red);
        first->opacity = c.first;
        auto second = solidTile(1, 0, Rect2D(50, 100, 100, 0), Qt::red);
        second->opacity = c.second;
        // The carried-over opacity depends on which tile is painted first, so the draw order fixes
        // that.
        second->drawOrder = 1;
        levels.levels[0].putTile(first);
        levels.levels[0].putTile(second);
        TestTileLayer layer(&levels);
        layer.updateViewPort(squareView());
        const QImage image = paintOnWhite(layer);
        // The tolerance of 1 covers rounding, as half of 255 is 127.5.
        EXPECT_NEAR(QColor(image.pixel(25, 50)).green(), c.firstRed, 1) << c.first;
        EXPECT_NEAR(QColor(image.pixel(75, 50)).green(), c.secondRed, 1) << c.second;
    }
}

TEST(TileLayerTest, EmptyLevelsPaintNothing)
{
    TileLevelSet levels;
    TestTileLayer layer(&levels);
    layer.updateViewPort(squareView());
    // Level 0 is chosen even without tiles, so a level other than -1 does not mean there is
    // something to show.
    EXPECT_EQ(layer.selectedLevel(), 0);
    EXPECT_TRUE(layer.shownTiles().empty());
    const QImage image = paintOnWhite(layer);
    EXPECT_EQ(QColor(image.pixel(50, 50)), QColor(Qt::white));
}
