/*
 * The contour export is run here on a small synthetic ramp whose contours are known in advance:
 * straight lines at whole numbers of x. Some tests inspect the in-memory layer through GDAL's C
 * API, others write GPKG or DXF files and read them back with the ogrinfo program, so that the
 * result is judged by a reader outside the exporter. Area windows, grids without values, outputs
 * that cannot be created and full disks are covered too.
 */
#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/export/contours/GridExporterContours.h"
#include "math/CRSDef.h"
#include "math/PolyLine3D.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gdal.h>
#include <ogr_api.h>

#include "testing/FullDisk.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

using namespace Tvl::Grid;
using namespace Tvl::Grid::Contouring;

namespace {

// A 10 x 10 grid of 1 m cells from (0, 0) whose means equal the centre's x.
void rampGrid(Grid &grid)
{
    // The partition is 128 cells wide, and with 64 passed for both coordinates column 0 starts at
    // x = 0; the window checks on the area rely on that.
    grid.setOrigin(64.0, 64.0, 1.0, false);
    for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 10; ++r) {
            // One beam at the centre of each cell makes the cell's mean equal to that beam's
            // height. Heights run from 0.5 to 9.5, so the whole levels in between are 1 to 9.
            Tvl::Data::PingBeam beam;
            beam.easting = c + 0.5;
            beam.northing = r + 0.5;
            beam.height = c + 0.5;
            grid.layer(0)->addValue(beam);
        }
    }
}

// Runs GDAL's command line tool and returns what it printed to standard output, after waiting at
// most 30 seconds.
QString ogrinfo(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ogrinfo"), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Levels and the minimum contour size keep their defaults, so contours follow the 1 m interval.
ContourExportOptions optionsFor(const QString &path, bool ignoreSmall)
{
    ContourExportOptions options;
    options.FixedInterval = 1.0;
    options.IgnoreSmallContours = ignoreSmall;
    options.driverName = QStringLiteral("GPKG");
    options.outputPath = path;
    return options;
}

} // namespace

TEST(ContourExportTest, StraightLevelsOfARamp)
{
    Grid grid;
    rampGrid(grid);
    GridExporterContours exporter;
    ASSERT_TRUE(exporter.init(optionsFor(QString(), false), Tvl::Math::CRSDef()));
    // An empty polyline means no area, so the window is the grid's whole cell range.
    auto contours = exporter.createContours(grid, Tvl::Math::PolyLine3D(), nullptr);
    ASSERT_TRUE(contours);
    // The whole partition: 128 x 128, row 0 at the north.
    EXPECT_EQ(exporter.columns(), 128);
    EXPECT_EQ(exporter.rows(), 128);
    OGRLayerH layer = GDALDatasetGetLayerByName(contours.get(), "contours");
    ASSERT_NE(layer, nullptr);
    std::vector<double> levels;
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        OGRGeometryH line = OGR_F_GetGeometryRef(feature);
        const int n = OGR_G_GetPointCount(line);
        ASSERT_GE(n, 2);
        // The level midway between two cell centres falls on the cell edge: between 0.5 and 1.5,
        // level 1 lies at x = 1. Each line must therefore keep the x of its first vertex.
        const double k = OGR_G_GetX(line, 0);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(OGR_G_GetX(line, i), k, 1e-9);
        // GDAL 3.6's tracer puts a level 1e-6 below where it lies: gdal_contour -i 1 on the same
        // raster gives x = k - 0.999998e-6 as well.
        EXPECT_NEAR(k, std::round(k) - 0.999998e-6, 1e-9);
        // Each vertex carries its level.
        for (int i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(OGR_G_GetZ(line, i), std::round(k));
        levels.push_back(std::round(k));
        OGR_F_Destroy(feature);
    }
    // Sorted because the order in which the tracer returns the lines does not matter here.
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, std::vector<double>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ContourExportTest, WrittenFileReadsInOgrinfo)
{
    QTemporaryDir dir;
    Grid grid;
    rampGrid(grid);
    const QString path = dir.filePath("contours.gpkg");
    GridExporterContours exporter;
    ASSERT_TRUE(exporter.init(optionsFor(path, false), Tvl::Math::CRSDef(28992)));
    ASSERT_TRUE(exporter.run(grid, Tvl::Math::PolyLine3D(), nullptr));
    const QString info = ogrinfo({QStringLiteral("-al"), QStringLiteral("-so"), path});
    // One feature for each of the levels 1 to 9.
    EXPECT_TRUE(info.contains(QStringLiteral("Feature Count: 9"))) << info.toStdString();

    // Small contours ignored (25 m): the 9 m lines all go.
    const QString small = dir.filePath("small.gpkg");
    GridExporterContours ignoring;
    ASSERT_TRUE(ignoring.init(optionsFor(small, true), Tvl::Math::CRSDef()));
    // Dropping every contour is not a failure: run still succeeds and writes a file. The lines
    // have zero width, so they fall below the limit whatever their length.
    ASSERT_TRUE(ignoring.run(grid, Tvl::Math::PolyLine3D(), nullptr));
    EXPECT_FALSE(ogrinfo({QStringLiteral("-al"), small}).contains(QStringLiteral("LINESTRING")));
}

TEST(ContourExportTest, AreaWindowAndEmptyGrid)
{
    Grid grid;
    rampGrid(grid);
    GridExporterContours exporter;
    ASSERT_TRUE(exporter.init(optionsFor(QString(), false), Tvl::Math::CRSDef()));
    Tvl::Math::PolyLine3D area;
    area.setRectXY(2.2, 1.5, 6.7, 8.2);
    auto contours = exporter.createContours(grid, area, nullptr);
    ASSERT_TRUE(contours);
    // Columns floor(2.2) = 2 to floor(6.7) = 6 make 5, and rows floor(1.5) = 1 to floor(8.2) = 8
    // make 8. Cells at the rim stay in the window even where their centres are outside the area.
    EXPECT_EQ(exporter.firstColumn(), 2);
    EXPECT_EQ(exporter.columns(), 5);
    EXPECT_EQ(exporter.firstRow(), 1);
    EXPECT_EQ(exporter.rows(), 8);

    // A grid without values: a file without lines.
    QTemporaryDir dir;
    Grid empty;
    empty.setOrigin(64.0, 64.0, 1.0, false);
    // A partition without beams: the window has cells, but they all stay NoValue, so nothing is
    // traced. A window without rows or columns would make run fail instead.
    empty.layer(0)->partitionAtIndex(0, 0);
    const QString path = dir.filePath("empty.dxf");
    ContourExportOptions options = optionsFor(path, false);
    options.driverName = QStringLiteral("DXF");
    GridExporterContours none;
    ASSERT_TRUE(none.init(options, Tvl::Math::CRSDef()));
    ASSERT_TRUE(none.run(empty, Tvl::Math::PolyLine3D(), nullptr));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(ogrinfo({QStringLiteral("-al"), path}).contains(QStringLiteral("LINESTRING")));

    // An output that cannot be created fails.
    GridExporterContours bad;
    ASSERT_TRUE(bad.init(optionsFor(dir.filePath("no/such/dir/c.gpkg"), false), Tvl::Math::CRSDef()));
    // The ramp itself can be contoured, as the other tests show, so the failure comes from the
    // missing directory.
    EXPECT_FALSE(bad.run(grid, Tvl::Math::PolyLine3D(), nullptr));
}

TEST(ContourExportTest, DxfHoldsOneLinePerLevelAtItsHeight)
{
    QTemporaryDir dir;
    Grid grid;
    rampGrid(grid);
    const QString path = dir.filePath("contours.dxf");
    ContourExportOptions options = optionsFor(path, false);
    options.driverName = QStringLiteral("DXF");
    GridExporterContours exporter;
    ASSERT_TRUE(exporter.init(options, Tvl::Math::CRSDef()));
    ASSERT_TRUE(exporter.run(grid, Tvl::Math::PolyLine3D(), nullptr));
    const QString info = ogrinfo({QStringLiteral("-al"), path});
    std::vector<double> levels;
    // Captures the vertex list between the brackets, such as "1 0.5 1,1 1.5 1". Splitting at the
    // commas and then at the spaces puts the height at index 2.
    const QRegularExpression re(QStringLiteral("LINESTRING Z \\(([^)]*)\\)"));
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const QStringList vertices = it.next().captured(1).split(QLatin1Char(','));
        ASSERT_GE(vertices.size(), 2);
        const double z = vertices[0].trimmed().split(QLatin1Char(' '))[2].toDouble();
        // A contour is level, so all its vertices must repeat the height of the first one.
        for (const QString &v : vertices)
            EXPECT_DOUBLE_EQ(v.trimmed().split(QLatin1Char(' '))[2].toDouble(), z);
        levels.push_back(z);
    }
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, std::vector<double>({1, 2, 3, 4, 5, 6, 7, 8, 9})) << info.toStdString();
}

// Saved over a drawing of an earlier export on a full disk: the old drawing and a reason, or
// the new one whole.
TEST(ContourExportTest, AnExportOnAFullDiskKeepsTheEarlierDrawing)
{
    Grid grid;
    rampGrid(grid);
    // The callback builds a fresh exporter on each call, so no state carries over from one attempt
    // to the next. The bytes returned are checked below for a complete drawing.
    const QByteArray drawing = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) {
            ContourExportOptions options = optionsFor(path, false);
            options.driverName = QStringLiteral("DXF");
            GridExporterContours exporter;
            // The short circuit keeps run from being called after a failed init.
            const bool saved = exporter.init(options, Tvl::Math::CRSDef())
                && exporter.run(grid, Tvl::Math::PolyLine3D(), nullptr);
            if (!saved)
                *reason = QStringLiteral("not written");
            return saved;
        },
        QStringLiteral("contours.dxf"));
    EXPECT_GT(drawing.size(), 4096);
    // ENTITIES is the DXF section that holds the drawn objects.
    EXPECT_TRUE(drawing.contains("ENTITIES"));
}
