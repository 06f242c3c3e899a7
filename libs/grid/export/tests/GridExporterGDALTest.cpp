#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/IGridExporter.h"
#include "grid/view/ViewProperties.h"
#include "math/PolyLine3D.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"
#include "view/colormaps/ColorMap.h"

#include "data/results/PingBeam.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "testing/FullDisk.h"

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using namespace Tvl::Grid::Export;

namespace {

Tvl::Data::PingBeam sounding(double x, double y, double z)
{
    Tvl::Data::PingBeam beam;
    beam.easting = x;
    beam.northing = y;
    beam.height = z;
    return beam;
}

// gdal-bin's answer about a file.
QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString gdalinfo(const QString &path)
{
    return tool(QStringLiteral("gdalinfo"), { path });
}

// The raster's cells as "x y value" lines, one per pixel.
QStringList xyz(const QString &path)
{
    const QString text = tool(QStringLiteral("gdal_translate"),
        { QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("XYZ"), path,
            QStringLiteral("/vsistdout/") });
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class CancelAt : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override { return percent >= 0; }
    bool isCancelled() override { return true; }
};

class GdalExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings.OutputFile = dir.filePath(QStringLiteral("grid.tif"));
        settings.Format = QStringLiteral("GTiff");
        settings.ExportRGB = false;
        settings.ExportKML = false;
        grid.layer(0)->addValue(sounding(1000.3, 2000.7, -5.25));
    }

    bool exportWith(const QList<Tvl::Math::PolyLine3D> &polygons = {}, Tvl::Util::IProgress *progress = nullptr)
    {
        exporter = createGridExporter(settings.Format);
        if (!exporter || exporter->init(settings, nullptr) != IGridExporter::InitReady) {
            return false;
        }
        if (settings.ExportRGB) {
            Tvl::View::ColorMap map;
            map.setBuiltIn(0);
            exporter->setViewProperties(ViewProperties(), map);
        }
        return exporter->run(grid, polygons, QString(), progress);
    }

    QTemporaryDir dir;
    GridExportSettings settings;
    Grid grid;
    std::unique_ptr<IGridExporter> exporter;
};

} // namespace

TEST_F(GdalExportTest, SingleCellGeoTiff)
{
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QString info = gdalinfo(settings.OutputFile);
    EXPECT_TRUE(info.contains(QStringLiteral("Size is 1, 1"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Origin = (1000.000000000000000,2001.000000000000000)")));
    EXPECT_TRUE(info.contains(QStringLiteral("Pixel Size = (1.000000000000000,-1.000000000000000)")));
    EXPECT_TRUE(info.contains(QStringLiteral("COMPRESSION=PACKBITS")));
    EXPECT_TRUE(info.contains(QStringLiteral("NoData Value=9999")));
    EXPECT_TRUE(info.contains(QStringLiteral("Type=Float32")));
    EXPECT_EQ(xyz(settings.OutputFile), QStringList { QStringLiteral("1000.5 2000.5 -5.25") });
    // The world file and nothing half-made beside it.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("grid.tfw"))));
    const QStringList hidden = QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                                   .filter(QStringLiteral("-"));
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(' ').toStdString();
}

// GDAL gets every letter of the folder: the raster and its world file land where the user chose.
TEST_F(GdalExportTest, FoldersOfAnyNameGetTheGridAndItsWorldFile)
{
    for (const char *name : { "Vermessung Müller 2026", "Ålesund havn", "Relevé été", "香港 港口" }) {
        const QString folder = dir.filePath(QString::fromUtf8(name));
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString base = QStringLiteral("Gitter ") + QString::fromUtf8(name);
        settings.OutputFile = folder + QLatin1Char('/') + base + QStringLiteral(".tif");
        ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
        EXPECT_EQ(xyz(settings.OutputFile), QStringList { QStringLiteral("1000.5 2000.5 -5.25") });
        EXPECT_EQ(QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ base + QStringLiteral(".tfw"), base + QStringLiteral(".tif") }));
    }
}

TEST_F(GdalExportTest, MultiplierAndReferenceLayer)
{
    grid.layer(1)->addValue(sounding(1000.2, 2000.2, -6.0));
    grid.layer(0)->addValue(sounding(1001.5, 2000.5, -1.0)); // no reference cell
    settings.LayerID2 = 1;
    settings.Multiplier = 2.0;
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    EXPECT_EQ(xyz(settings.OutputFile),
        (QStringList { QStringLiteral("1000.5 2000.5 1.5"), QStringLiteral("1001.5 2000.5 9999") }));
}

TEST_F(GdalExportTest, TwoPolygonsFarApartCoverTheirUnion)
{
    grid.layer(0)->addValue(sounding(1003.5, 2002.5, -7.0));
    grid.layer(0)->addValue(sounding(1001.5, 2001.5, -9.0)); // between, outside both
    const QList<Tvl::Math::PolyLine3D> polygons {
        Tvl::Math::PolyLine3D(Tvl::Math::Rect2D(1000.1, 2000.9, 1000.9, 2000.1)),
        Tvl::Math::PolyLine3D(Tvl::Math::Rect2D(1003.1, 2002.9, 1003.9, 2002.1)),
    };
    ASSERT_TRUE(exportWith(polygons)) << exporter->errorText().toStdString();
    const QString info = gdalinfo(settings.OutputFile);
    EXPECT_TRUE(info.contains(QStringLiteral("Size is 4, 3"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Origin = (1000.000000000000000,2003.000000000000000)")));
    const QStringList cells = xyz(settings.OutputFile);
    ASSERT_EQ(cells.size(), 12);
    EXPECT_EQ(cells.at(3), QStringLiteral("1003.5 2002.5 -7"));
    EXPECT_EQ(cells.at(8), QStringLiteral("1000.5 2000.5 -5.25"));
    EXPECT_EQ(cells.filter(QStringLiteral(" 9999")).size(), 10);
}

TEST_F(GdalExportTest, ColourRasterPngHasFourByteBandsAndNoCompression)
{
    settings.Format = QStringLiteral("PNG");
    settings.ExportRGB = true;
    settings.OutputFile = dir.filePath(QStringLiteral("grid.png"));
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QString info = gdalinfo(settings.OutputFile);
    EXPECT_TRUE(info.contains(QStringLiteral("Band 4 Block=1x1 Type=Byte, ColorInterp=Alpha")))
        << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("PACKBITS")));
    EXPECT_FALSE(info.contains(QStringLiteral("NoData")));
}

// Drivers whose own library writes the files (netCDF, PCRaster, and MFF2 with a folder of
// files) write beside the output, also over an earlier export.
TEST_F(GdalExportTest, DriversThatWriteTheirOwnFilesExportAgainAndAgain)
{
    for (const char *format : { "netCDF", "PCRaster", "MFF2" }) {
        SCOPED_TRACE(format);
        settings.Format = QString::fromLatin1(format);
        settings.OutputFile = dir.filePath(QStringLiteral("grid_%1.out").arg(settings.Format));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
            // One cell with its depth (a one-cell grid keeps no position in these formats).
            const QStringList cells = xyz(settings.OutputFile);
            ASSERT_EQ(cells.size(), 1);
            EXPECT_TRUE(cells.front().endsWith(QStringLiteral(" -5.25"))) << cells.front().toStdString();
        }
    }
    const QStringList hidden = QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                                   .filter(QRegularExpression(QStringLiteral("^\\.")));
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(' ').toStdString();
}

TEST_F(GdalExportTest, UnknownDriverWritesNothing)
{
    settings.Format = QStringLiteral("NoSuchDriver");
    EXPECT_FALSE(exportWith());
    EXPECT_EQ(exporter->errorText(), QStringLiteral("Unknown Driver Name:NoSuchDriver"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(GdalExportTest, CancelledExportKeepsTheEarlierFile)
{
    QFile earlier(settings.OutputFile);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    CancelAt cancel;
    EXPECT_FALSE(exportWith({}, &cancel));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(GdalExportTest, MissingFolderGivesAnError)
{
    settings.OutputFile = dir.filePath(QStringLiteral("missing/grid.tif"));
    EXPECT_FALSE(exportWith());
    EXPECT_FALSE(exporter->errorText().isEmpty());
}

TEST_F(GdalExportTest, EmptyGridGivesAnError)
{
    Grid empty;
    exporter = createGridExporter(settings.Format);
    ASSERT_EQ(exporter->init(settings, nullptr), IGridExporter::InitReady);
    EXPECT_FALSE(exporter->run(empty, {}, QString(), nullptr));
    EXPECT_FALSE(QFile::exists(settings.OutputFile));
}

// On a full disk the raster and its world file of an earlier export stay as they were and the
// failure is told; an export reported made reads back whole.
TEST_F(GdalExportTest, AnExportOnAFullDiskKeepsTheEarlierFilesAndTellsWhy)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // 100 x 100 cells of different heights: more than a page in either format.
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            grid.layer(0)->addValue(sounding(1000.5 + i, 2000.5 + j, -5.0 - 0.013 * i - 0.007 * j));
    struct Case
    {
        const char *format;
        const char *file;
        const char *world;
        bool rgb;
    };
    // The PNG driver gets no world file; its statistics go into "grid.png.aux.xml".
    for (const Case &c : { Case { "GTiff", "grid.tif", "grid.tfw", false },
             Case { "PNG", "grid.png", "grid.png.aux.xml", true } }) {
        SCOPED_TRACE(c.format);
        settings.Format = QString::fromLatin1(c.format);
        settings.ExportRGB = c.rgb;
        settings.OutputFile = disk.filePath(QString::fromLatin1(c.file));
        const QString world = disk.filePath(QString::fromLatin1(c.world));
        for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(freeBytes);
            Tvl::Testing::putFileBytes(settings.OutputFile, "earlier raster");
            Tvl::Testing::putFileBytes(world, "earlier world");
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            const bool made = exportWith();
            disk.makeRoom();
            if (made) {
                EXPECT_TRUE(gdalinfo(settings.OutputFile).contains(QStringLiteral("Size is 100, 100")))
                    << "reported made, but not whole";
            } else {
                EXPECT_EQ(Tvl::Testing::fileBytes(settings.OutputFile), "earlier raster");
                EXPECT_EQ(Tvl::Testing::fileBytes(world), "earlier world");
                EXPECT_FALSE(exporter->errorText().isEmpty());
            }
            if (freeBytes == 0) {
                EXPECT_FALSE(made);
            }
            // No staging folder is left.
            for (const QString &name : QDir(disk.filePath(QString()))
                                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                EXPECT_FALSE(name.startsWith(QLatin1Char('.')) && name != QStringLiteral(".filler"))
                    << name.toStdString();
        }
        ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
        const QString info = gdalinfo(settings.OutputFile);
        EXPECT_TRUE(info.contains(QStringLiteral("Size is 100, 100"))) << info.toStdString();
        EXPECT_NE(Tvl::Testing::fileBytes(world), "earlier world");
    }
}
