/*
 * Checks how view requests become rendered tiles: which cells a request lists, when rendering
 * starts and what area and size a tile gets. Each test builds a Fixture with a one-cell catalogue,
 * a cell manager and a render manager with a dummy transform. Tiles arrive later through the
 * tilesReady signal, so the tests watch it with a spy and run the event loop until enough have
 * come. The cell is either read in advance or left for the manager to load.
 */
#include "math/GeoTransformDummy.h"
#include "util/ProgressDummy.h"
#include "viewlayers/enc/RenderManager.h"
#include "viewlayers/enc/S57CellManager.h"
#include "viewlayers/enc/S57CellReader.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::Enc;
using Tvl::Math::Rect2D;

namespace {

const QString CellFile = QStringLiteral(TVL_TEST_DATA_DIR "/s57/TS4TEST1.000");
// Left, top, right, bottom in degrees: 0.2 wide and 0.1 high.
const Rect2D CellBounds(10.0, 54.1, 10.2, 54.0);

class TestCellManager : public S57CellManager
{
public:
    TestCellManager() = default;
};

// A cell manager holding the hand-made cell, already loaded (or not, when asked).
struct Fixture
{
    TestCellManager cells;
    // Declared after the cell manager it points to, so it is destroyed first.
    std::unique_ptr<RenderManager> manager;

    explicit Fixture(bool loaded = true)
    {
        EncCatalog catalog;
        catalog.addFolder(TVL_TEST_DATA_DIR "/s57", false);
        EncCellEntry e;
        e.id = "TS4TEST1.000";
        e.fileName = CellFile;
        e.usageBand = 4;
        e.bounds = CellBounds;
        catalog.cells[e.id] = e;
        catalog.folders[0].bounds = CellBounds;
        cells.setCatalog(catalog, false);
        if (loaded) {
            S57Cell read;
            Tvl::Util::ProgressDummy progress;
            // Reads the file at once on this thread, so that no asynchronous load takes part in
            // the test.
            S57CellReader(read, CellFile, false).read(progress);
            *cells.cells()[0] = read;
            // Set after the copy, as the assignment could overwrite it with the state of the cell
            // just read.
            cells.cells()[0]->loadState = S57Cell::Loaded;
        }
        manager = std::make_unique<RenderManager>(TVL_TEST_DATA_DIR "/EncPresLib", 4000.0, nullptr, &cells);
        manager->geoTransform = std::make_shared<Tvl::Math::GeoTransformDummy>();
    }
};

bool waitFor(QSignalSpy &spy, int count)
{
    // Waits at most about 5 seconds (100 times 50 ms). spy.wait() runs the event loop and returns
    // early when a signal arrives.
    for (int i = 0; i < 100 && spy.count() < count; ++i)
        spy.wait(50);
    return spy.count() >= count;
}

// The tile list is the signal's first argument. An empty list gives null, which the callers assert
// against.
Tvl::Util::Tile_Ptr firstTile(const QSignalSpy &spy, int at)
{
    const auto tiles = spy.at(at).at(0).value<std::vector<Tvl::Util::Tile_Ptr>>();
    return tiles.empty() ? nullptr : tiles.front();
}

} // namespace

TEST(RenderManager, EmptyScreenOrNoTransformAnswersNothingAndLoadsNothing)
{
    Fixture f(false);
    const EncDisplaySettings s;
    // A screen of zero size is refused although the transform is set. The two requests after the
    // reset are refused for lack of a transform.
    EXPECT_TRUE(f.manager->requestTiles(s, Tvl::Util::ViewPortInfo(CellBounds, QSize(0, 0)), 1000.0).empty());
    f.manager->geoTransform.reset();
    EXPECT_TRUE(f.manager->requestTiles(s, Tvl::Util::ViewPortInfo(CellBounds, QSize(100, 50)), 1000.0).empty());
    EXPECT_TRUE(f.manager->requestTiles(s, Tvl::Util::ViewPortInfo(), 1000.0).empty());
    // Refused requests must not have started a load either.
    EXPECT_EQ(f.cells.loadsInFlight(), 0);
    EXPECT_EQ(f.cells.cells()[0]->loadState, S57Cell::NotLoaded);
    // The catalogue's bounds are available without a transform.
    EXPECT_EQ(f.manager->catalogBounds(), CellBounds);
}

TEST(RenderManager, TwoRequestsBeforeATickRenderTheCellTwice)
{
    Fixture f;
    QSignalSpy ready(f.manager.get(), &RenderManager::tilesReady);
    f.manager->areaFactor = 1;
    const Tvl::Util::ViewPortInfo view(CellBounds, QSize(200, 100));
    EXPECT_EQ(f.manager->requestTiles(EncDisplaySettings(), view, 1000.0), std::vector<int>{0});
    EXPECT_EQ(f.manager->requestTiles(EncDisplaySettings(), view, 1000.0), std::vector<int>{0});
    // One job is waiting after two requests, yet two results follow, so the second request neither
    // replaces nor joins the first.
    EXPECT_EQ(f.manager->pendingJobs(), 1);
    ASSERT_TRUE(waitFor(ready, 2));
    // Leaves time for a surplus third result, which must not come.
    QTest::qWait(450);
    EXPECT_EQ(ready.count(), 2);
    EXPECT_EQ(f.manager->pendingJobs(), 0);
    const auto tile = firstTile(ready, 1);
    ASSERT_TRUE(tile);
    // Area factor 1: exactly the view; the depth area (DRVAL1 5) in the fixed day colour.
    const Rect2D area = tile->viewPort.area().boundingRect();
    EXPECT_NEAR(area.left, CellBounds.left, 1e-12);
    EXPECT_NEAR(area.top, CellBounds.top, 1e-12);
    EXPECT_NEAR(area.right, CellBounds.right, 1e-12);
    EXPECT_NEAR(area.bottom, CellBounds.bottom, 1e-12);
    EXPECT_EQ(tile->image.size(), QSize(200, 100));
    EXPECT_EQ(tile->image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(tile->drawOrder, 4);
    EXPECT_EQ(tile->x, 0);
    // A point in the upper middle of the tile, inside the depth area.
    EXPECT_EQ(tile->image.pixelColor(100, 30), QColor(152, 197, 242));
}

TEST(RenderManager, ACellPartlyOutsideTheEnlargedViewGivesTheOverlap)
{
    Fixture f;
    QSignalSpy ready(f.manager.get(), &RenderManager::tilesReady);
    // The view 10.15..10.25 enlarged twice: 10.10..10.30; the cell ends at 10.2.
    const Tvl::Util::ViewPortInfo view(Rect2D(10.15, 54.075, 10.25, 54.025), QSize(100, 50));
    // The view shows 0.1 degrees on 100 pixels, or 1000 pixels per degree. The overlap of cell and
    // enlarged view is 0.1 by 0.1 degrees, hence a tile of 100 by 100 pixels.
    f.manager->requestTiles(EncDisplaySettings(), view, 1000.0);
    ASSERT_TRUE(waitFor(ready, 1));
    const auto tile = firstTile(ready, 0);
    ASSERT_TRUE(tile);
    const Rect2D area = tile->viewPort.area().boundingRect();
    EXPECT_NEAR(area.left, 10.1, 1e-9);
    EXPECT_NEAR(area.right, 10.2, 1e-9);
    EXPECT_NEAR(area.top, 54.1, 1e-9);
    EXPECT_NEAR(area.bottom, 54.0, 1e-9);
    EXPECT_EQ(tile->image.size(), QSize(100, 100));
}

TEST(RenderManager, ALoadingCellIsListedAndDrawnOnceLoaded)
{
    Fixture f(false);
    // Both spies exist before the request, so that no early signal is missed.
    QSignalSpy ready(f.manager.get(), &RenderManager::tilesReady);
    QSignalSpy loaded(&f.cells, &S57CellManager::cellLoaded);
    const Tvl::Util::ViewPortInfo view(CellBounds, QSize(200, 100));
    // The cell's index is returned although it cannot be drawn yet; no job waits until it is
    // loaded.
    EXPECT_EQ(f.manager->requestTiles(EncDisplaySettings(), view, 1000.0), std::vector<int>{0});
    EXPECT_EQ(f.manager->pendingJobs(), 0);
    EXPECT_EQ(f.cells.cells()[0]->loadState, S57Cell::Loading);
    ASSERT_TRUE(waitFor(loaded, 1));
    // No second request is made: the finished load alone leads to the tile.
    ASSERT_TRUE(waitFor(ready, 1));
    ASSERT_TRUE(firstTile(ready, 0));
}
