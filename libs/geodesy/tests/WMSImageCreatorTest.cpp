/*
 * Checks how a map image is made for a ground rectangle, from the choice of detail level and read
 * size to the image drawn when something fails. Failures come back as a result with a status, a
 * text drawn into an image of 1000 x 1000 pixels and the position of the area asked for, rather
 * than as a null result. The tests that call createImage cover its failing steps: input, level,
 * service, window and read. Those that name services put their own list in place, and two use a
 * local tile tree with its own cache.
 */
#include "geodesy/WMSImageCreator.h"
#include "util/ProgressDummy.h"

#include "LocalTileTree.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Tvl::GDALWrapper;
using Tvl::Math::CRSDef;
using Tvl::Math::Rect2D;

namespace {

const CRSDef Mercator(3857);

// Counts the pixels that are not fully transparent. It shows that text was drawn without depending
// on the font's exact shapes.
int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    }
    return painted;
}

} // namespace

// Codes 7 and 8 share one text, so status alone tells them apart. Codes outside 0 to 8 give an
// empty text.
TEST(WMSImageCreatorTest, StatusTexts)
{
    const std::vector<std::pair<qint32, const char *>> cases = {
        { 0, "No Error." },
        { 1, "Driver open failed." },
        { 2, "No Geo Transform found." },
        { 3, "Load image failed. Are you connected to internet?" },
        { 4, "Write image failed." },
        { 5, "Write tfw file failed." },
        { 6, "Input Coordinates are invalid." },
        { 7, "    No Data    " },
        { 8, "    No Data    " },
        { 9, "" },
        { -1, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(WMSImageCreator::errorText(c.first), QString::fromLatin1(c.second)) << c.first;
}

TEST(WMSImageCreatorTest, StartsWithServiceOneAndTheDefaultCache)
{
    const WMSImageCreator creator(QSize(100, 100), Mercator);
    EXPECT_EQ(creator.serviceId, 1);
    EXPECT_EQ(creator.alpha, 255);
    EXPECT_TRUE(creator.reportProgress);
    EXPECT_EQ(creator.cacheFolder(),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
            + QStringLiteral("/gdalwmscache"));
    // The free function and a creator built without a folder must agree on the place.
    EXPECT_EQ(wmsCacheFolder(), creator.cacheFolder());
    EXPECT_FALSE(creator.cacheFolder().startsWith(QDir::tempPath() + "/gdalwmscache"));
    // Only its owner may read, write or enter it.
    const QFileInfo folder(creator.cacheFolder());
    EXPECT_TRUE(folder.isDir());
    // Masks out everything but the group and other bits; an empty remainder means none of the six
    // is set.
    EXPECT_EQ(folder.permissions()
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
        QFileDevice::Permissions());
    EXPECT_TRUE(folder.permission(QFileDevice::WriteOwner));
    // A folder passed in is used as given, in place of the default.
    EXPECT_EQ(WMSImageCreator(QSize(1, 1), Mercator, QStringLiteral("/c")).cacheFolder(),
        QStringLiteral("/c"));
}

TEST(WMSImageCreatorTest, DetailLevelKeepsNearTheWidth)
{
    // Ground pixel at level z: cos(latitude) 156543.03392 / 2^z metres. 1000 m on the equator
    // is 837.3 pixels at level 17 and 1674.6 at 18.
    struct Case
    {
        CRSDef crs;
        Rect2D area;
        int level;
    };
    // In the first row level 17 gives 837.3 pixels, within the 1000 allowed, and 18 gives 1674.6,
    // so 17 is the highest that fits. One metre on the equator is still about 3.3 pixels at level
    // 19, where the search ends.
    const std::vector<Case> cases = {
        { Mercator, Rect2D(-500.0, 500.0, 500.0, -500.0), 17 },
        // Over the budget at level 0 (2555 pixels), 1 (1278) or 2 (1278): all give 1.
        { Mercator, Rect2D(-2e8, 1.0, 2e8, -1.0), 1 },
        { Mercator, Rect2D(-5e7, 1.0, 5e7, -1.0), 1 },
        { Mercator, Rect2D(-2.5e7, 1.0, 2.5e7, -1.0), 1 },
        // Within the budget up to the last level.
        { Mercator, Rect2D(-0.5, 0.5, 0.5, -0.5), 19 },
        // Degrees taken as metres at 60 degrees north: 1000 / (0.5 x 156543.03392 / 2^z)
        // passes 1000 first at z = 17 (2^17 > 78271.5).
        { CRSDef::wgs84(), Rect2D(-500.0, 60.0, 500.0, 60.0), 16 },
        // No geographic position for the centre.
        { CRSDef(), Rect2D(0.0, 1.0, 1.0, 0.0), -1 },
    };
    for (const Case &c : cases) {
        const WMSImageCreator creator(QSize(1000, 1000), c.crs);
        // The right edge in the message tells which row failed.
        EXPECT_EQ(creator.zoomLevelFor(c.area), c.level) << c.area.right;
    }
}

TEST(WMSImageCreatorTest, WideWindowsAreReadNarrowerKeepingTheirShape)
{
    // Written by readSizeFor as how many times narrower the read is: 3000 / 1000 = 3, and 1500 / 3
    // = 500 rows. A window within the limit gives 1 and keeps its size.
    double factor = 0.0;
    EXPECT_EQ(WMSImageCreator::readSizeFor(QSize(3000, 1500), 1000, factor), QSize(1000, 500));
    EXPECT_DOUBLE_EQ(factor, 3.0);
    EXPECT_EQ(WMSImageCreator::readSizeFor(QSize(800, 600), 1000, factor), QSize(800, 600));
    EXPECT_DOUBLE_EQ(factor, 1.0);
    // A width equal to the limit is not reduced.
    EXPECT_EQ(WMSImageCreator::readSizeFor(QSize(1000, 7), 1000, factor), QSize(1000, 7));
    // 7 / 1.001 is truncated.
    EXPECT_EQ(WMSImageCreator::readSizeFor(QSize(1001, 7), 1000, factor), QSize(1000, 6));
}

TEST(WMSImageCreatorTest, NullRectangleGivesTheInvalidInputImage)
{
    WMSImageCreator creator(QSize(500, 500), Mercator);
    Tvl::Util::ProgressDummy progress;
    const auto result = creator.createImage(Rect2D(), &progress);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 6);
    // The failure image has its own fixed size and does not follow the 500 x 500 pixels asked for.
    EXPECT_EQ(result->image.size(), QSize(1000, 1000));
    EXPECT_EQ(result->image.format(), QImage::Format_ARGB32);
    // A null rectangle has no extent to share out over the pixels, so both sizes are 0.
    EXPECT_EQ(result->pixelSizeX, 0.0);
    EXPECT_EQ(result->pixelSizeY, 0.0);
    EXPECT_GT(paintedPixels(result->image), 0);

    WMSImageCreator::sResult expected;
    WMSImageCreator::drawNoDataImage(
        expected, { QStringLiteral("Input Coordinates are invalid.") }, Rect2D());
    // Comparing whole images shows that the text of status 6 was the one drawn.
    EXPECT_EQ(result->image, expected.image);
}

TEST(WMSImageCreatorTest, FailureImageRepeatsItsLinesInBlocks)
{
    WMSImageCreator::sResult result;
    const QStringList lines { QStringLiteral("first line"), QStringLiteral("second") };
    WMSImageCreator::drawNoDataImage(result, lines, Rect2D(100.0, 600.0, 1100.0, 100.0));
    EXPECT_EQ(result.topLeft.x, 100.0);
    EXPECT_EQ(result.topLeft.y, 600.0);
    // 1000 units across and 500 down, over 1000 pixels each way, give 1.0 and 0.5.
    EXPECT_DOUBLE_EQ(result.pixelSizeX, 1.0);
    EXPECT_DOUBLE_EQ(result.pixelSizeY, 0.5);

    // Blocks stand the widest line's width apart across and three line heights down.
    const QFontMetrics metrics(QFont {});
    const int h = metrics.height();
    const int w = metrics.horizontalAdvance(lines.first());
    const QImage &image = result.image;
    int compared = 0;
    // Starts two blocks in from the left and two lines down, clear of the image's edges. With the
    // offsets added it reads up to five widths across and eleven line heights down, which must lie
    // within the image.
    for (int y = 2 * h; y < 8 * h; ++y) {
        for (int x = 2 * w; x < 4 * w; ++x) {
            EXPECT_EQ(image.pixel(x, y), image.pixel(x + w, y)) << x << "," << y;
            EXPECT_EQ(image.pixel(x, y), image.pixel(x, y + 3 * h)) << x << "," << y;
            ++compared;
        }
    }
    // Shows that the loops ran at all; zero font metrics would leave nothing compared.
    EXPECT_GT(compared, 0);
    // A blank image would repeat just as well, so some text must be there.
    EXPECT_GT(paintedPixels(image), 0);
}

// A list holding one empty text and a list holding nothing both fall back to the No Data text.
TEST(WMSImageCreatorTest, FailureWithoutAnyTextStillSaysNoData)
{
    WMSImageCreator::sResult empty;
    WMSImageCreator::drawNoDataImage(empty, { QString() }, Rect2D(0.0, 1.0, 1.0, 0.0));
    WMSImageCreator::sResult none;
    WMSImageCreator::drawNoDataImage(none, {}, Rect2D(0.0, 1.0, 1.0, 0.0));
    WMSImageCreator::sResult noData;
    WMSImageCreator::drawNoDataImage(
        noData, { QStringLiteral("    No Data    ") }, Rect2D(0.0, 1.0, 1.0, 0.0));
    // Without this, three blank images would pass as equal.
    EXPECT_GT(paintedPixels(noData.image), 0);
    EXPECT_EQ(empty.image, noData.image);
    EXPECT_EQ(none.image, noData.image);
}

TEST(WMSImageCreatorTest, UnknownServiceCannotBeOpened)
{
    // With no service in the list, the creator's default service 1 is not found and opening fails
    // with status 1.
    const ScopedWebMapServices services({});
    WMSImageCreator creator(QSize(1000, 1000), Mercator);
    EXPECT_TRUE(creator.serviceDescription(5).isEmpty());
    const auto result = creator.createImage(Rect2D(-500.0, 500.0, 500.0, -500.0), nullptr);
    EXPECT_EQ(result->status, 1);
    EXPECT_EQ(result->image.size(), QSize(1000, 1000));
    // The failure image still covers the area asked for: 1000 metres over 1000 pixels is 1 metre a
    // pixel.
    EXPECT_DOUBLE_EQ(result->pixelSizeX, 1.0);
    EXPECT_DOUBLE_EQ(result->topLeft.y, 500.0);
}

TEST(WMSImageCreatorTest, CentreWithoutGeographicPositionHasNoLevel)
{
    WMSImageCreator creator(QSize(1000, 1000), CRSDef());
    const auto result = creator.createImage(Rect2D(0.0, 1.0, 1.0, 0.0), nullptr);
    // The level search gives -1 for this system, as in the table of levels above, and createImage
    // ends there, before it needs a service.
    EXPECT_EQ(result->status, 8);
    WMSImageCreator::sResult expected;
    WMSImageCreator::drawNoDataImage(
        expected, { QStringLiteral("    No Data    ") }, Rect2D(0.0, 1.0, 1.0, 0.0));
    EXPECT_EQ(result->image, expected.image);
}

TEST(WMSImageCreatorTest, CornersOutsideTheServiceSystemCannotBeWindowed)
{
    const LocalTileTree tree(1, false);
    ASSERT_TRUE(tree.isOk());
    const ScopedWebMapServices services({ tree.service(1, 0) });
    // Web mercator has no place for the pole or beyond it.
    WMSImageCreator creator(QSize(1000, 1000), CRSDef::wgs84(), tree.cacheFolder());
    const auto result = creator.createImage(Rect2D(-10.0, 95.0, 10.0, 85.0), nullptr);
    // The rectangle's centre is the pole at latitude 90, which still has a geographic position.
    // The level step therefore passes, and the failure is 7 for the window and not 8.
    EXPECT_EQ(result->status, 7);
}

TEST(WMSImageCreatorTest, MissingTilesAreAReadFailureWithGdalsMessage)
{
    const LocalTileTree tree(0, false);
    ASSERT_TRUE(tree.isOk());
    const ScopedWebMapServices services({ tree.service(1, 2) });
    // The tree's own cache folder keeps tiles from other runs out; a cached tile could otherwise
    // turn the expected read failure into a success.
    WMSImageCreator creator(QSize(256, 256), Mercator, tree.cacheFolder());
    const Rect2D area(-1e6, 1e6, 1e6, -1e6);
    const auto result = creator.createImage(area, nullptr);
    EXPECT_EQ(result->status, 3);
    EXPECT_GT(paintedPixels(result->image), 0);
    EXPECT_DOUBLE_EQ(result->topLeft.x, -1e6);
    // Taken from the image's real width, so the check holds whatever size the failure image has.
    EXPECT_DOUBLE_EQ(result->pixelSizeX, 2e6 / result->image.width());
}
