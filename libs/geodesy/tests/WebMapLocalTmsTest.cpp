#include "geodesy/GdalData.h"
#include "geodesy/WMSImageCreator.h"
#include "geodesy/WebMapImageRequest.h"
#include "util/ProgressDummy.h"
#include "util/WorldFile.h"

#include "LocalTileTree.h"
#include "testing/FullDisk.h"
#include "testing/ReferenceTool.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Tvl::GDALWrapper;
using Tvl::Math::CRSDef;
using Tvl::Math::Rect2D;

namespace {

// Web mercator in kilometres: the budget of detail levels counts the width as metres.
const CRSDef MercatorKm = CRSDef::fromProj4(
    QStringLiteral("+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 "
                   "+units=km +no_defs"));

// Level 2 tile (1, 1): 10018754.17 m square, from the world's west edge plus one tile.
Rect2D tileArea(int z, int x, int y)
{
    Rect2D area;
    LocalTileTree::tileBounds(z, x, y, area.left, area.top, area.right, area.bottom);
    return area;
}

void expectTilePixels(const QImage &image, int z, int x, int y, bool transparent, int alpha)
{
    ASSERT_EQ(image.size(), QSize(256, 256));
    int wrong = 0;
    for (int row = 0; row < 256; ++row) {
        for (int col = 0; col < 256; ++col) {
            QRgb expected = LocalTileTree::pixel(z, x, y, col, row, transparent);
            if (qAlpha(expected) == 255)
                expected = qRgba(qRed(expected), qGreen(expected), qBlue(expected), alpha);
            if (image.pixel(col, row) != expected && wrong++ < 5)
                ADD_FAILURE() << "pixel " << col << "," << row << ": " << std::hex
                              << image.pixel(col, row) << " not " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

class WebMapLocalTmsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As a program does on its main thread before any worker uses GDAL.
        initGdalData();
        ASSERT_TRUE(m_tree.isOk());
    }

    LocalTileTree m_tree { 3, false };
    ScopedWebMapServices m_services { { m_tree.service(1, 2) } };
};

} // namespace

TEST_F(WebMapLocalTmsTest, TileAreaGivesThatTilesPixelsAndCorner)
{
    // The tile's centre lies at 41 degrees north: 256 / cos(41) = 339 pixels at level 2 fit
    // a budget of 400, 678 at level 3 do not.
    WMSImageCreator creator(QSize(400, 400), CRSDef(3857), m_tree.cacheFolder());
    const Rect2D area = tileArea(2, 1, 1);
    EXPECT_EQ(creator.zoomLevelFor(area), 2);
    Tvl::Util::ProgressDummy progress;
    const auto result = creator.createImage(area, &progress);
    ASSERT_EQ(result->status, 0) << WMSImageCreator::errorText(result->status).toStdString();
    expectTilePixels(result->image, 2, 1, 1, false, 255);
    EXPECT_NEAR(result->topLeft.x, -10018754.17, 1e-3);
    EXPECT_NEAR(result->topLeft.y, 10018754.17, 1e-3);
    EXPECT_NEAR(result->pixelSizeX, 10018754.17 / 256.0, 1e-6);
    EXPECT_NEAR(result->pixelSizeY, 10018754.17 / 256.0, 1e-6);
}

TEST_F(WebMapLocalTmsTest, LevelAboveTheServicesLastIsReadFromItsTiles)
{
    // The whole world in km asks for level 9; the service ends at 2 (1024 pixels), which is
    // read at a quarter and so comes from the single tile of level 0.
    WMSImageCreator creator(QSize(256, 256), MercatorKm, m_tree.cacheFolder());
    const double half = LocalTileTree::HalfWorld / 1000.0;
    const auto result = creator.createImage(Rect2D(-half, half, half, -half), nullptr);
    ASSERT_EQ(result->status, 0);
    expectTilePixels(result->image, 0, 0, 0, false, 255);
    EXPECT_NEAR(result->pixelSizeX, 2.0 * half / 256.0, 1e-9);
    EXPECT_NEAR(result->topLeft.x, -half, 1e-6);
    EXPECT_NEAR(result->topLeft.y, half, 1e-6);
}

TEST_F(WebMapLocalTmsTest, OpacityOfOpaqueAndTransparentServices)
{
    const Rect2D area = tileArea(2, 2, 1);
    WMSImageCreator opaque(QSize(400, 400), CRSDef(3857), m_tree.cacheFolder());
    opaque.alpha = 128;
    const auto flat = opaque.createImage(area, nullptr);
    ASSERT_EQ(flat->status, 0);
    // Three bands leave the filled alpha of every pixel.
    expectTilePixels(flat->image, 2, 2, 1, false, 128);
    opaque.alpha = 300;
    expectTilePixels(opaque.createImage(area, nullptr)->image, 2, 2, 1, false, 255);

    const LocalTileTree clear(3, true);
    ASSERT_TRUE(clear.isOk());
    const ScopedWebMapServices services({ clear.service(1, 2) });
    WMSImageCreator withAlpha(QSize(400, 400), CRSDef(3857), clear.cacheFolder());
    withAlpha.alpha = 128;
    const auto cut = withAlpha.createImage(area, nullptr);
    ASSERT_EQ(cut->status, 0);
    expectTilePixels(cut->image, 2, 2, 1, true, 128);
}

TEST_F(WebMapLocalTmsTest, ImageFileWithWorldFileNamingThePixelCentre)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString image = out.filePath(QStringLiteral("map.png"));
    WMSImageCreator creator(QSize(400, 400), CRSDef(3857), m_tree.cacheFolder());
    ASSERT_EQ(creator.createImageFile(image, tileArea(2, 1, 1), nullptr), 0);
    EXPECT_TRUE(QFileInfo::exists(image));
    const QString worldFile = out.filePath(QStringLiteral("map.tfw"));
    ASSERT_TRUE(QFileInfo::exists(worldFile));

    const QImage written(image);
    expectTilePixels(written.convertToFormat(QImage::Format_ARGB32), 2, 1, 1, false, 255);
    const double pixel = 10018754.17 / 256.0;
    double x = 0, y = 0, w = 0, h = 0, angle = -1;
    ASSERT_TRUE(Tvl::Util::readWorldFile(worldFile, x, y, w, h, angle));
    EXPECT_NEAR(x, -10018754.17 + pixel / 2.0, 1e-3);
    EXPECT_NEAR(y, 10018754.17 - pixel / 2.0, 1e-3);
    EXPECT_NEAR(w, pixel, 1e-6);
    EXPECT_NEAR(h, -pixel, 1e-6);
    EXPECT_EQ(angle, 0.0);

    // GDAL reads the world file of a PNG under the name .wld and reports the pixel corner.
    const QString gdalinfo = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (gdalinfo.isEmpty())
        TVL_MISSING_TOOL("gdalinfo is not installed");
    ASSERT_TRUE(QFile::copy(worldFile, out.filePath(QStringLiteral("map.wld"))));
    QProcess process;
    process.start(gdalinfo, { QStringLiteral("-nomd"), image });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString report = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression pair(QStringLiteral("\\(([-0-9.e+]+),([-0-9.e+]+)\\)"));
    const QRegularExpressionMatch origin
        = QRegularExpression(QStringLiteral("Origin = ") + pair.pattern()).match(report);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Pixel Size = ") + pair.pattern()).match(report);
    ASSERT_TRUE(origin.hasMatch()) << report.toStdString();
    ASSERT_TRUE(size.hasMatch()) << report.toStdString();
    EXPECT_NEAR(origin.captured(1).toDouble(), -10018754.17, 1e-3);
    EXPECT_NEAR(origin.captured(2).toDouble(), 10018754.17, 1e-3);
    EXPECT_NEAR(size.captured(1).toDouble(), pixel, 1e-6);
    EXPECT_NEAR(size.captured(2).toDouble(), -pixel, 1e-6);
}

TEST_F(WebMapLocalTmsTest, ImageThatCannotBeWrittenGetsNoWorldFile)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    WMSImageCreator creator(QSize(400, 400), CRSDef(3857), m_tree.cacheFolder());
    const QString image = out.filePath(QStringLiteral("no/such/folder/map.png"));
    EXPECT_EQ(creator.createImageFile(image, tileArea(2, 1, 1), nullptr), 4);
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("no/such/folder/map.tfw"))));
    // A failed request writes nothing either.
    EXPECT_EQ(creator.createImageFile(out.filePath(QStringLiteral("a.png")), Rect2D(), nullptr), 6);
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("a.png"))));
}

// On a full disk an earlier background image stays as it was and the failure is told.
TEST_F(WebMapLocalTmsTest, AnImageFileOnAFullDiskKeepsTheEarlierOne)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    Tvl::Testing::FullDisk disk(out.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString image = disk.filePath(QStringLiteral("map.png"));
    WMSImageCreator creator(QSize(400, 400), CRSDef(3857), m_tree.cacheFolder());
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        Tvl::Testing::putFileBytes(image, "earlier map");
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        const qint32 status = creator.createImageFile(image, tileArea(2, 1, 1), nullptr);
        disk.makeRoom();
        // The small map fits one page: then it is whole, with its world file.
        if (freeBytes == 0 || status != 0) {
            EXPECT_EQ(status, 4);
            EXPECT_EQ(Tvl::Testing::fileBytes(image), QByteArray("earlier map"));
            EXPECT_FALSE(QFileInfo::exists(disk.filePath(QStringLiteral("map.tfw"))));
        } else {
            expectTilePixels(QImage(image).convertToFormat(QImage::Format_ARGB32), 2, 1, 1, false, 255);
            QFile::remove(disk.filePath(QStringLiteral("map.tfw")));
        }
    }
    ASSERT_EQ(creator.createImageFile(image, tileArea(2, 1, 1), nullptr), 0);
    expectTilePixels(QImage(image).convertToFormat(QImage::Format_ARGB32), 2, 1, 1, false, 255);
}

TEST_F(WebMapLocalTmsTest, RequestsRunSideBySideInPoolThreads)
{
    // Rows 1 and 2 lie at 41 degrees either side of the equator: level 2 for each.
    const std::vector<std::pair<int, int>> tiles
        = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 }, { 0, 2 }, { 3, 2 } };
    std::vector<QFuture<WebMapImage_Ptr>> futures;
    for (const auto &tile : tiles) {
        sWebMapImageRequest request;
        request.area = tileArea(2, tile.first, tile.second);
        request.imageSize = QSize(400, 400);
        request.crs = CRSDef(3857);
        request.cacheFolder = m_tree.cacheFolder();
        futures.push_back(startWebMapImage(request));
    }
    for (size_t i = 0; i < futures.size(); ++i) {
        futures[i].waitForFinished();
        const WebMapImage_Ptr result = futures[i].result();
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 0) << i;
        expectTilePixels(result->image, 2, tiles[i].first, tiles[i].second, false, 255);
    }
}

TEST_F(WebMapLocalTmsTest, ImageTurnsByTheAngleBetweenTheTwoGrids)
{
    // 3 degrees east of zone 31's central meridian at 45 north the parallels run about
    // 3 sin 45 = 2.1 degrees off the grid's east: the image is turned and cut back to its
    // size, which clears its corners.
    WMSImageCreator creator(QSize(64, 64), CRSDef(32631), m_tree.cacheFolder());
    const Rect2D area(236000.0, 5487000.0, 1236000.0, 4487000.0);
    EXPECT_EQ(creator.zoomLevelFor(area), 2);
    const auto result = creator.createImage(area, nullptr);
    ASSERT_EQ(result->status, 0);
    ASSERT_FALSE(result->image.isNull());
    int clear = 0;
    for (int row = 0; row < result->image.height(); ++row) {
        for (int col = 0; col < result->image.width(); ++col) {
            const QRgb pixel = result->image.pixel(col, row);
            if (qAlpha(pixel) == 0) {
                ++clear;
                continue;
            }
            // Every drawn pixel comes from the level 2 tiles either side of Greenwich north
            // of the equator: (1, 1) and (2, 1).
            EXPECT_EQ(qAlpha(pixel), 255);
            EXPECT_TRUE(qBlue(pixel) == 16 * 2 + 4 * 1 + 1 || qBlue(pixel) == 16 * 2 + 4 * 2 + 1)
                << std::hex << pixel;
        }
    }
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, result->image.width() * result->image.height() / 10);
}
