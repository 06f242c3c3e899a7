/*
 * Checks GeoTiffLayer in two ways: the static readTiles hands its tiles back directly, while load
 * on a layer object starts a read that finishes later. Tests of the second kind pump the event
 * loop through waitForLoad before they look at tileLevels, except where render itself has to wait
 * for the read. The rasters are fixtures in the test data directory, and the expected corners and
 * colours are written out beside the checks. Layers made with new belong to a QObject on the
 * stack, which deletes them when the test ends.
 */
#include "viewlayers/GeoTiffLayer.h"

#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Math::CRSDef;
using Tvl::Math::Rect2D;
using Tvl::Util::TileCollection;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::GeoTiffLayer;

namespace {

QString dataFile(const char *name)
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/geotiff/") + QString::fromLatin1(name);
}

// Runs the event loop in slices of up to 10 ms, because a finished read reaches the layer through
// a signal that a plain sleep would never deliver. It gives up after 20 seconds and returns false,
// so callers assert the result before they touch tiles.
bool waitForLoad(GeoTiffLayer &layer)
{
    QElapsedTimer timer;
    timer.start();
    while (layer.isLoading() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more pass delivers what is still queued when the loop ends, or when it never ran because
    // the layer was idle.
    QCoreApplication::processEvents();
    return !layer.isLoading();
}

// Reads the top row of tile (0, 0) only, which is the whole raster for the 4 x 1 fixture. The tile
// must exist, as the pointer is followed unchecked.
QRgb pixel(const TileCollection &tiles, int x)
{
    return tiles.tile(0, 0)->image.pixel(x, 0);
}

// Reports cancellation from the first question on. Because setProgress still returns true, the
// stop has to come from isCancelled; last keeps the latest percentage, and -1 means none was
// reported.
class CancelAtOnce : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        last = percent;
        return true;
    }
    bool isCancelled() override { return true; }
    int last = -1;
};

} // namespace

// gdalinfo: upper left (500000, 5760000), lower right (504500, 5757900), 1 m pixels.
TEST(GeoTiffLayerTest, LargeRasterIsCutIntoTilesOf2000Pixels)
{
    // 4500 columns split into 2000 + 2000 + 500 and 2100 rows into 2000 + 100, hence 3 x 2 = 6
    // tiles with the remainders in the last column and row.
    const TileCollection tiles =
        GeoTiffLayer::readTiles(dataFile("big4500x2100.tif"), Qt::white, false, 100);
    ASSERT_EQ(tiles.count(), 6);
    const int widths[] = { 2000, 2000, 500 };
    const int heights[] = { 2000, 100 };
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const auto tile = tiles.tile(col, row);
            ASSERT_TRUE(tile) << col << "," << row;
            EXPECT_EQ(tile->image.size(), QSize(widths[col], heights[row]));
            // Rows count southwards from the upper left corner while northings grow northwards, so
            // top is larger than bottom: row 1 runs from 5758000 down to 5757900.
            const Rect2D r = tile->viewPort.area().boundingRect();
            EXPECT_NEAR(r.left, 500000.0 + 2000.0 * col, 1e-6);
            EXPECT_NEAR(r.top, 5760000.0 - 2000.0 * row, 1e-6);
            EXPECT_NEAR(r.right, r.left + widths[col], 1e-6);
            EXPECT_NEAR(r.bottom, r.top - heights[row], 1e-6);
        }
    }
    EXPECT_NEAR(tiles.tile(2, 1)->viewPort.area().boundingRect().right, 504500.0, 1e-6);
    EXPECT_NEAR(tiles.tile(2, 1)->viewPort.area().boundingRect().bottom, 5757900.0, 1e-6);
    EXPECT_EQ(tiles.crs.kind, CRSDef::KindProj4);
    EXPECT_TRUE(QString::fromStdWString(tiles.crs.definition).contains("+zone=31"));
}

// Pixels: white, white at alpha 128, red, transparent black.
TEST(GeoTiffLayerTest, MaskColourTakesOnlyExactlyEqualPixels)
{
    const TileCollection tiles =
        GeoTiffLayer::readTiles(dataFile("mask4x1.tif"), Qt::white, true, 100);
    ASSERT_EQ(tiles.count(), 1);
    // 19 as a QRgb has a zero alpha byte, so the masked pixel is fully transparent yet still
    // differs from the plain 0 of pixel 3.
    EXPECT_EQ(pixel(tiles, 0), 19u);
    // The comparison includes alpha: white at 128 is not equal to opaque white and stays as it
    // was.
    EXPECT_EQ(pixel(tiles, 1), qRgba(255, 255, 255, 128));
    EXPECT_EQ(pixel(tiles, 2), qRgba(255, 0, 0, 255));
    EXPECT_EQ(pixel(tiles, 3), qRgba(0, 0, 0, 0));
}

TEST(GeoTiffLayerTest, OpacityFiftyGivesAlpha127AndKeepsTransparentPixels)
{
    const TileCollection tiles =
        GeoTiffLayer::readTiles(dataFile("mask4x1.tif"), Qt::white, false, 50);
    // Half of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(pixel(tiles, 0), qRgba(255, 255, 255, 127));
    // This pixel had alpha 128 and also ends at 127, so the opacity is not multiplied into the old
    // alpha, which would give about 64.
    EXPECT_EQ(pixel(tiles, 1), qRgba(255, 255, 255, 127));
    EXPECT_EQ(pixel(tiles, 2), qRgba(255, 0, 0, 127));
    EXPECT_EQ(pixel(tiles, 3), qRgba(0, 0, 0, 0));
}

TEST(GeoTiffLayerTest, MissingFileGivesNoTiles)
{
    EXPECT_TRUE(GeoTiffLayer::readTiles(dataFile("absent.tif"), Qt::white, true, 100).isEmpty());
    QObject parent;
    auto *layer = new GeoTiffLayer(&parent);
    // load returns true even for a file that does not exist; the failure shows only after the
    // read, as an empty set of tiles.
    EXPECT_TRUE(layer->load(dataFile("absent.tif"), Qt::white, true, false, 100, false));
    ASSERT_TRUE(waitForLoad(*layer));
    EXPECT_TRUE(layer->tileLevels().isEmpty());
}

TEST(GeoTiffLayerTest, ConstructedLayerCarriesKindTwoAndDefaults)
{
    GeoTiffLayer layer;
    const auto &record = layer.layerSettings();
    EXPECT_EQ(record.Type, 2);
    EXPECT_EQ(record.ID, 0);
    EXPECT_TRUE(record.Visible);
    EXPECT_FALSE(record.ReadOnly);
    const QVariantMap expected { { "FileName", QString() }, { "MaskColor", QColor(Qt::white) },
        { "Opacity", 100 }, { "UseMaskColor", true }, { "IgnoreGTiffCRS", false } };
    // Map equality covers keys as well as values, so a setting that is added, dropped or renamed
    // fails here.
    EXPECT_EQ(record.properties, expected);
    EXPECT_EQ(layer.settings(), expected);
    EXPECT_EQ(layer.paintPass(), 1);
    EXPECT_TRUE(layer.boundingRect().isNull());
}

TEST(GeoTiffLayerTest, SameSettingsReadOnceUntilTheFileIsTouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.tif");
    ASSERT_TRUE(QFile::copy(dataFile("mask4x1.tif"), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Dating the copy an hour back makes the later touch a clear change of time, however coarse
    // the file system's time stamps are. The file has to be open for setFileTime, and ReadWrite
    // does not truncate it.
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    file.close();

    QObject parent;
    auto *layer = new GeoTiffLayer(&parent);
    const QVariantMap map { { "FileName", path }, { "MaskColor", QColor(Qt::white) },
        { "Opacity", 100 }, { "UseMaskColor", true }, { "IgnoreGTiffCRS", true } };
    EXPECT_TRUE(layer->load(path, Qt::white, true, true, 100, false));
    ASSERT_TRUE(waitForLoad(*layer));
    EXPECT_EQ(layer->tileLevels().levels[0].count(), 1);
    EXPECT_EQ(layer->tileLevels().flag, 1);

    // Equal settings and an unchanged file time start no read, so the layer is idle straight after
    // the call.
    layer->applySettings(map);
    EXPECT_FALSE(layer->isLoading());
    EXPECT_EQ(layer->settings(), map);

    // Only the modification time changes, not the contents or the settings; that alone must start
    // a new read before applySettings returns.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    file.close();
    layer->applySettings(map);
    EXPECT_TRUE(layer->isLoading());
    ASSERT_TRUE(waitForLoad(*layer));
    EXPECT_TRUE(layer->load(path, Qt::white, true, true, 100, true));
    ASSERT_TRUE(waitForLoad(*layer));
}

// gdalinfo gives the raster's upper left corner as 3d 0' 0.00"E, 51d59'26.40"N.
TEST(GeoTiffLayerTest, TilesAreReprojectedIntoTheViewCrs)
{
    QObject parent;
    auto *layer = new GeoTiffLayer(&parent);
    // The view system is set before there is a file, so nothing has to be read yet; the load that
    // follows must pick it up.
    layer->setCrs(CRSDef(CRSDef::KindEpsg, L"4326"));
    EXPECT_FALSE(layer->isLoading());
    layer->load(dataFile("big4500x2100.tif"), Qt::white, false, false, 100, false);
    ASSERT_TRUE(waitForLoad(*layer));
    const auto tile = layer->tileLevels().levels[0].tile(0, 0);
    ASSERT_TRUE(tile);
    const Rect2D r = tile->viewPort.area().boundingRect();
    EXPECT_NEAR(r.left, 3.0, 2e-5);
    EXPECT_NEAR(r.top, 51.0 + 59.0 / 60.0 + 26.40 / 3600.0, 2e-5);
    // Easting 500000 is the central meridian of zone 31, at 3° E, where grid north and true north
    // agree, so the tile hardly turns.
    EXPECT_NEAR(tile->viewPort.area().heading(), 0.0, 0.01);
}

// Rasters in systems whose shift to WGS 84 is a grid of PROJ's folder, centred on the point
// cs2cs EPSG:4326 EPSG:<code> puts 41.3 S 174.8 E and 36.9 S 174.75 E at: the tile's centre
// comes back there, within a millimetre (1e-8 degrees).
TEST(GeoTiffLayerTest, ARasterInAGridShiftedSystemLandsWhereCs2csPutsIt)
{
    struct Case
    {
        const char *file;
        double lon, lat;
    };
    const Case cases[] = {
        { "nzgd49_27200_2x2.tif", 174.8, -41.3 },
        { "nzgd49_27205_2x2.tif", 174.75, -36.9 },
    };
    for (const Case &c : cases) {
        QObject parent;
        auto *layer = new GeoTiffLayer(&parent);
        layer->setCrs(CRSDef(CRSDef::KindEpsg, L"4326"));
        layer->load(dataFile(c.file), Qt::white, false, false, 100, false);
        ASSERT_TRUE(waitForLoad(*layer)) << c.file;
        const auto tile = layer->tileLevels().levels[0].tile(0, 0);
        ASSERT_TRUE(tile) << c.file;
        const auto centre = tile->viewPort.area().center();
        // x is the longitude and y the latitude, although EPSG:4326 itself names latitude first.
        EXPECT_NEAR(centre.x, c.lon, 1e-8) << c.file;
        EXPECT_NEAR(centre.y, c.lat, 1e-8) << c.file;
    }
}

TEST(GeoTiffLayerTest, IgnoringTheFileCrsNeitherReloadsNorReprojects)
{
    QObject parent;
    auto *layer = new GeoTiffLayer(&parent);
    layer->load(dataFile("mask4x1.tif"), Qt::white, true, true, 100, false);
    ASSERT_TRUE(waitForLoad(*layer));
    // The layer was loaded with the file's system ignored, so a new view system must leave the
    // tile at its raw file coordinates.
    layer->setCrs(CRSDef(CRSDef::KindEpsg, L"4326"));
    EXPECT_FALSE(layer->isLoading());
    const Rect2D r = layer->tileLevels().levels[0].tile(0, 0)->viewPort.area().boundingRect();
    EXPECT_NEAR(r.left, 500000.0, 1e-6);
    EXPECT_NEAR(r.top, 5760000.0, 1e-6);
}

// Without a progress reporter nothing delivers the read's finished signal while render waits:
// it takes the finished read itself instead of waiting for ever.
TEST(GeoTiffLayerTest, RenderWithoutAReporterTakesTheFinishedRead)
{
    QObject parent;
    auto *layer = new GeoTiffLayer(&parent);
    layer->load(dataFile("mask4x1.tif"), Qt::white, false, true, 100, false);
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const ViewPortInfo vp(Rect2D(500000, 5760000, 500040, 5759990), QSize(40, 10));
    // No events are processed between load and this call, so render has to block until the read is
    // done and then draw its tiles.
    EXPECT_TRUE(layer->render(vp, &painter, nullptr));
    painter.end();
    EXPECT_FALSE(layer->isLoading());
    // The view puts one metre on each image pixel, and each raster pixel fills ten columns: column
    // 25 falls in raster pixel 2, the red one.
    EXPECT_EQ(image.pixelColor(25, 5), QColor(255, 0, 0));
    // The read's signal, delivered later, changes nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(layer->isLoading());
    EXPECT_NE(layer->tileLevels().levels[0].tile(0, 0), nullptr);
}

TEST(GeoTiffLayerTest, RenderDrawsAtOnceOrStopsWhenCancelled)
{
    QObject parent;
    auto *layer = new GeoTiffLayer(&parent);
    layer->load(dataFile("mask4x1.tif"), Qt::white, false, true, 100, false);
    QImage image(40, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const ViewPortInfo vp(Rect2D(500000, 5760000, 500040, 5759990), QSize(40, 10));
    CancelAtOnce cancel;
    EXPECT_FALSE(layer->render(vp, &painter, &cancel));
    // The 50 shows that render reported progress before it gave up.
    EXPECT_EQ(cancel.last, 50);
    // Cancelling ends the render but not the read, which still completes, so the second render can
    // draw with the same painter.
    ASSERT_TRUE(waitForLoad(*layer));
    EXPECT_TRUE(layer->render(vp, &painter, nullptr));
    painter.end();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(25, 5), QColor(255, 0, 0));
    // Raster pixel 3 is transparent, so the cleared image shows through.
    EXPECT_EQ(image.pixelColor(35, 5).alpha(), 0);
}
