/*
 * Drives the chart layer from its settings and view port through tile requests to painted pixels.
 * Tests that need a chart first build an environment, which redirects the shared data folder and
 * saves a catalogue with one cell; an empty settings map then makes the layer load that cell list.
 * Tiles arrive asynchronously, so the tests wait on signals or run the event loop while a blocking
 * render polls its progress reporter.
 */
#include "viewlayers/EncLayer.h"

#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"
#include "viewlayers/enc/EncCatalog.h"
#include "viewlayers/enc/RenderManager.h"
#include "viewlayers/enc/S57CellManager.h"
#include "viewlayers/enc/tests/EncTestSettings.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Math::CRSDef;
using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::EncLayer;

namespace {

const QString EncData = QStringLiteral(TVL_TEST_DATA_DIR "/../../enc/tests/data");

// A scratch settings folder with a catalogue of the hand-made cell, and a scratch
// application-data folder with the small presentation library.
class EncLayerEnvironment
{
public:
    // The old shared folder is read before it is replaced, so that the destructor can put it back.
    // The redirect has to come before appDataFolder is asked for, or the presentation library
    // would be copied outside the scratch folder.
    EncLayerEnvironment()
    {
        m_oldShared = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(m_shared.path());
        const QString lib = Tvl::Util::appDataFolder(true) + "/EncPresLib";
        QDir().mkpath(lib);
        for (const QString &name : QDir(EncData + "/EncPresLib").entryList(QDir::Files))
            QFile::copy(EncData + "/EncPresLib/" + name, lib + "/" + name);
        Tvl::Enc::EncCatalog catalog;
        catalog.addFolder(EncData + "/s57", false);
        // Folder and cell get their bounds by hand, so the catalogue has an extent without the
        // cell being read here.
        catalog.folders[0].bounds = CellBounds;
        Tvl::Enc::EncCellEntry e;
        e.id = "TS4TEST1.000";
        // EncData contains "..", which cleanPath resolves.
        e.fileName = QDir::cleanPath(EncData + "/s57/TS4TEST1.000");
        e.bounds = CellBounds;
        catalog.cells[e.id] = e;
        Tvl::Enc::saveEncCatalog(catalog);
    }
    ~EncLayerEnvironment() { Tvl::Util::setSharedAppDataFolder(m_oldShared); }

    // Left, top, right, bottom in degrees; north is up, so the top value is the larger one.
    static inline const Rect2D CellBounds {10.0, 54.1, 10.2, 54.0};

private:
    EncTestSettings m_settings;
    QTemporaryDir m_shared;
    QString m_oldShared;
};

class CountingProgress : public Tvl::Util::IProgress
{
public:
    // Answers true from call 5001 on, which ends a wait that would otherwise never finish.
    bool setProgress(int) override
    {
        ++calls;
        return calls > 5000;
    }
    bool isCancelled() override { return false; }
    int calls = 0;
};

// Returns at once if the signals are already there. Every round counts as 50 ms even when a signal
// ends it early, so ms is a limit on the rounds and not an exact time.
bool waitFor(QSignalSpy &spy, int count, int ms = 10000)
{
    for (int waited = 0; waited < ms && spy.count() < count; waited += 50)
        spy.wait(50);
    return spy.count() >= count;
}

} // namespace

TEST(EncLayer, KindHeaderAndDefaults)
{
    EncLayer layer;
    EXPECT_EQ(layer.layerSettings().Type, 8);
    EXPECT_TRUE(layer.layerSettings().Visible);
    EXPECT_EQ(layer.tileLevels().flag, 1);
    EXPECT_EQ(layer.tileLevels().tileSize, 0);
    EXPECT_EQ(layer.tileLevels().resolution, 0.0);
    EXPECT_EQ(layer.paintPass(), 1);
    EXPECT_EQ(layer.settings().value("MsSafetyDepth").toDouble(), 7.0);
    EXPECT_TRUE(layer.boundingRect().isNull());
}

TEST(EncLayer, DisplayScaleAlongTheCentreLine)
{
    EncLayerEnvironment environment;
    EncLayer layer;
    layer.setCrs(CRSDef(32632));
    // 2000 m × 2500 m of UTM 32N around (500000, 6000000) on 800 × 1000 pixels.
    const ViewPortInfo view(Rect2D(499000.0, 6001250.0, 501000.0, 5998750.0), QSize(800, 1000));
    layer.updateViewPort(view);
    // GeodSolve -i between the screen points (400, 0) and (400, 999) taken to WGS 84 by
    // gdaltransform: 2498.499399761 m.
    const double expected = 2498.499399761 / (1000.0 / view.pixelsPerMeter());
    EXPECT_NEAR(layer.displayScale(view), expected, 1e-3);
    EncLayer noCrs;
    noCrs.updateViewPort(view);
    // Without a reference system there is no way to the ellipsoid, and the scale is 0.
    EXPECT_EQ(noCrs.displayScale(view), 0.0);
}

TEST(EncLayer, RequestsTilesOnlyWhenTheAreaOrTheScreenChanges)
{
    EncLayerEnvironment environment;
    EncLayer layer;
    layer.applySettings({});
    layer.setCrs(CRSDef(4326));
    QSignalSpy updates(&layer, qOverload<Tvl::Math::Rect2D>(&EncLayer::HasUpdate));
    const ViewPortInfo view(Rect2D(10.05, 54.08, 10.15, 54.02), QSize(200, 120));
    layer.updateViewPort(view);
    // The same area and screen again must not lead to a second request.
    layer.updateViewPort(view);
    ASSERT_TRUE(layer.renderManager());
    QSignalSpy ready(layer.renderManager().get(), &Tvl::Enc::RenderManager::tilesReady);
    ASSERT_TRUE(waitFor(updates, 1));
    // Normally runs into its 800 ms limit: it gives a superfluous second delivery time to show up,
    // and the count after it is the real check.
    waitFor(ready, 2, 800);
    // One request: one render, no second tile for a refreshed job.
    EXPECT_EQ(ready.count(), 1);
    EXPECT_FALSE(layer.shownTiles().empty());
    EXPECT_EQ(layer.boundingRect(), EncLayerEnvironment::CellBounds);

    // The area is unchanged and only the screen grows from 200 × 120 to 300 × 180, which is enough
    // for a new request.
    layer.updateViewPort(ViewPortInfo(Rect2D(10.05, 54.08, 10.15, 54.02), QSize(300, 180)));
    ASSERT_TRUE(waitFor(ready, 2));

    // The same system keeps the tiles, another clears them.
    layer.setCrs(CRSDef(4326));
    EXPECT_FALSE(layer.tileLevels().isEmpty());
    layer.setCrs(CRSDef(32632));
    EXPECT_TRUE(layer.tileLevels().isEmpty());
}

TEST(EncLayer, EmptySettingsClearAndRebuildTheCellList)
{
    EncLayerEnvironment environment;
    EncLayer layer;
    // The cell manager is one shared instance, so the spy counts its signals whichever layer
    // causes them.
    auto *cells = Tvl::Enc::S57CellManager::instance();
    QSignalSpy initialised(cells, &Tvl::Enc::S57CellManager::hasInitialized);
    layer.applySettings({});
    // An empty map rebuilds the list each time, even when repeated, while the filled map further
    // down changes the display settings and leaves the list alone.
    layer.applySettings({});
    EXPECT_EQ(initialised.count(), 2);
    ASSERT_EQ(cells->cells().size(), 1u);
    QVariantMap map = layer.settings();
    map["MsSafetyDepth"] = 12.0;
    layer.applySettings(map);
    EXPECT_EQ(initialised.count(), 2);
    EXPECT_EQ(layer.displaySettings().safetyDepth, 12.0);
}

TEST(EncLayer, DeliveryWithoutTilesAnnouncesNothing)
{
    EncLayer layer;
    QSignalSpy updates(&layer, qOverload<Tvl::Math::Rect2D>(&EncLayer::HasUpdate));
    layer.takeTiles({});
    // A tile with a null area counts as no delivery.
    layer.takeTiles({std::make_shared<Tvl::Util::Tile>(0, 0, 0, Rect2D())});
    EXPECT_EQ(updates.count(), 0);
    // A tile beyond the levels is not stored, though its area is announced.
    layer.clear();
    auto far = std::make_shared<Tvl::Util::Tile>(0, 0, 25, Rect2D(0, 1, 1, 0));
    layer.takeTiles({far});
    EXPECT_EQ(updates.count(), 1);
    EXPECT_TRUE(layer.tileLevels().isEmpty());
}

TEST(EncLayer, BlockingRenderWithoutCellsPaintsAtOnce)
{
    EncLayerEnvironment environment;
    EncLayer layer;
    layer.applySettings({});
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CountingProgress progress;
    // No reference system: nothing is asked for.
    EXPECT_TRUE(layer.render(ViewPortInfo(Rect2D(10.05, 54.08, 10.15, 54.02), QSize(100, 100)), &painter, &progress));
    EXPECT_EQ(progress.calls, 0);
}

TEST(EncLayer, BlockingRenderWaitsForTheCellsTilesAndPaintsThem)
{
    EncLayerEnvironment environment;
    EncLayer layer;
    layer.applySettings({});
    layer.setCrs(CRSDef(4326));
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Delivery needs the event loop: the reporter runs it, as the progress dialog's does.
    struct EventProgress : CountingProgress
    {
        // Events are processed before counting, so tiles that are ready reach the layer between
        // two polls of the render loop.
        bool setProgress(int p) override
        {
            QCoreApplication::processEvents();
            return CountingProgress::setProgress(p);
        }
    } progress;
    // The cell's 0.2 by 0.1 degrees fall on 200 by 100 pixels, 0.001 degrees each, so pixel (100,
    // 30) lies near 10.1 E, 54.07 N.
    const ViewPortInfo view(EncLayerEnvironment::CellBounds, QSize(200, 100));
    EXPECT_TRUE(layer.render(view, &painter, &progress));
    painter.end();
    EXPECT_GT(progress.calls, 0);
    // Staying below the limit of CountingProgress shows that the render ended because its tiles
    // came and not because it was stopped.
    EXPECT_LT(progress.calls, 5000);
    EXPECT_EQ(layer.renderManager()->areaFactor, 1);
    // The depth area's DRVAL1 of 5 m lies between the shallow and safety contours.
    EXPECT_EQ(image.pixelColor(100, 30), QColor(152, 197, 242));
}
