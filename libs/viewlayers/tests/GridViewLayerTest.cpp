/*
 * Drives GridViewLayer over a small grid in memory and looks at the tiles it renders, one for each
 * partition that has something to show. Tiles are made by refresh, by updateViewPort, which also
 * selects the shown ones, or by updateArea for a part of the ground. A change of properties or
 * colour maps that matters drops the tiles, and they stay away until the next render, so tests
 * alternate between changing, counting and refreshing. The grid can be shared with a writer
 * through a mutex handed to the layer.
 */
#include "viewlayers/GridViewLayer.h"

#include "GridFixtures.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/Partition.h"
#include "util/ViewPortInfo.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

#include <memory>

using Tvl::Grid::Grid;
using Tvl::Grid::ViewProperties;
using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::Util::Tile_Ptr;
using Tvl::Util::ViewPortInfo;
using Tvl::View::ColorMapCollection;
using Tvl::ViewLayers::GridViewLayer;
using namespace Tvl::ViewLayers::Testing;

namespace {

// The screen is 200 x 200 pixels whatever the area, so 256 m across gives 1.28 m a pixel; the
// tiles keep their own 128 x 128 size regardless.
ViewPortInfo viewOver(const Rect2D &area)
{
    return ViewPortInfo(area, QSize(200, 200));
}

// Sets just the attribute and the colour map; everything else, the layer indexes included, keeps
// its default. The map name is not checked here, which the test with an unknown map relies on.
ViewProperties propertiesWith(int attribute, const QString &mapName = "Grayscale")
{
    ViewProperties properties;
    properties.activeAttribute = attribute;
    properties.colorMaps.setAll(mapName, false, Qt::blue, Qt::red);
    return properties;
}

// Two by two partitions of flat ground at -10 m.
class GridViewLayerTest : public ::testing::Test
{
protected:
    // The origin comes before the first sounding because it decides which partition a coordinate
    // falls in. 256 cells a side at 128 cells a partition give partitions (0, 0) to (1, 1).
    void SetUp() override
    {
        placeOrigin(grid);
        fillCells(grid, 0, 0, 0, 256, 256, [](double, double) { return -10.0; });
    }

    int tileCount(const GridViewLayer &layer) const
    {
        return layer.tileLevels().levels[0].count();
    }

    // Layers keep a pointer to this grid. As locals of the test body they are gone before the
    // fixture and its grid are destroyed.
    Grid grid;
    // Recursive: the thread that holds it may lock it again, and each lock needs its own unlock.
    QMutex mutex { QMutex::Recursive };
};

} // namespace

TEST_F(GridViewLayerTest, NewLayerCarriesGridSettings)
{
    GridViewLayer layer(&grid, &mutex);
    EXPECT_TRUE(layer.zoomExtent());
    EXPECT_EQ(layer.layerSettings().ID, 0);
    EXPECT_EQ(layer.layerSettings().Type, 1);
    EXPECT_TRUE(layer.layerSettings().Visible);
    EXPECT_TRUE(layer.layerSettings().ReadOnly);
    EXPECT_EQ(layer.layerSettings().properties.value("ActiveProperty").toInt(), 1);
    EXPECT_EQ(layer.paintPass(), 1);
    EXPECT_EQ(tileCount(layer), 0);
    EXPECT_GE(layer.colorMaps().count(), 12);
    // The extent comes from the grid itself, in the order left, top, right, bottom, and is known
    // before any tile has been rendered.
    EXPECT_EQ(layer.boundingRect(), Rect2D(0, 256, 256, 0));
}

TEST_F(GridViewLayerTest, FirstViewRendersOneTilePerPartition)
{
    GridViewLayer layer(&grid, &mutex);
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    ASSERT_EQ(tileCount(layer), 4);
    for (const auto &entry : layer.tileLevels().levels[0].tiles()) {
        const Tile_Ptr &tile = entry.second;
        EXPECT_EQ(tile->image.size(), QSize(128, 128));
        EXPECT_EQ(tile->level, 0);
        const Rect2D ground = tile->viewPort.area().boundingRect();
        // Tile indexes are partition indexes and y counts northwards: tile (1, 0) covers 128 to
        // 256 east and 0 to 128 north.
        EXPECT_NEAR(ground.left, 128.0 * tile->x, 1e-9);
        EXPECT_NEAR(ground.right, 128.0 * tile->x + 128, 1e-9);
        EXPECT_NEAR(ground.bottom, 128.0 * tile->y, 1e-9);
        EXPECT_NEAR(ground.top, 128.0 * tile->y + 128, 1e-9);
    }
    EXPECT_EQ(layer.shownTiles().size(), 4u);
    EXPECT_EQ(layer.tileLevels().tileSize, 128);
    EXPECT_EQ(layer.tileLevels().flag, 1);
    EXPECT_EQ(layer.tileLevels().resolution, 1.0);
    // The mutex is free again.
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST_F(GridViewLayerTest, EmptyGridGivesNoTiles)
{
    Grid empty;
    // The mutex is optional; without one the layer reads the grid unguarded, which suits a test
    // with a single thread.
    GridViewLayer layer(&empty);
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    // The same view a second time covers the unchanged view port as well as the first one.
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    EXPECT_EQ(tileCount(layer), 0);
    EXPECT_TRUE(layer.shownTiles().empty());
    EXPECT_TRUE(layer.boundingRect().isNull());
}

TEST_F(GridViewLayerTest, PartitionWithoutCellsGetsNoTile)
{
    // Asking for the partition creates it without any cells; the assertion makes sure the case
    // really is a partition that exists but is empty.
    grid.layer(0)->partitionAtIndex(5, 5);
    ASSERT_FALSE(grid.layer(0)->findPartition(5, 5)->hasStorage());
    GridViewLayer layer(&grid);
    layer.refresh();
    EXPECT_EQ(tileCount(layer), 4);
    EXPECT_FALSE(layer.tileLevels().levels[0].tile(5, 5));
}

TEST_F(GridViewLayerTest, UpdateAreaRendersOnlyWhatItTouches)
{
    GridViewLayer layer(&grid, &mutex);
    layer.refresh();
    const Tile_Ptr kept = layer.tileLevels().levels[0].tile(1, 1);
    const Tile_Ptr replaced = layer.tileLevels().levels[0].tile(0, 0);
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    // The area spans 10 to 30 east and 10 to 20 north, wholly inside partition (0, 0). That tile
    // is replaced within the call, while tile (1, 1) stays the same object.
    layer.updateArea(Rect2D(10, 20, 30, 10));
    EXPECT_EQ(tileCount(layer), 4);
    EXPECT_EQ(layer.tileLevels().levels[0].tile(1, 1), kept);
    EXPECT_NE(layer.tileLevels().levels[0].tile(0, 0), replaced);
    // The stored view port is forgotten so the next view selects again.
    EXPECT_TRUE(layer.shownTiles().empty());
    EXPECT_EQ(layer.viewPort().screenSize(), ViewPortInfo().screenSize());
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    EXPECT_EQ(layer.shownTiles().size(), 4u);
}

TEST_F(GridViewLayerTest, UpdateAreaWithTheNullRectangleKeepsEveryTile)
{
    GridViewLayer layer(&grid, &mutex);
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    const Tile_Ptr before = layer.tileLevels().levels[0].tile(0, 0);
    mutex.lock();
    // Rendering would take the (recursive) mutex; the null area does not even try.
    layer.updateArea(Rect2D());
    mutex.unlock();
    EXPECT_EQ(layer.tileLevels().levels[0].tile(0, 0), before);
    EXPECT_EQ(layer.shownTiles().size(), 4u);
    // Even a null area forgets the stored view port; unlike a real area it leaves the tiles and
    // the shown selection alone.
    EXPECT_EQ(layer.viewPort().screenSize(), ViewPortInfo().screenSize());
}

TEST_F(GridViewLayerTest, UpdateAreaFarBeyondTheGridRendersNothingNew)
{
    GridViewLayer layer(&grid);
    layer.refresh();
    // Bounds of this size fit no integer partition index, so converting them without limiting them
    // first would be undefined behaviour.
    layer.updateArea(Rect2D(-1e300, 1e300, 1e300, -1e300));
    // Every tile overlapped, so all went and all came back.
    EXPECT_EQ(tileCount(layer), 4);
    // Ten metres square a thousand kilometres away touches no partition: nothing is dropped and
    // nothing is added.
    layer.updateArea(Rect2D(1e6, 1e6 + 10, 1e6 + 10, 1e6));
    EXPECT_EQ(tileCount(layer), 4);
}

TEST_F(GridViewLayerTest, UnknownColourMapShowsNothing)
{
    GridViewLayer layer(&grid);
    const ViewProperties properties = propertiesWith(1, "No such map");
    layer.setViewProperties(&properties, nullptr);
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    EXPECT_EQ(tileCount(layer), 0);
    const ViewProperties known = propertiesWith(1, "Grayscale");
    layer.setViewProperties(&known, nullptr);
    // The view is the same as before, yet it must render now, because the change of properties
    // makes the layer select again.
    layer.updateViewPort(viewOver(Rect2D(0, 256, 256, 0)));
    EXPECT_EQ(tileCount(layer), 4);
}

TEST_F(GridViewLayerTest, EqualSettingsKeepTheTiles)
{
    GridViewLayer layer(&grid);
    QSignalSpy announced(&layer, &GridViewLayer::HasNewSettings);
    layer.refresh();
    const ViewProperties same = layer.viewProperties();
    const ColorMapCollection maps = layer.colorMaps();
    // Both arguments equal what the layer already holds, so the tiles survive and no signal is
    // sent. A null pointer, as in the calls below, leaves that part unchanged.
    layer.setViewProperties(&same, &maps);
    EXPECT_EQ(tileCount(layer), 4);
    EXPECT_EQ(announced.count(), 0);

    ViewProperties ranged = same;
    ranged.heightMin = -50.0;
    layer.setViewProperties(&ranged, nullptr);
    EXPECT_EQ(tileCount(layer), 0);
    // One changed limit is enough to drop the tiles and to announce the complete settings once.
    ASSERT_EQ(announced.count(), 1);
    const auto settings = announced.at(0).at(0).value<Tvl::View::LayerSettings>();
    EXPECT_EQ(settings.properties.value("HeightMin").toDouble(), -50.0);

    // Tiles are needed again here, or the next count of 0 would not show that the new colour maps
    // dropped them.
    layer.refresh();
    ColorMapCollection fewer;
    layer.setViewProperties(nullptr, &fewer);
    EXPECT_EQ(tileCount(layer), 0);
    EXPECT_EQ(announced.count(), 2);
}

TEST_F(GridViewLayerTest, ApplySettingsTakesTheProperties)
{
    GridViewLayer layer(&grid);
    QSignalSpy announced(&layer, &GridViewLayer::HasNewSettings);
    layer.refresh();
    // The layer's own settings must survive the round trip through a QVariantMap as equal, or each
    // reapplication would throw the tiles away.
    layer.applySettings(layer.settings());
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(tileCount(layer), 4);

    layer.applySettings(propertiesWith(4).toVariantMap());
    EXPECT_EQ(layer.viewProperties().activeAttribute, 4);
    EXPECT_EQ(tileCount(layer), 0);
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(GridViewLayerTest, SettingsCarryTheColourMap)
{
    GridViewLayer layer(&grid);
    const ViewProperties properties = propertiesWith(1, "Polar");
    layer.setViewProperties(&properties, nullptr);
    const QVariantMap settings = layer.settings();
    EXPECT_EQ(settings.value("ActiveProperty").toInt(), 1);
    const QVariantMap polar = layer.colorMaps().findColorMap("Polar")->toVariantMap();
    // An empty map would let the loop below pass without comparing anything. The colour map's
    // entries sit directly among the other settings, not in a nested map.
    ASSERT_FALSE(polar.isEmpty());
    for (auto it = polar.begin(); it != polar.end(); ++it)
        EXPECT_EQ(settings.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(GridViewLayerTest, AccuracyParameterClearsOnlySurveyAccuracy)
{
    GridViewLayer layer(&grid);
    layer.refresh();
    layer.setAccuracyParameter(0.0);
    EXPECT_EQ(tileCount(layer), 4);
    // The value is stored at once, but the active attribute does not depend on it, so the tiles
    // stay.
    layer.setAccuracyParameter(2.5);
    EXPECT_EQ(layer.accuracyParameter(), 2.5);
    EXPECT_EQ(tileCount(layer), 4);

    const ViewProperties accuracy = propertiesWith(8);
    layer.setViewProperties(&accuracy, nullptr);
    layer.refresh();
    EXPECT_EQ(tileCount(layer), 4);
    // Attribute 8 does depend on the parameter. 2.5 is already the stored value and keeps the
    // tiles; only the 3.0 below drops them.
    layer.setAccuracyParameter(2.5);
    EXPECT_EQ(tileCount(layer), 4);
    layer.setAccuracyParameter(3.0);
    EXPECT_EQ(tileCount(layer), 0);
}

TEST_F(GridViewLayerTest, ReferenceAttributesNeedAReferenceLayer)
{
    // The reference layer holds only partition (0, 0).
    fillCells(grid, 1, 0, 0, 128, 128, [](double, double) { return -9.5; });
    GridViewLayer layer(&grid);
    const ViewProperties reference = propertiesWith(9);
    layer.setViewProperties(&reference, nullptr);
    layer.refresh();
    // Attribute 9 shows the reference layer alone, so only its single partition gets a tile.
    EXPECT_EQ(tileCount(layer), 1);

    const ViewProperties difference = propertiesWith(10);
    layer.setViewProperties(&difference, nullptr);
    layer.refresh();
    // The difference gets a tile for each partition of the main layer, even where the reference
    // has none; those tiles are merely transparent.
    ASSERT_EQ(tileCount(layer), 4);
    // Without a reference partition there is no difference to show.
    const QImage lacking = layer.tileLevels().levels[0].tile(1, 1)->image;
    ASSERT_EQ(lacking.size(), QSize(128, 128));
    bool allTransparent = true;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x)
            allTransparent = allTransparent && qAlpha(lacking.pixel(x, y)) == 0;
    }
    EXPECT_TRUE(allTransparent);
    // Here both layers have cells, -10 m against -9.5 m, so the half metre between them is drawn.
    EXPECT_GT(qAlpha(layer.tileLevels().levels[0].tile(0, 0)->image.pixel(64, 64)), 0);

    ASSERT_TRUE(grid.removeLayer(1));
    // Clearing first makes the 0 below prove that refresh rendered nothing, rather than leaving
    // open where old tiles went.
    layer.clear();
    layer.refresh();
    EXPECT_EQ(tileCount(layer), 0);
}

TEST_F(GridViewLayerTest, ExplicitLayerIndexes)
{
    GridViewLayer layer(&grid);
    ViewProperties properties = propertiesWith(1);
    properties.layerId = 0;
    layer.setViewProperties(&properties, nullptr);
    layer.refresh();
    EXPECT_EQ(tileCount(layer), 4);

    // No layer has index 17: the result is no tiles, with no fall back to layer 0.
    properties.layerId = 17;
    layer.setViewProperties(&properties, nullptr);
    layer.refresh();
    EXPECT_EQ(tileCount(layer), 0);

    // A difference with an explicit main layer takes the reference by its index.
    properties = propertiesWith(10);
    properties.layerId = 0;
    // The grid has no layer 1 in this test, so the default reference would give no tiles. Four
    // tiles show that index 0 was used and the layer compared with itself.
    properties.refLayerId = 0;
    layer.setViewProperties(&properties, nullptr);
    layer.refresh();
    EXPECT_EQ(tileCount(layer), 4);
}

TEST_F(GridViewLayerTest, CorrectedConfidenceNeedsItsLayer)
{
    fillCells(grid, 2, 0, 0, 128, 128, [](double, double) { return 0.1; });
    GridViewLayer layer(&grid);
    const ViewProperties corrected = propertiesWith(11);
    layer.setViewProperties(&corrected, nullptr);
    layer.refresh();
    // Unlike the difference, this attribute gives no transparent tiles: where layer 2 lacks a
    // partition there is no tile at all.
    EXPECT_EQ(tileCount(layer), 1);

    ASSERT_TRUE(grid.removeLayer(2));
    layer.clear();
    layer.refresh();
    EXPECT_EQ(tileCount(layer), 0);
}

TEST_F(GridViewLayerTest, RenderingWaitsForTheGridWriter)
{
    GridViewLayer layer(&grid, &mutex);
    std::atomic<bool> locked { false };
    std::atomic<bool> written { false };
    // QThread::create returns a thread that is not yet running and belongs to the caller. The
    // lambda uses the mutex and both flags by reference, so they must outlive it.
    std::unique_ptr<QThread> writer(QThread::create([&] {
        mutex.lock();
        locked = true;
        QThread::msleep(50);
        written = true;
        mutex.unlock();
    }));
    writer->start();
    // Waits until the writer really holds the mutex; otherwise refresh could take it first and
    // finish before written is set.
    while (!locked)
        QThread::yieldCurrentThread();
    layer.refresh();
    // The tiles were rendered only once the writer had let go.
    EXPECT_TRUE(written);
    EXPECT_EQ(tileCount(layer), 4);
    // The thread must have ended before the unique_ptr deletes it, as destroying a running QThread
    // aborts the program.
    writer->wait();
}
