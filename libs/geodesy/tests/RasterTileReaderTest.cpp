/*
 * Writes small rasters with GDAL, Qt or as VRT text, has RasterTileReader cut them into tiles, and
 * compares the tiles with values worked out from the same formulas. The GeoTIFF and VRT inputs
 * share one geotransform, so footprints can be computed by hand. Pixel checks turn a tile's own
 * coordinates back into raster coordinates through the tile's column, row and the tile size. The
 * last tests cover input that gives no tiles, or fewer than the raster's size would.
 */
#include "geodesy/RasterTileReader.h"
#include "geodesy/GdalDatasetPtr.h"
#include "geodesy/OgrConversions.h"

#include "CapturedLog.h"

#include <QFile>
#include <QImage>

#include <gdal_priv.h>

#include "GdalFileTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Tvl::GDALWrapper;
using Tvl::Util::Tile_Ptr;
using Tvl::Util::TileCollection;

namespace {

using Dataset = GdalDatasetPtr;

// In GDAL's order: origin x, pixel width, row rotation, origin y, column rotation, pixel height.
// The height is negative, so y falls as rows go down: row 2000 lies at 2000 - 2000 * 0.5 = 1000.
const std::array<double, 6> NorthUp = { 1000.0, 0.5, 0.0, 2000.0, 0.0, -0.5 };

// A GeoTIFF of the given size and bands, each band filled by value(band, x, y).
template <typename Value>
bool writeGeoTiff(const QString &path, int width, int height, int bands,
    const std::vector<const char *> &options, Value value, const GDALColorTable *table = nullptr)
{
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    std::vector<char *> list;
    for (const char *option : options)
        list.push_back(const_cast<char *>(option));
    // GDAL reads creation options up to a null pointer, so even an empty list needs this end.
    list.push_back(nullptr);
    Dataset dataset(
        driver->Create(path.toUtf8().constData(), width, height, bands, GDT_Byte, list.data()));
    if (!dataset)
        return false;
    std::array<double, 6> transform = NorthUp;
    dataset->SetGeoTransform(transform.data());
    dataset->SetProjection(epsgToWkt(32631).toUtf8().constData());
    // One buffer serves each band in turn, row by row. The sizes are widened before multiplying,
    // so the product is not computed in int.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    // GDAL counts bands from 1, and value() receives that same number.
    for (int band = 1; band <= bands; ++band) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] = static_cast<uint8_t>(value(band, x, y));
        }
        GDALRasterBand *target = dataset->GetRasterBand(band);
        if (table != nullptr
            && target->SetColorTable(const_cast<GDALColorTable *>(table)) != CE_None)
            return false;
        // The two zero spacings tell GDAL that the pixels are packed without gaps.
        if (target->RasterIO(GF_Write, 0, 0, width, height, pixels.data(), width, height, GDT_Byte,
                0, 0, nullptr)
            != CE_None)
            return false;
    }
    return true;
}

// A virtual raster whose one band is a palette band over the data file's first band, with
// the given colour table element (or none).
bool writePaletteVrt(
    const QString &path, const QString &data, int width, int height, const char *table)
{
    QFile text(path);
    if (!text.open(QIODevice::WriteOnly))
        return false;
    // The last arg() call fills %3 and %4 in one pass, so a percent sign in the table text is not
    // taken for the path's placeholder.
    const QString xml = QStringLiteral(
        "<VRTDataset rasterXSize=\"%1\" rasterYSize=\"%2\">\n"
        "  <GeoTransform>1000, 0.5, 0, 2000, 0, -0.5</GeoTransform>\n"
        "  <VRTRasterBand dataType=\"Byte\" band=\"1\">\n"
        "    <ColorInterp>Palette</ColorInterp>%3\n"
        "    <SimpleSource><SourceFilename>%4</SourceFilename><SourceBand>1</SourceBand>"
        "</SimpleSource>\n"
        "  </VRTRasterBand>\n"
        "</VRTDataset>\n")
                            .arg(width)
                            .arg(height)
                            .arg(QString::fromLatin1(table), data);
    return text.write(xml.toUtf8()) > 0;
}

// Every pixel of every tile.
template <typename Check> void forEachPixel(const TileCollection &tiles, Check check)
{
    // An empty collection runs no check at all, so only a separate count shows that there were
    // tiles.
    for (const auto &entry : tiles.tiles()) {
        const QImage &image = entry.second->image;
        for (int y = 0; y < image.height(); ++y) {
            // pixel() gives plain ARGB whatever the image's format, so checks compare colours and
            // not storage. The x and y passed on are within the tile.
            for (int x = 0; x < image.width(); ++x)
                check(*entry.second, x, y, image.pixel(x, y));
        }
    }
}

using RasterTileReaderTest = GdalFileTest;

} // namespace

TEST_F(RasterTileReaderTest, LastColumnAndRowTakeTheRest)
{
    struct Case
    {
        int width, height, tileSize;
        std::vector<int> widths, heights;
    };
    // In turn: a short last column, an exact multiple that must add no empty tile, a rest on both
    // axes, and a tile larger than the raster.
    const std::vector<Case> cases = {
        { 4500, 2000, 2000, { 2000, 2000, 500 }, { 2000 } },
        { 40, 40, 20, { 20, 20 }, { 20, 20 } },
        { 5, 3, 2, { 2, 2, 1 }, { 2, 1 } },
        { 3, 3, 8, { 3 }, { 3 } },
    };
    for (const Case &c : cases) {
        const QString path = file("size.tif");
        // The cases share one file name, so the previous raster goes first. On the first pass
        // there is nothing to remove, and the result is ignored.
        QFile::remove(path);
        ASSERT_TRUE(writeGeoTiff(
            path, c.width, c.height, 1, { "SPARSE_OK=TRUE" }, [](int, int, int) { return 0; }));
        RasterTileReader reader(path);
        const TileCollection tiles = reader.load(c.tileSize);
        // One tile for each pair of column and row: 5 by 3 pixels cut by 2 gives 3 * 2 = 6.
        ASSERT_EQ(tiles.count(), int(c.widths.size() * c.heights.size())) << c.width;
        for (size_t row = 0; row < c.heights.size(); ++row) {
            for (size_t col = 0; col < c.widths.size(); ++col) {
                const Tile_Ptr tile = tiles.tile(int(col), int(row));
                ASSERT_TRUE(tile) << col << "," << row;
                EXPECT_EQ(tile->image.width(), c.widths[col]);
                EXPECT_EQ(tile->image.height(), c.heights[row]);
                EXPECT_EQ(tile->viewPort.screenSize(), tile->image.size());
            }
        }
    }
}

TEST_F(RasterTileReaderTest, TileAreaIsItsFootprint)
{
    const QString path = file("area.tif");
    // With SPARSE_OK, blocks holding only zeros are left out of the file, which keeps this large
    // raster small on disk.
    ASSERT_TRUE(
        writeGeoTiff(path, 4500, 2000, 1, { "SPARSE_OK=TRUE" }, [](int, int, int) { return 0; }));
    RasterTileReader reader(path);
    const TileCollection tiles = reader.load(2000);
    EXPECT_EQ(reader.projection(), epsgToWkt(32631));

    // The third tile: pixels 4000..4500 by 0..2000 of 0.5 m from (1000, 2000).
    const Tile_Ptr last = tiles.tile(2, 0);
    ASSERT_TRUE(last);
    const Tvl::Math::OrientedBox2D &area = last->viewPort.area();
    // x runs from 1000 + 4000 * 0.5 = 3000 to 1000 + 4500 * 0.5 = 3250, and y from 2000 down to
    // 1000. The centre is midway on both.
    EXPECT_DOUBLE_EQ(area.center().x, 3125.0);
    EXPECT_DOUBLE_EQ(area.center().y, 1500.0);
    EXPECT_DOUBLE_EQ(area.width(), 250.0);
    // Length is measured along y here and width along x: 2000 rows of 0.5 m against 500 columns.
    EXPECT_DOUBLE_EQ(area.length(), 1000.0);
    EXPECT_DOUBLE_EQ(area.heading(), 0.0);
}

TEST_F(RasterTileReaderTest, GreyRasterGivesGreyOpaqueTilesFromTheirOwnWindow)
{
    const QString path = file("grey.tif");
    // With x below 10, each pixel has a value of its own, so a tile read from the wrong window
    // shows up.
    ASSERT_TRUE(writeGeoTiff(path, 5, 3, 1, {}, [](int, int x, int y) { return 10 * y + x; }));
    const TileCollection tiles = RasterTileReader(path).load(2);
    ASSERT_EQ(tiles.count(), 6);
    forEachPixel(tiles, [](const Tvl::Util::Tile &tile, int x, int y, QRgb pixel) {
        // Pixel (0, 0) of tile (2, 1) is raster pixel (4, 2), which holds 10 * 2 + 4 = 24.
        const int grey = 10 * (tile.y * 2 + y) + tile.x * 2 + x;
        EXPECT_EQ(pixel, qRgba(grey, grey, grey, 255)) << tile.x << "," << tile.y;
    });
}

TEST_F(RasterTileReaderTest, ColourBandsFillTheirChannels)
{
    // Bands lie 40 apart while x and y add at most 3 * 2 + 1 = 7, so swapped channels cannot
    // match.
    const auto value = [](int band, int x, int y) { return 40 * band + 3 * x + y; };
    const QString rgba = file("rgba.tif");
    // These options make the fourth band alpha, so its values, 160 to 167, are expected as
    // opacity.
    ASSERT_TRUE(writeGeoTiff(rgba, 3, 2, 4, { "PHOTOMETRIC=RGB", "ALPHA=YES" }, value));
    forEachPixel(
        RasterTileReader(rgba).load(2), [&](const Tvl::Util::Tile &tile, int x, int y, QRgb pixel) {
            const int px = tile.x * 2 + x;
            const int py = tile.y * 2 + y;
            EXPECT_EQ(pixel,
                qRgba(value(1, px, py), value(2, px, py), value(3, px, py), value(4, px, py)));
        });

    const QString rgb = file("rgb.tif");
    ASSERT_TRUE(writeGeoTiff(rgb, 3, 2, 3, { "PHOTOMETRIC=RGB" }, value));
    // A tile size of 4 covers the whole 3 by 2 raster, so tile coordinates equal raster
    // coordinates below.
    const TileCollection tiles = RasterTileReader(rgb).load(4);
    ASSERT_EQ(tiles.count(), 1);
    forEachPixel(tiles, [&](const Tvl::Util::Tile &, int x, int y, QRgb pixel) {
        EXPECT_EQ(pixel, qRgba(value(1, x, y), value(2, x, y), value(3, x, y), 255));
    });
}

TEST_F(RasterTileReaderTest, PaletteBandIsExpandedThroughItsTable)
{
    const QString data = file("values.tif");
    // The pixel values 0, 1 and 2 serve as indices into the colour table.
    ASSERT_TRUE(writeGeoTiff(data, 3, 1, 1, {}, [](int, int x, int) { return x; }));
    const QString vrt = file("palette.vrt");
    ASSERT_TRUE(writePaletteVrt(vrt, data, 3, 1,
        "<ColorTable><Entry c1=\"255\" c2=\"0\" c3=\"0\" c4=\"255\"/>"
        "<Entry c1=\"0\" c2=\"0\" c3=\"255\" c4=\"128\"/></ColorTable>"));
    const TileCollection tiles = RasterTileReader(vrt).load(4);
    const Tile_Ptr tile = tiles.tile(0, 0);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(tile->image.pixel(1, 0), qRgba(0, 0, 255, 128));
    // A value past the table's two entries.
    EXPECT_EQ(tile->image.pixel(2, 0), qRgba(0, 0, 0, 0));
}

TEST_F(RasterTileReaderTest, PaletteWithoutTableLeavesTilesWhite)
{
    const QString data = file("values.tif");
    ASSERT_TRUE(writeGeoTiff(data, 3, 2, 1, {}, [](int, int x, int) { return 7 * x; }));
    const QString vrt = file("palette.vrt");
    // The empty text leaves out the ColorTable element, while the band still declares itself a
    // palette.
    ASSERT_TRUE(writePaletteVrt(vrt, data, 3, 2, ""));

    const TileCollection tiles = RasterTileReader(vrt).load(2);
    // Three columns cut by 2 give two tiles in one row; they are kept although their colours
    // cannot be looked up.
    EXPECT_EQ(tiles.count(), 2);
    forEachPixel(tiles,
        [](const Tvl::Util::Tile &, int, int, QRgb pixel) { EXPECT_EQ(pixel, 0xFFFFFFFFu); });
}

TEST_F(RasterTileReaderTest, RasterWithoutGeotransformGivesNoTiles)
{
    const QString path = file("plain.png");
    QImage pixels(4, 2, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    ASSERT_TRUE(pixels.save(path, "PNG"));

    // The capture starts before load(), which is expected to log the message.
    const CapturedLog log;
    RasterTileReader reader(path);
    EXPECT_TRUE(reader.load(2000).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("File contains no geotags")));
    EXPECT_TRUE(reader.projection().isEmpty());
}

TEST_F(RasterTileReaderTest, UnopenableFileOrNoTileSizeGivesNoTiles)
{
    const QString path = file("grey.tif");
    ASSERT_TRUE(writeGeoTiff(path, 2, 2, 1, {}, [](int, int, int) { return 1; }));
    RasterTileReader reader(path);
    EXPECT_EQ(reader.load(1).count(), 4);
    EXPECT_FALSE(reader.projection().isEmpty());
    // The same reader is used again: a load that gives nothing must also clear the projection the
    // earlier load left.
    EXPECT_TRUE(reader.load(0).isEmpty());
    EXPECT_TRUE(reader.projection().isEmpty());

    // Constructing a reader on a missing file is allowed; the failure shows as an empty result
    // from load().
    RasterTileReader missing(file("missing.tif"));
    EXPECT_TRUE(missing.load(2000).isEmpty());
    EXPECT_TRUE(missing.projection().isEmpty());
}

TEST_F(RasterTileReaderTest, UnreadableTileIsDroppedAndTheOthersKept)
{
    const QString data = file("left.tif");
    ASSERT_TRUE(writeGeoTiff(data, 2, 1, 1, {}, [](int, int, int) { return 9; }));
    // The right half comes from a file that is not there.
    const QString vrt = file("halves.vrt");
    QFile text(vrt);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Each source copies a 2 by 1 block to column %2 of the virtual raster.
    const QString source = QStringLiteral(
        "<SimpleSource><SourceFilename>%1</SourceFilename><SourceBand>1</SourceBand>"
        "<SrcRect xOff=\"0\" yOff=\"0\" xSize=\"2\" ySize=\"1\"/>"
        "<DstRect xOff=\"%2\" yOff=\"0\" xSize=\"2\" ySize=\"1\"/></SimpleSource>\n");
    // The sources start at columns 0 and 2, in step with the tile size of 2 below, so only the
    // second tile needs the missing file.
    text.write(QStringLiteral("<VRTDataset rasterXSize=\"4\" rasterYSize=\"1\">\n"
                              "<GeoTransform>1000, 0.5, 0, 2000, 0, -0.5</GeoTransform>\n"
                              "<VRTRasterBand dataType=\"Byte\" band=\"1\">\n"
                              "<ColorInterp>Gray</ColorInterp>\n%1%2"
                              "</VRTRasterBand>\n</VRTDataset>\n")
                   .arg(source.arg(data).arg(0), source.arg(file("missing.tif")).arg(2))
                   .toUtf8());
    // QFile buffers what it writes, so without closing, GDAL could open a file whose text is not
    // there yet.
    text.close();

    const CapturedLog log;
    const TileCollection tiles = RasterTileReader(vrt).load(2);
    ASSERT_EQ(tiles.count(), 1);
    // The surviving tile keeps its place at column 0, and its last pixel still holds the 9 from
    // the left file.
    const Tile_Ptr kept = tiles.tile(0, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->image.pixel(1, 0), qRgba(9, 9, 9, 255));
    EXPECT_TRUE(log.contains(QStringLiteral("missing.tif")));
}
