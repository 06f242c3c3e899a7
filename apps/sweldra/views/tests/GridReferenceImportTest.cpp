#include "views/GridReferenceImport.h"
#include "testing/CancelAtCall.h"
#include "testing/CutAtFirstProgress.h"
#include "testing/GtxFile.h"

#include "geodesy/GdalData.h"

#include "WriterFixtures.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "util/IProgress.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString dataFile(const char *name)
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/") + QLatin1String(name);
}

} // namespace

// geoid101.gtx: gdal_create -of GTX -ot Float32 -outsize 101 101 -a_srs EPSG:4326
// -a_ullr 2.495 52.505 3.505 51.495 (the header alone). Around its middle node (3.0 E, 52.0 N)
// cs2cs EPSG:4326 EPSG:32631 gives spacings of 686.505 m east and 1112.229 m north.
TEST(GridReferenceImportTest, PartitionEstimateOfAGeoid)
{
    struct Case {
        double cellSize;
        bool warned;
        const char *count;
        double estimate;
    };
    // 10 m: 101 * (1112.229 / 1280) * 101 * (686.505 / 1280) = 4754.0; 7 m:
    // 101 * 1 * 101 * (686.505 / 896) = 7815.9; 5 m: both spacings above 640 m.
    const Case cases[] = { { 1.0, true, "10201", 10201.0 }, { 10.0, false, nullptr, 4754.0 },
        { 7.0, false, nullptr, 7815.9 }, { 5.0, true, "10201", 10201.0 } };
    for (const Case &c : cases) {
        Tvl::Grid::Grid grid;
        grid.setOrigin(500000, 5761000, c.cellSize, false);
        GridReferenceImport import(grid, Tvl::Math::CRSDef(32631), {}, {});
        const GtxCheckResult result = import.checkGtxFiles({ dataFile("geoid101.gtx") });
        EXPECT_TRUE(result.hasGtx);
        EXPECT_FALSE(result.noCrs);
        EXPECT_EQ(result.tooManyPartitions, c.warned) << c.cellSize;
        EXPECT_NEAR(import.estimatedPartitions(), c.estimate, 0.1) << c.cellSize;
        EXPECT_EQ(qRound(import.estimatedPartitions()), qRound(c.estimate));
        if (c.warned)
            EXPECT_TRUE(result.message.contains(QStringLiteral("create %1 partitions").arg(c.count)))
                << result.message.toStdString();
        else
            EXPECT_TRUE(result.message.isEmpty());
    }
}

TEST(GridReferenceImportTest, EstimateBelowTheLimitIsRoundedInTheText)
{
    // 10 m cells: 101 * min(1, 1112.229 / 1280) * 101 * min(1, 686.505 / 1280) = 4754; at
    // 0.9 m cells both factors are 1 and 10201 is above the limit.
    Tvl::Grid::Grid grid;
    grid.setOrigin(500000, 5761000, 0.9, false);
    GridReferenceImport import(grid, Tvl::Math::CRSDef(32631), {}, {});
    EXPECT_TRUE(import.checkGtxFiles({ dataFile("geoid101.gtx") }).tooManyPartitions);
}

TEST(GridReferenceImportTest, WideGridWarnsWithItsNodeCount)
{
    // wide200x100.gtx: gdal_create -of GTX -ot Float32 -outsize 200 100 -burn 2.25
    // -a_srs EPSG:4326 -a_ullr 0 50 20 40; 0.1 degree spacing, far above 128 cells.
    Tvl::Grid::Grid grid;
    grid.setOrigin(500000, 5761000, 1.0, false);
    GridReferenceImport import(grid, Tvl::Math::CRSDef(32631), {}, {});
    const GtxCheckResult result
        = import.checkGtxFiles({ QStringLiteral("a.xml"), dataFile("wide200x100.gtx") });
    EXPECT_TRUE(result.tooManyPartitions);
    EXPECT_EQ(result.message,
        QStringLiteral("The current project cell size is a lot smaller than the GTX spacing. "
                       "Estimated it can create 20000 partitions, this can potentially cause a "
                       "huge grid and consume all memory!"));
}

TEST(GridReferenceImportTest, NoCrsOrNoGtx)
{
    Tvl::Grid::Grid grid;
    GridReferenceImport none(grid, Tvl::Math::CRSDef(), {}, {});
    const GtxCheckResult noCrs = none.checkGtxFiles({ dataFile("geoid101.gtx") });
    EXPECT_TRUE(noCrs.noCrs);
    EXPECT_FALSE(noCrs.tooManyPartitions);
    EXPECT_EQ(noCrs.message,
        QStringLiteral("Import of GTX file is not possible when no valid CRS is selected.\n"
                       "Please set a CRS in the project properties."));
    const GtxCheckResult plain
        = none.checkGtxFiles({ QStringLiteral("design.XML"), QStringLiteral("b.tvlres") });
    EXPECT_FALSE(plain.hasGtx);
    EXPECT_FALSE(plain.noCrs);
    EXPECT_TRUE(plain.message.isEmpty());
}

TEST(GridReferenceImportTest, GeoidNodesLandInTheReferenceLayer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.gtx"));
    ASSERT_TRUE(Tvl::Testing::writeGtxFile(
        path, 52.0, 3.0, 0.1, 3, 4, { 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51 }));
    Tvl::Grid::Grid grid;
    grid.setOrigin(510000, 5770000, 10.0, false);
    grid.setLayerCount(1);
    GridReferenceImport import(grid, Tvl::Math::CRSDef(32631), {}, {});
    import.checkGtxFiles({ path });
    EXPECT_TRUE(import.run(nullptr).isEmpty());
    ASSERT_EQ(grid.layerCount(), 2);
    EXPECT_EQ(grid.layerName(1), QStringLiteral("Reference"));
    // Node (row 1, column 2): cs2cs gives 513699.4873 5772179.4593, value 40 + 6.
    std::shared_ptr<Tvl::Grid::Cell> cell
        = Tvl::Grid::ToolCellFinder(grid, 1).valueAt(513699.4873, 5772179.4593);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(cell->mean()), 46.0f);

    const QStringList errors = import.checkGtxFiles({ dir.filePath("missing.gtx") }).message.isEmpty()
        ? import.run(nullptr)
        : QStringList();
    EXPECT_EQ(errors, QStringList({ QStringLiteral("File failed to open - missing.gtx") }));
}

// Design models, point files and failures of a reference import into layer 1.
using WriterFixtures::makePing;

namespace {

// One triangle (northing easting elevation) over the cells of x 0..4, y 0..4 at height 7.
const char *const flatSurface = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
 <Surfaces><Surface name="Design"><Definition surfType="TIN">
  <Pnts><P id="1">0.0 0.0 7.0</P><P id="2">4.0 0.0 7.0</P><P id="3">0.0 4.0 7.0</P></Pnts>
  <Faces><F>1 2 3</F></Faces>
 </Definition></Surface></Surfaces>
</LandXML>
)";

using CancelAt = Tvl::Testing::CancelAtCall;

class GridReferenceImportFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        grid.setOrigin(64.0, 64.0, 1.0, false);
    }
    QString writeText(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Two pings of one sounding each at (x + 0.5, 10.5).
    QString writePoints(const char *name, double x)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriterFixtures::writeResultFile(path,
            { makePing(1.7e9, x, 10.0, { { { x + 0.5, 10.5 }, -3.0 } }),
                makePing(1.7e9 + 1, x, 10.0, { { { x + 0.5, 10.5 }, -5.0 } }) }));
        return path;
    }
    uint32_t countAt(double x, double y)
    {
        Tvl::Grid::ToolCellFinder finder(grid, 1);
        auto cell = finder.valueAt(x, y);
        return cell ? cell->count() : 0;
    }

    QTemporaryDir dir;
    Tvl::Grid::Grid grid;
};

} // namespace

TEST_F(GridReferenceImportFilesTest, FilesGoByTheirKind)
{
    const QString landXml = writeText("design.XML", flatSurface);
    const QString unknown = writeText("notes.abc", "nothing to read");
    const QString points = writePoints("a.tvlres", 20.0);
    GridReferenceImport import(grid, Tvl::Math::CRSDef(), {}, { landXml, unknown, points });
    const QStringList messages = import.run(nullptr);
    EXPECT_EQ(messages, QStringList { "Unrecognized format - notes.abc" });
    EXPECT_EQ(countAt(0.5, 0.5), 1u); // from the surface
    EXPECT_EQ(countAt(20.5, 10.5), 2u); // from the point file
    Tvl::Grid::ToolCellFinder finder(grid, 1);
    EXPECT_DOUBLE_EQ(finder.valueAt(20.5, 10.5)->mean(), -4.0);
}

TEST_F(GridReferenceImportFilesTest, FailuresAreMessages)
{
    const QString badXml = writeText("bad.xml", "<LandXML/>");
    GridReferenceImport import(grid, Tvl::Math::CRSDef(), {}, { badXml, dir.filePath("gone.tvlres") });
    EXPECT_EQ(import.run(nullptr),
        (QStringList { "Reading LandXML Failed", "File failed to open - gone.tvlres" }));
}

TEST_F(GridReferenceImportFilesTest, CancelInTheSecondFileStopsTheRest)
{
    const QStringList files { writePoints("a.tvlres", 0.0), writePoints("b.tvlres", 10.0),
        writePoints("c.tvlres", 30.0) };
    GridReferenceImport import(grid, Tvl::Math::CRSDef(), {}, files);
    CancelAt progress(3); // the first ping of b
    EXPECT_EQ(import.run(&progress), QStringList { "Cancelled by user." });
    EXPECT_EQ(countAt(0.5, 10.5), 2u);
    EXPECT_EQ(countAt(10.5, 10.5), 1u);
    EXPECT_EQ(countAt(30.5, 10.5), 0u);
}

using CutAtFirstProgress = Tvl::Testing::CutAtFirstProgress;

// A point file cut shorter while it is read as the reference: the pings before the cut are in
// the layer, and the message names the file and from where its pings were not read. On a page
// boundary, and where a ping starts inside a page.
TEST_F(GridReferenceImportFilesTest, APointFileCutWhileReadIsNamed)
{
    // Pings of 40 points 0.1 m apart, each next ping 0.5 m north; 32 bytes a line, 1280 a ping.
    QByteArray bytes;
    for (int ping = 0; ping < 1500; ++ping)
        for (int i = 0; i < 40; ++i)
            bytes += QString::asprintf(
                "%.3f %.3f %.4f\n", 500000.0 + 0.1 * i, 6000000.0 + 0.5 * ping, -10.0)
                         .toLatin1();
    ASSERT_EQ(bytes.size(), 1500 * 1280);
    const struct
    {
        int pings;
        // Soundings in the cell of x 500000..500001 that holds pings 1024 and 1025.
        uint32_t afterCell;
    } cases[] = { { 1024, 0 }, { 1025, 10 } };
    for (const auto &c : cases) {
        const QString path = writeText("long.xyz", bytes);
        Tvl::Grid::Grid reference;
        reference.setOrigin(500000.0, 6000000.0, 1.0, false);
        GridReferenceImport import(reference, Tvl::Math::CRSDef(), {}, { path });
        CutAtFirstProgress progress(path, qint64(c.pings) * 1280);
        EXPECT_EQ(import.run(&progress),
            QStringList { path
                + QStringLiteral(" changed while it was read (cut shorter, or its disk went "
                                 "away): the pings from byte %1 on were not read")
                      .arg(qint64(c.pings) * 1280) })
            << c.pings;
        Tvl::Grid::ToolCellFinder finder(reference, 1);
        const auto before = finder.valueAt(500000.5, 6000511.5);
        ASSERT_TRUE(before) << c.pings;
        EXPECT_EQ(before->count(), 20u) << c.pings;
        const auto after = finder.valueAt(500000.5, 6000512.5);
        EXPECT_EQ(after ? after->count() : 0u, c.afterCell) << c.pings;
    }
}

// A raster reads like a point file: one value per pixel centre. r.tif was made with gdal_create
// -of GTiff -ot Float32 -outsize 2 2 -burn -7.5 -a_srs EPSG:32631 -a_ullr 100 102 102 100;
// gdallocationinfo -geoloc -valonly r.tif 100.5 101.5 gives -7.5.
TEST_F(GridReferenceImportFilesTest, ARasterFillsTheReferenceAtItsPixelCentres)
{
    // The program starts GDAL's driver tables at start-up; the file types come from them.
    Tvl::GDALWrapper::initGdalData();
    const QString raster = dir.filePath("r.tif");
    QProcess make;
    make.start(QStringLiteral("gdal_create"),
        { "-of", "GTiff", "-ot", "Float32", "-outsize", "2", "2", "-burn", "-7.5", "-a_srs",
            "EPSG:32631", "-a_ullr", "100", "102", "102", "100", raster });
    ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0) << "gdal_create (gdal-bin)";
    GridReferenceImport import(grid, Tvl::Math::CRSDef(32631), {}, { raster });
    const QStringList errors = import.run(nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countAt(100.5, 101.5), 1u);
    EXPECT_EQ(countAt(101.5, 100.5), 1u);
    Tvl::Grid::ToolCellFinder finder(grid, 1);
    ASSERT_TRUE(finder.valueAt(100.5, 101.5));
    EXPECT_DOUBLE_EQ(finder.valueAt(100.5, 101.5)->mean(), -7.5);
}
