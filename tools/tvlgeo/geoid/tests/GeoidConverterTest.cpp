#include "ReaderTestSupport.h"

#include "tvlgeo/geoid/GeoidConverter.h"
#include "tvlgeo/geoid/GeoidFormats.h"
#include "tvlgeo/geoid/GeoidRegridder.h"
#include "tvlgeo/geoid/GtxGrid.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::TvlGeo;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// 1 x 2 ISG grid over 50-51 N, 4-6 E: nodes at 50.5 N, 4.5 and 5.5 E.
const QByteArray isg12 = "begin_of_head\n"
                         "lat min = 50\nlat max = 51\nlon min = 4\nlon max = 6\n"
                         "nrows = 1\nncols = 2\nnodata = -9999\n"
                         "end_of_head\n"
                         "45.2 -9999\n";

} // namespace

TEST(GeoidRegridderTest, ModeOneWidensTheLongitudeStepByLatitude)
{
    GtxGrid grid;
    grid.nodes
        = { { 10.0, 59.9, 1.0 }, { 10.1, 59.9, 2.0 }, { 10.0, 60.1, 3.0 }, { 10.1, 60.1, 4.0 } };
    ASSERT_TRUE(GeoidRegridder(1, 0.01, 0.0).regrid(grid, nullptr));
    EXPECT_DOUBLE_EQ(grid.latStep, 0.01);
    // cos 60 = 0.5.
    EXPECT_NEAR(grid.lonStep, 0.02, 1e-12);
    EXPECT_EQ(grid.latOrigin, 59.9);
    EXPECT_EQ(grid.lonOrigin, 10.0);
    // ceil(0.1 / 0.02) + 1 and ceil(0.2 / 0.01) + 1, allowing for the rounding of the extent.
    EXPECT_NEAR(grid.columnCount, 6, 1);
    EXPECT_NEAR(grid.rowCount, 21, 1);
    // The plane z = 1 + 10 (x - 10) + 10 (y - 59.9) interpolated at the first inner node.
    const auto &node = grid.nodes[std::size_t(grid.columnCount) + 1];
    EXPECT_NEAR(node.z, 1.0 + 10.0 * (node.x - 10.0) + 10.0 * (node.y - 59.9), 1e-9);
}

TEST(GeoidRegridderTest, TwoNodesGiveAnAllNullGrid)
{
    GtxGrid grid;
    grid.nodes = { { 4.0, 50.0, 1.0 }, { 4.5, 50.5, 2.0 } };
    ASSERT_TRUE(GeoidRegridder(2, 0.25, 0.25).regrid(grid, nullptr));
    EXPECT_EQ(grid.rowCount, 3);
    EXPECT_EQ(grid.columnCount, 3);
    ASSERT_EQ(grid.nodes.size(), 9U);
    for (const auto &node : grid.nodes)
        EXPECT_EQ(node.z, GtxGrid::DefaultNullValue);
}

TEST(GeoidRegridderTest, ModeZeroKeepsTheReadersStepsOrUsesTheDensity)
{
    GtxGrid grid;
    grid.lonStep = 0.5;
    grid.latStep = 0.25;
    grid.nodes = { { 0.0, 0.0, 1.0 }, { 1.0, 0.0, 1.0 }, { 0.0, 1.0, 1.0 }, { 1.0, 1.0, 1.0 } };
    ASSERT_TRUE(GeoidRegridder(0, 0.0, 0.0).regrid(grid, nullptr));
    EXPECT_EQ(grid.columnCount, 3);
    EXPECT_EQ(grid.rowCount, 5);

    GtxGrid dense;
    dense.nodes = { { 0.0, 0.0, 1.0 }, { 1.0, 0.0, 1.0 }, { 0.0, 1.0, 1.0 }, { 1.0, 1.0, 1.0 } };
    ASSERT_TRUE(GeoidRegridder(0, 0.0, 0.0).regrid(dense, nullptr));
    // sqrt(1 x 1 / 4) = 0.5, widened by 1 / cos 0.5 deg at the centre.
    EXPECT_DOUBLE_EQ(dense.latStep, 0.5);
    EXPECT_DOUBLE_EQ(dense.lonStep, 0.5000190391928685);

    GtxGrid none;
    EXPECT_FALSE(GeoidRegridder(0, 0.0, 0.0).regrid(none, nullptr));
}

TEST(GeoidConverterTest, InvertedHeightsAreNegatedAndNullsStayNull)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("in.isg"), isg12);
    GeoidConversionSettings settings;
    settings.formatKind = GeoidFormatIsg;
    settings.inputFile = dir.filePath("in.isg");
    settings.heightsAboveEllipsoid = false;
    settings.createCheckFile = true;
    settings.outputFile = dir.filePath("out.gtx");
    settings.inputCrs = Tvl::Math::CRSDef(23031); // a gridded result is never transformed
    GeoidConverter converter(settings);
    EXPECT_EQ(converter.run(nullptr), QString());

    const QByteArray gtx = readAll(dir.filePath("out.gtx"));
    ASSERT_EQ(gtx.size(), 48);
    // -45.2 as a single is C234CCCD; the null node is -88.8888.
    EXPECT_EQ(gtx.mid(40), QByteArray::fromHex("C234CCCDC2B1C711"));
    EXPECT_EQ(
        readAll(dir.filePath("out.txt")), QByteArray("4.5000000000,50.5000000000,-45.200\r\n"));
    EXPECT_TRUE(converter.statusText().startsWith(QStringLiteral("Total Point Count : 2\n")));
    EXPECT_TRUE(converter.statusText().endsWith(
        QStringLiteral("\nHeight Values Min:-45.200 Max : -45.200")));
}

TEST(GeoidConverterTest, FailedGtxWriteStillWritesTheCheckFile)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("in.isg"), isg12);
    // A folder of the output's name makes the GTX file unwritable.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out.gtx")));
    GeoidConversionSettings settings;
    settings.formatKind = GeoidFormatIsg;
    settings.inputFile = dir.filePath("in.isg");
    settings.createCheckFile = true;
    settings.outputFile = dir.filePath("out.gtx");
    GeoidConverter converter(settings);
    EXPECT_EQ(converter.run(nullptr), QStringLiteral("Failed Writing the output File"));
    EXPECT_TRUE(
        converter.statusText().endsWith(QStringLiteral("\nFailed Writing the output File")));
    EXPECT_FALSE(readAll(dir.filePath("out.txt")).isEmpty());
}

TEST(GeoidConverterTest, ReadFailuresAreReported)
{
    struct Case
    {
        std::uint32_t kind;
        const char *file;
        const char *message;
    };
    const Case cases[] = {
        { 0, "in.isg", "Reading error:\nInternal Error, unknown reader" },
        { GeoidFormatIsg, "missing.isg",
            "Reading error:\nFailed to open file, is it in use by another program?" },
        { GeoidFormatIgnMnt, "in.isg",
            "Reading error:\nCan not read header, should have 12 fields" },
    };
    QTemporaryDir dir;
    writeFile(dir.filePath("in.isg"), isg12);
    for (const Case &c : cases) {
        GeoidConversionSettings settings;
        settings.formatKind = c.kind;
        settings.inputFile = dir.filePath(QString::fromUtf8(c.file));
        settings.outputFile = dir.filePath("never.gtx");
        GeoidConverter converter(settings);
        EXPECT_EQ(converter.run(nullptr), QString::fromUtf8(c.message));
        EXPECT_EQ(converter.statusText(), QString::fromUtf8(c.message));
        EXPECT_FALSE(QFile::exists(dir.filePath("never.gtx")));
    }
}

// Nodes that a transformation leaves beyond latitude 90 or a longitude of one turn either way
// were never in the input system: the conversion is refused, naming the first of them, and
// geographic nodes in the same system convert, also those written west of the antimeridian.
// (The dialog's tests refuse a QINSy grid and convert one west of 180 W.)
TEST(GeoidConverterTest, NodesThatFitNoGeographicPositionAreRefused)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("utm.xyz"), "568649.705 5761510.316 45.0\n4.5 52.0 46.0\n");
    writeFile(dir.filePath("geo.xyz"), "4.0 52.0 45.0\n4.5 52.0 46.0\n4.0 52.5 47.0\n");
    writeFile(dir.filePath("east.xyz"), "350.0 52.0 45.0\n350.5 52.0 46.0\n350.0 52.5 47.0\n");
    writeFile(dir.filePath("west.xyz"), "-181.0 52.0 45.0\n-180.5 52.0 46.0\n-181.0 52.5 47.0\n");
    writeFile(dir.filePath("turn.xyz"), "361.0 52.0 45.0\n361.5 52.0 46.0\n361.0 52.5 47.0\n");
    // cs2cs -d 3 EPSG:4258 EPSG:25831 of 4 E 52 N, 4.5 E 52 N and 4 E 52.5 N.
    writeFile(dir.filePath("utm31.xyz"),
        "568649.705 5761510.316 45.0\n602972.982 5762100.490 46.0\n"
        "567882.180 5817121.997 47.0\n");
    struct Case
    {
        const char *file;
        Tvl::Math::CRSDef crs;
        QString result;
        double west; // of the grid written
    };
    const Case cases[] = {
        { "utm.xyz", Tvl::Math::CRSDef(4258),
            QStringLiteral("Failed to transform the input coordinates, please check CRS.\n"
                           "Node 1 at 568649.705, 5761510.316 lies at latitude 5761510.316000, "
                           "longitude 568649.705000 after the transformation, outside -90 to "
                           "90 and -360 to 360 degrees."),
            0.0 },
        { "turn.xyz", Tvl::Math::CRSDef(4258),
            QStringLiteral("Failed to transform the input coordinates, please check CRS.\n"
                           "Node 1 at 361.000, 52.000 lies at latitude 52.000000, longitude "
                           "361.000000 after the transformation, outside -90 to 90 and -360 to "
                           "360 degrees."),
            0.0 },
        { "geo.xyz", Tvl::Math::CRSDef(4258), QString(), 4.0 },
        { "east.xyz", Tvl::Math::CRSDef(4258), QString(), 350.0 },
        { "west.xyz", Tvl::Math::CRSDef(4258), QString(), -181.0 },
        { "utm31.xyz", Tvl::Math::CRSDef(25831), QString(), 4.0 },
        // Without a system the nodes are regridded in their own units.
        { "utm.xyz", Tvl::Math::CRSDef(), QString(), 4.5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        GeoidConversionSettings settings = xyzSettings();
        settings.formatKind = GeoidFormatAsciiPoints;
        settings.inputFile = dir.filePath(QString::fromLatin1(c.file));
        settings.inputCrs = c.crs;
        settings.outputFile = dir.filePath("out.gtx");
        QFile::remove(settings.outputFile);
        GeoidConverter converter(settings);
        EXPECT_EQ(converter.run(nullptr), c.result);
        if (!c.result.isEmpty()) {
            EXPECT_EQ(converter.statusText(), c.result);
            EXPECT_FALSE(QFile::exists(settings.outputFile));
            continue;
        }
        // ETRS89 to WGS 84 moves nothing: the grid starts at the western point.
        QByteArray gtx = readAll(settings.outputFile);
        ASSERT_GE(gtx.size(), 40);
        QDataStream in(gtx);
        in.setByteOrder(QDataStream::BigEndian);
        double latOrigin = 0.0;
        double lonOrigin = 0.0;
        in >> latOrigin >> lonOrigin;
        EXPECT_NEAR(lonOrigin, c.west, 1e-6);
    }
}
