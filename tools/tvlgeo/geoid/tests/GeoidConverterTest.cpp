#include "ReaderTestSupport.h"

#include "tvlgeo/geoid/GeoidConverter.h"
#include "tvlgeo/geoid/GeoidFormats.h"
#include "tvlgeo/geoid/GeoidRegridder.h"
#include "tvlgeo/geoid/GtxGrid.h"

#include "testing/ReferenceTool.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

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

// A 3 x 5 grid of 1 degree whose rows and columns a transformation bent a little: the output
// keeps its 3 rows and 5 columns, every node holds data, and each input node's height is read
// back bilinearly at its place (the plane z = 10 + 5 x + 3 y); so also where each node is given
// twice, as tiles that share their edges give them.
TEST(GeoidRegridderTest, BentNodesKeepTheirHeightsAtTheirPlaces)
{
    for (const int copies : { 1, 2 }) {
        SCOPED_TRACE(testing::Message() << copies << " copies");
        GtxGrid grid;
        grid.lonStep = 1.0;
        grid.latStep = 1.0;
        std::vector<Tvl::Math::Point3D> input;
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 5; ++k) {
                const double x = 168.0 + k - 0.0039 + 0.00002 * j + 0.00001 * k;
                const double y = 10.0 + j - 0.0017 + 0.00001 * k - 0.00002 * j;
                input.push_back({ x, y, 10.0 + 5.0 * x + 3.0 * y });
            }
        }
        for (int c = 0; c < copies; ++c)
            grid.nodes.insert(grid.nodes.end(), input.begin(), input.end());
        ASSERT_TRUE(GeoidRegridder(0, 0.0, 0.0).regrid(grid, nullptr));
        ASSERT_EQ(grid.rowCount, 3);
        ASSERT_EQ(grid.columnCount, 5);
        for (const auto &node : grid.nodes)
            EXPECT_NE(node.z, GtxGrid::DefaultNullValue) << node.x << ", " << node.y;
        const auto at = [&grid](int j, int k) {
            return grid.nodes[std::size_t(j) * std::size_t(grid.columnCount) + std::size_t(k)].z;
        };
        for (const auto &p : input) {
            const double u = (p.x - grid.lonOrigin) / grid.lonStep;
            const double v = (p.y - grid.latOrigin) / grid.latStep;
            ASSERT_GE(u, 0.0);
            ASSERT_GE(v, 0.0);
            ASSERT_LE(u, grid.columnCount - 1.0);
            ASSERT_LE(v, grid.rowCount - 1.0);
            const int k = std::min(int(u), grid.columnCount - 2);
            const int j = std::min(int(v), grid.rowCount - 2);
            const double fu = u - k;
            const double fv = v - j;
            const double z = (1 - fu) * (1 - fv) * at(j, k) + fu * (1 - fv) * at(j, k + 1)
                + (1 - fu) * fv * at(j + 1, k) + fu * fv * at(j + 1, k + 1);
            EXPECT_NEAR(z, p.z, 1e-4) << p.x << ", " << p.y;
        }
    }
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

namespace {

// The first numbers a PROJ tool answers to one line; empty where it gives none (a point it
// cannot transform).
std::vector<double> projTool(
    const QString &program, const QStringList &arguments, const QByteArray &line)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(line + '\n');
    process.closeWriteChannel();
    process.waitForFinished();
    std::vector<double> numbers;
    for (const QByteArray &field : process.readAllStandardOutput().simplified().split(' ')) {
        bool ok = false;
        const double number = field.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            break;
        numbers.push_back(number);
    }
    return numbers;
}

// The height cct reads from a GTX file at a WGS 84 longitude and latitude.
std::optional<double> gtxHeight(const QString &gtx, double lon, double lat)
{
    const std::vector<double> numbers = projTool(QStringLiteral("cct"),
        { QStringLiteral("-d"), QStringLiteral("6"), QStringLiteral("+proj=vgridshift"),
            QStringLiteral("+grids=") + gtx, QStringLiteral("+multiplier=1") },
        QByteArray::number(lon, 'f', 9) + ' ' + QByteArray::number(lat, 'f', 9) + " 0");
    if (numbers.size() < 3)
        return std::nullopt;
    return numbers[2];
}

// cs2cs of two coordinates from one EPSG system into another, each in its system's own order.
std::optional<std::pair<double, double>> cs2cs(int from, int to, double first, double second)
{
    const std::vector<double> numbers = projTool(QStringLiteral("cs2cs"),
        { QStringLiteral("-f"), QStringLiteral("%.10f"), QStringLiteral("EPSG:%1").arg(from),
            QStringLiteral("EPSG:%1").arg(to) },
        QByteArray::number(first, 'f', 9) + ' ' + QByteArray::number(second, 'f', 9));
    if (numbers.size() < 2)
        return std::nullopt;
    return std::make_pair(numbers[0], numbers[1]);
}

// cs2cs of a WGS 84 latitude and longitude into an EPSG system.
std::optional<std::pair<double, double>> fromWgs84(int code, double lat, double lon)
{
    return cs2cs(4326, code, lat, lon);
}

struct GtxHeader
{
    double latOrigin = 0.0;
    double lonOrigin = 0.0;
    double latStep = 0.0;
    double lonStep = 0.0;
    qint32 rows = 0;
    qint32 columns = 0;
};

GtxHeader gtxHeader(const QByteArray &gtx)
{
    GtxHeader header;
    QDataStream in(gtx);
    in.setByteOrder(QDataStream::BigEndian);
    in >> header.latOrigin >> header.lonOrigin >> header.latStep >> header.lonStep >> header.rows
        >> header.columns;
    return header;
}

// A QINSy binary grid over the given latitudes and longitudes at one step, north first, its
// heights those of the function.
QByteArray qpsGrid(float south, float north, float west, float east, float step,
    const std::function<double(double, double)> &height)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << south << north << step << west << east << step;
    const int rows = int(std::lround((north - south) / step)) + 1;
    const int columns = int(std::lround((east - west) / step)) + 1;
    for (int row = rows - 1; row >= 0; --row)
        for (int column = 0; column < columns; ++column)
            out << float(height(west + step * column, south + step * row));
    return data;
}

// The same of 0.5 degree steps over 9 to 13 N.
QByteArray qpsGrid(float west, float east, const std::function<double(double, double)> &height)
{
    return qpsGrid(9.0F, 13.0F, west, east, 0.5F, height);
}

} // namespace

// Nodes across the antimeridian on a system with a datum shift, which the transformation
// brings back within -180 to 180: a QINSy grid of Fiji 1956 (EPSG:4721) written west of
// 180 W or east of 180 E, and scattered points of the Fiji Map Grid (EPSG:3460). Each converts
// to a grid over the data alone, its longitudes beyond 180 across the antimeridian: at the
// survey points cct reads from it the fixture's plane at the point's place in the input
// system as cs2cs gives it, and it does not reach the other side of the globe.
TEST(GeoidConverterTest, NodesAcrossTheAntimeridianGiveAGridOverThem)
{
    for (const char *tool : { "cs2cs", "cct" })
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            TVL_MISSING_TOOL(tool << " (proj-bin) is not installed");
    // Heights rising 2 m a degree east from 180 and 3 m a degree north from 11 N.
    const auto fijiPlane = [](double lon, double lat) {
        const double east = lon - 360.0 * std::floor(lon / 360.0) - 180.0;
        return 20.0 + 2.0 * east + 3.0 * (lat - 11.0);
    };
    // 1 cm a kilometre east and 2 cm a kilometre north.
    const auto gridPlane = [](double easting, double northing) {
        return 20.0 + 1e-5 * (easting - 2000000.0) + 2e-5 * (northing - 4000000.0);
    };
    QTemporaryDir dir;
    writeFile(dir.filePath("west.bin"), qpsGrid(-182.0F, -178.0F, fijiPlane));
    writeFile(dir.filePath("east.bin"), qpsGrid(178.0F, 182.0F, fijiPlane));
    // Eastings 2030 to 2240 km (179.05 E to 179.1 W at 17 S), northings 3890 to 4110 km.
    QByteArray points;
    for (int e = 2030000; e <= 2240000; e += 10000)
        for (int n = 3890000; n <= 4110000; n += 10000)
            points += QByteArray::number(e) + ' ' + QByteArray::number(n) + ' '
                + QByteArray::number(gridPlane(e, n), 'f', 6) + '\n';
    writeFile(dir.filePath("grid.xyz"), points);

    struct Place
    {
        double lon;
        double lat;
    };
    struct Case
    {
        const char *file;
        std::uint32_t format;
        int code;
        std::uint32_t spacingMode;
        double spacing;
        std::function<double(double, double)> plane; // of the system's own coordinates
        bool latitudeFirst; // cs2cs's order of the system's coordinates
        double width; // of the data in longitude, degrees
        std::vector<Place> survey;
        std::vector<Place> outside;
    };
    const Case cases[] = {
        { "west.bin", GeoidFormatQpsBin, 4721, 0, 0.0, fijiPlane, true, 4.0,
            { { 179.5, 10.5 }, { -179.5, 11.5 }, { 179.9, 11.2 }, { -178.6, 12.4 } },
            { { 0.0, 10.5 }, { 90.0, 11.0 }, { -90.0, 11.0 } } },
        { "east.bin", GeoidFormatQpsBin, 4721, 0, 0.0, fijiPlane, true, 4.0,
            { { 179.5, 10.5 }, { -179.5, 11.5 }, { 179.9, 11.2 } }, { { 0.0, 10.5 } } },
        { "grid.xyz", GeoidFormatAsciiPoints, 3460, 2, 0.05, gridPlane, false, 2.1,
            { { 179.5, -17.0 }, { -179.6, -16.8 }, { 180.0, -17.5 } },
            { { 0.0, -17.0 }, { 90.0, -17.0 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        GeoidConversionSettings settings = xyzSettings();
        settings.formatKind = c.format;
        settings.inputFile = dir.filePath(QString::fromLatin1(c.file));
        settings.inputCrs = Tvl::Math::CRSDef(c.code);
        settings.spacingMode = c.spacingMode;
        settings.latSpacing = c.spacing;
        settings.lonSpacing = c.spacing;
        settings.outputFile = dir.filePath(QString::fromLatin1(c.file) + ".gtx");
        GeoidConverter converter(settings);
        ASSERT_EQ(converter.run(nullptr), QString());

        const QByteArray gtx = readAll(settings.outputFile);
        const GtxHeader header = gtxHeader(gtx);
        // West of 180 on the turn of -180 to 180, east of it beyond 180; no wider than the data
        // and a step or two more.
        EXPECT_GT(header.lonOrigin, 177.0);
        EXPECT_LT(header.lonOrigin, 180.0);
        EXPECT_LE((header.columns - 1) * header.lonStep, c.width + 2.0 * header.lonStep);
        EXPECT_EQ(gtx.size(), 40 + 4 * header.rows * header.columns);

        for (const Place &p : c.survey) {
            SCOPED_TRACE(testing::Message() << p.lon << ", " << p.lat);
            const auto own = fromWgs84(c.code, p.lat, p.lon);
            ASSERT_TRUE(own.has_value());
            const double expected = c.latitudeFirst ? c.plane(own->second, own->first)
                                                    : c.plane(own->first, own->second);
            const std::optional<double> height = gtxHeight(settings.outputFile, p.lon, p.lat);
            ASSERT_TRUE(height.has_value());
            EXPECT_NEAR(*height, expected, 0.001);
        }
        for (const Place &p : c.outside)
            EXPECT_FALSE(gtxHeight(settings.outputFile, p.lon, p.lat).has_value())
                << p.lon << ", " << p.lat;
    }
}

// Nodes on both sides of the antimeridian spread over more than half a turn: which turn each
// belongs to is not clear, and the conversion is refused. Written beyond 180 on a system
// without a datum shift, the transformation leaves them on one turn and they convert; so do
// nodes around the globe, every 20 degrees, on their grid from the westernmost, and nodes over
// more than half a turn written from 0 to 360 that lie across Greenwich only.
TEST(GeoidConverterTest, NodesAroundMoreThanHalfATurnAcrossTheAntimeridianAreRefused)
{
    QTemporaryDir dir;
    // 50 E to 120 W: 190 degrees across 180.
    writeFile(dir.filePath("wide.xyz"),
        "50.0 10.0 1.0\n120.0 10.0 1.0\n170.0 10.5 1.0\n190.0 10.0 1.0\n240.0 10.5 1.0\n");
    QByteArray ring;
    for (int lon = -160; lon <= 180; lon += 20)
        ring += QByteArray::number(lon) + (lon % 40 == 0 ? " 10.0 1.0\n" : " 10.5 1.0\n");
    writeFile(dir.filePath("ring.xyz"), ring);
    // 160 W to 60 E, written from 0 to 360: across Greenwich, not the antimeridian.
    writeFile(dir.filePath("greenwich.xyz"),
        "200.0 10.0 1.0\n260.0 10.5 1.0\n300.0 10.0 1.0\n340.0 10.5 1.0\n10.0 10.0 1.0\n"
        "60.0 10.5 1.0\n");
    struct Case
    {
        const char *file;
        int code;
        QString result;
        double west; // of the grid written
    };
    const Case cases[] = {
        { "wide.xyz", 4721,
            QStringLiteral("Failed to transform the input coordinates, please check CRS.\n"
                           "The nodes reach from 50.0 E across the 180 degree meridian to "
                           "120.0 W, over 190.0 degrees of longitude: where nodes across that "
                           "meridian cover more than half the globe it is not clear which way "
                           "round they lie. Convert them in parts of less than 180 degrees "
                           "each."),
            0.0 },
        { "wide.xyz", 4258, QString(), 50.0 },
        { "ring.xyz", 4721, QString(), -160.0 },
        { "greenwich.xyz", 4326, QString(), -160.0 },
        { "greenwich.xyz", 4258, QString(), -160.0 },
        { "greenwich.xyz", 4721, QString(), -160.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.code);
        GeoidConversionSettings settings = xyzSettings();
        settings.formatKind = GeoidFormatAsciiPoints;
        settings.inputFile = dir.filePath(QLatin1String(c.file));
        settings.inputCrs = Tvl::Math::CRSDef(c.code);
        settings.spacingMode = 2;
        settings.latSpacing = 1.0;
        settings.lonSpacing = 1.0;
        settings.outputFile = dir.filePath("out.gtx");
        QFile::remove(settings.outputFile);
        GeoidConverter converter(settings);
        EXPECT_EQ(converter.run(nullptr), c.result);
        if (!c.result.isEmpty()) {
            EXPECT_FALSE(QFile::exists(settings.outputFile));
            continue;
        }
        // The datum shift of Fiji 1956 moves a node by less than 0.01 degrees.
        EXPECT_NEAR(gtxHeader(readAll(settings.outputFile)).lonOrigin, c.west, 0.01);
    }
}

// Nodes around the globe, on a system with or without a datum shift, convert as given: ASCII
// points every 10 degrees with both edges (-180 and 180, or 0 and 360), 800 points strewn over
// the globe, and a QINSy grid from -180 to 180, whose edges put it outside geographic limits.
// At the places cct reads from the GTX the heights due at the place in the input system as
// cs2cs gives it, 10 m and a tenth of the latitude.
TEST(GeoidConverterTest, NodesAroundTheGlobeConvertAsGiven)
{
    for (const char *tool : { "cs2cs", "cct" })
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            TVL_MISSING_TOOL(tool << " (proj-bin) is not installed");
    const auto height = [](double, double lat) { return 10.0 + lat / 10.0; };
    const auto line = [&height](double lon, double lat) {
        return QByteArray::number(lon, 'f', 6) + ' ' + QByteArray::number(lat, 'f', 6) + ' '
            + QByteArray::number(height(lon, lat), 'f', 6) + '\n';
    };
    QTemporaryDir dir;
    for (const int west : { -180, 0 }) {
        QByteArray points;
        for (int lat = -80; lat <= 80; lat += 10)
            for (int lon = west; lon <= west + 360; lon += 10)
                points += line(lon, lat);
        writeFile(dir.filePath(QStringLiteral("globe%1.xyz").arg(west)), points);
    }
    // The globe's four corners and 796 points of a fixed sequence between them.
    QByteArray strewn = line(-180.0, -80.0) + line(180.0, -80.0) + line(-180.0, 80.0)
        + line(180.0, 80.0);
    std::uint32_t state = 12345U;
    const auto next = [&state]() {
        state = state * 1664525U + 1013904223U;
        return double(state) / 4294967296.0;
    };
    for (int i = 0; i < 796; ++i) {
        const double lon = -180.0 + 360.0 * next();
        strewn += line(lon, -80.0 + 160.0 * next());
    }
    writeFile(dir.filePath("strewn.xyz"), strewn);
    writeFile(dir.filePath("globe.bin"), qpsGrid(-80.0F, 80.0F, -180.0F, 180.0F, 10.0F, height));

    struct Case
    {
        const char *file;
        std::uint32_t format;
        int code;
        double spacing; // custom steps; 0 keeps the file's own
    };
    const Case cases[] = {
        { "globe-180.xyz", GeoidFormatAsciiPoints, 4326, 10.0 },
        { "globe-180.xyz", GeoidFormatAsciiPoints, 4258, 10.0 },
        { "globe-180.xyz", GeoidFormatAsciiPoints, 4269, 10.0 },
        { "globe-180.xyz", GeoidFormatAsciiPoints, 4283, 10.0 },
        { "globe0.xyz", GeoidFormatAsciiPoints, 4326, 10.0 },
        { "globe0.xyz", GeoidFormatAsciiPoints, 4258, 10.0 },
        { "strewn.xyz", GeoidFormatAsciiPoints, 4326, 2.0 },
        { "strewn.xyz", GeoidFormatAsciiPoints, 4258, 2.0 },
        { "globe.bin", GeoidFormatQpsBin, 4326, 0.0 },
        { "globe.bin", GeoidFormatQpsBin, 4258, 0.0 },
    };
    const double places[][2] = { { 0.0, 10.0 }, { 179.0, -30.0 }, { -179.0, 45.0 },
        { 90.0, -60.0 } };
    // A failed assertion ends its own case only.
    const auto check = [&](const Case &c) {
        SCOPED_TRACE(testing::Message() << c.file << " on " << c.code);
        GeoidConversionSettings settings = xyzSettings();
        settings.formatKind = c.format;
        settings.inputFile = dir.filePath(QLatin1String(c.file));
        settings.inputCrs = Tvl::Math::CRSDef(c.code);
        settings.spacingMode = c.spacing > 0.0 ? 2 : 0;
        settings.latSpacing = c.spacing;
        settings.lonSpacing = c.spacing;
        settings.outputFile = dir.filePath("out.gtx");
        QFile::remove(settings.outputFile);
        GeoidConverter converter(settings);
        ASSERT_EQ(converter.run(nullptr).toStdString(), "");
        for (const auto &p : places) {
            SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
            const auto own = fromWgs84(c.code, p[1], p[0]);
            ASSERT_TRUE(own.has_value());
            const std::optional<double> at = gtxHeight(settings.outputFile, p[0], p[1]);
            ASSERT_TRUE(at.has_value());
            EXPECT_NEAR(*at, height(own->second, own->first), 0.01);
        }
    };
    for (const Case &c : cases)
        check(c);
}

// A QINSy grid of 1 degree steps over 10 to 12 N and five longitudes, outside geographic
// limits and so read as scattered nodes, on Fiji 1956 (EPSG:4721, a datum shift) or WGS 84:
// written 168 to 172 E as -192 to -188, or across the antimeridian. Each of the 15 nodes keeps
// its height where cs2cs puts it in WGS 84, as cct reads it from the GTX, in a grid of the
// input's 3 rows and 5 columns, every node holding data; and so does a survey point between
// the nodes.
TEST(GeoidConverterTest, EveryNodeKeepsItsHeightAtItsTransformedPlace)
{
    for (const char *tool : { "cs2cs", "cct" })
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            TVL_MISSING_TOOL(tool << " (proj-bin) is not installed");
    struct Case
    {
        float west;
        int code;
        double surveyLon;
        double surveyLat;
    };
    const Case cases[] = {
        { -192.0F, 4721, 169.5, 10.5 },
        { -192.0F, 4326, 169.5, 10.5 },
        { -182.0F, 4721, 179.5, 10.5 },
        { 178.0F, 4721, 179.5, 10.5 },
        { 178.0F, 4326, -179.5, 11.5 },
        { 179.5F, 4326, -179.0, 11.5 },
    };
    // 5 m a degree east from the grid's west edge and 3 m a degree north.
    const auto planeFrom = [](double west) {
        return [west](double lon, double lat) {
            const double east = lon - 360.0 * std::floor((lon - west + 1.0) / 360.0) - west;
            return 10.0 + 5.0 * east + 3.0 * (lat - 10.0);
        };
    };
    // A failed assertion ends its own case only.
    const auto check = [&](const Case &c) {
        SCOPED_TRACE(testing::Message() << c.west << " on " << c.code);
        const auto plane = planeFrom(c.west);
        QTemporaryDir dir;
        const QString input = dir.filePath("in.bin");
        writeFile(input, qpsGrid(10.0F, 12.0F, c.west, c.west + 4.0F, 1.0F, plane));
        GeoidConversionSettings settings;
        settings.formatKind = GeoidFormatQpsBin;
        settings.inputFile = input;
        settings.inputCrs = Tvl::Math::CRSDef(c.code);
        settings.outputFile = dir.filePath("out.gtx");
        GeoidConverter converter(settings);
        ASSERT_EQ(converter.run(nullptr).toStdString(), "");

        const QByteArray gtx = readAll(settings.outputFile);
        const GtxHeader header = gtxHeader(gtx);
        EXPECT_EQ(header.rows, 3);
        EXPECT_EQ(header.columns, 5);
        ASSERT_EQ(gtx.size(), 40 + 4 * header.rows * header.columns);
        QDataStream in(gtx.mid(40));
        in.setByteOrder(QDataStream::BigEndian);
        in.setFloatingPointPrecision(QDataStream::SinglePrecision);
        for (int n = 0; n < header.rows * header.columns; ++n) {
            float value = 0.0F;
            in >> value;
            EXPECT_NE(value, -88.8888F) << "node " << n;
        }

        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                const double lon = c.west + column;
                const double lat = 10.0 + row;
                SCOPED_TRACE(testing::Message() << "node " << lon << ", " << lat);
                const auto wgs84 = cs2cs(c.code, 4326, lat, lon);
                ASSERT_TRUE(wgs84.has_value());
                const double east = wgs84->second - 360.0 * std::round(wgs84->second / 360.0);
                const std::optional<double> at = gtxHeight(settings.outputFile, east, wgs84->first);
                ASSERT_TRUE(at.has_value());
                EXPECT_NEAR(*at, plane(lon, lat), 0.01);
            }
        }
        const auto own = fromWgs84(c.code, c.surveyLat, c.surveyLon);
        ASSERT_TRUE(own.has_value());
        const std::optional<double> at = gtxHeight(settings.outputFile, c.surveyLon, c.surveyLat);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(*at, plane(own->second, own->first), 0.01);
    };
    for (const Case &c : cases)
        check(c);
}

// Nodes that span less than a hundredth of a step along one side lie on one row or column of
// the grid: a row that a transformation bent by a rounding, or a QINSy grid on RD New whose
// steps in metres are taken as degrees. The grid written has one node there at the step
// given, every value of its header finite. A step that places no grid at all (none, or
// beyond every axis) is refused, saying so, and nothing is written.
TEST(GeoidConverterTest, DataWithinAHundredthOfAStepGivesOneNodeAlongThatSide)
{
    QTemporaryDir dir;
    // Along 50 N from 4 to 5 E, the middle node 1e-9 degrees north of the others.
    writeFile(dir.filePath("row.xyz"), "4.0 50.0 45.0\n4.5 50.000000001 45.5\n5.0 50.0 46.0\n");
    // 1000 m steps over RD New eastings 100 to 102 km, northings 450 to 452 km.
    writeFile(dir.filePath("rd.bin"),
        qpsGrid(450000.0F, 452000.0F, 100000.0F, 102000.0F, 1000.0F,
            [](double, double) { return 42.0; }));
    struct Case
    {
        const char *file;
        std::uint32_t format;
        int code;
        std::uint32_t spacingMode;
        double spacing;
        qint32 rows; // 0: refused
        qint32 columns;
        double latStep;
        double lonStep;
    };
    const Case cases[] = {
        { "row.xyz", GeoidFormatAsciiPoints, 0, 2, 0.25, 1, 5, 0.25, 0.25 },
        // 1 / 0.3889 = 2.57 steps along the row take 3.
        { "row.xyz", GeoidFormatAsciiPoints, 0, 1, 0.25, 1, 4, 0.25,
            0.25 / std::cos(50.0 * M_PI / 180.0) },
        { "rd.bin", GeoidFormatQpsBin, 28992, 0, 0.0, 1, 1, 1000.0, 1000.0 },
        { "row.xyz", GeoidFormatAsciiPoints, 0, 2, 0.0, 0, 0, 0.0, 0.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.file << " mode " << c.spacingMode << " step " << c.spacing);
        GeoidConversionSettings settings = xyzSettings();
        settings.formatKind = c.format;
        settings.inputFile = dir.filePath(QString::fromLatin1(c.file));
        if (c.code != 0)
            settings.inputCrs = Tvl::Math::CRSDef(c.code);
        settings.spacingMode = c.spacingMode;
        settings.latSpacing = c.spacing;
        settings.lonSpacing = c.spacing;
        settings.outputFile = dir.filePath(QStringLiteral("out.gtx"));
        QFile::remove(settings.outputFile);
        GeoidConverter converter(settings);
        const QString result = converter.run(nullptr);
        if (c.rows == 0) {
            EXPECT_TRUE(result.startsWith(QStringLiteral("Failed to triangulate the input "
                                                         "coordinates.\nThe latitude step of 0")))
                << result.toStdString();
            EXPECT_FALSE(QFile::exists(settings.outputFile));
            continue;
        }
        ASSERT_EQ(result, QString());
        const QByteArray gtx = readAll(settings.outputFile);
        const GtxHeader header = gtxHeader(gtx);
        for (const double value :
            { header.latOrigin, header.lonOrigin, header.latStep, header.lonStep }) {
            EXPECT_TRUE(std::isfinite(value)) << value;
        }
        EXPECT_EQ(header.rows, c.rows);
        EXPECT_EQ(header.columns, c.columns);
        EXPECT_NEAR(header.latStep, c.latStep, 1e-12);
        EXPECT_NEAR(header.lonStep, c.lonStep, 1e-9);
        EXPECT_EQ(gtx.size(), 40 + 4 * header.rows * header.columns);
    }
}
