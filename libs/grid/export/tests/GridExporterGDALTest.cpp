#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/export/CreateGridExporter.h"
#include "grid/export/GridExport.h"
#include "grid/export/GridExporterGDAL.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/IGridExporter.h"
#include "grid/view/ViewProperties.h"
#include "math/PolyLine3D.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"
#include "view/colormaps/ColorMap.h"

#include "data/results/PingBeam.h"
#include "geodesy/GdalDrivers.h"
#include "geodesy/GdalRegistration.h"
#include "geodesy/export/RasterExportDrivers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "testing/DiskQuota.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/InPlaceReExport.h"
#include "testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <thread>

#include <gdal.h>
#include <gdal_alg.h>

#include <iostream>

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

    // 100 x 100 cells of different heights: more than a page in any format.
    void addSlope()
    {
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                grid.layer(0)->addValue(sounding(1000.5 + i, 2000.5 + j, -5.0 - 0.013 * i - 0.007 * j));
    }

    // One disk of the full-disk tables: the folder on it (ending in '/') and the bytes left free.
    struct FullDiskCase
    {
        QString kind;
        QString folder;
        qint64 freeBytes;
    };
    void everyFormatOnFullDisks(const std::vector<FullDiskCase> &cases);
    void gridAndOverlayOnAFillingDisk(const QString &root, const QString &folder, int fromPages, int toPages,
        const QString &name = QStringLiteral("grid.tif"),
        const QString &files = QStringLiteral("grid.kml grid.tfw grid.tif"), bool overlayAlone = true);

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

// A NoData value that a Float32 cell cannot hold exactly (the dialog takes one decimal up to
// 1e9) and a grid with an empty cell: the libraries that write their own files keep the value at
// the cell's precision, and the file GDAL reads back is whole, so the export is made.
TEST_F(GdalExportTest, DriversThatWriteTheirOwnFilesTakeANoDataValueNotExactInFloat32)
{
    grid.layer(0)->addValue(sounding(1001.5, 2000.5, -6.5));
    grid.layer(0)->addValue(sounding(1000.5, 2001.5, -7.75));
    for (const char *format : { "PCRaster", "netCDF", "MFF2" }) {
        for (const double noData : { -9999.9, 0.1, 999999999.0, 9999.0 }) {
            SCOPED_TRACE(std::string(format) + " " + QString::number(noData, 'g', 17).toStdString());
            settings.Format = QString::fromLatin1(format);
            settings.NoDataValue = noData;
            settings.OutputFile = dir.filePath(QStringLiteral("g_%1.out").arg(settings.Format));
            if (!exportWith()) {
                ADD_FAILURE() << "refused: " << exporter->errorText().toStdString();
                continue;
            }
            const QRegularExpressionMatch told = QRegularExpression(QStringLiteral("NoData Value=(\\S+)"))
                                                     .match(gdalinfo(settings.OutputFile));
            ASSERT_TRUE(told.hasMatch());
            const float stored = static_cast<float>(told.captured(1).toDouble());
            const QStringList cells = xyz(settings.OutputFile);
            ASSERT_EQ(cells.size(), 4) << cells.join(QLatin1Char('|')).toStdString();
            // Row by row from the north, west to east (MFF2 keeps no position): the north-east
            // cell is the empty one.
            const float wanted[] = { -7.75f, stored, -5.25f, -6.5f };
            for (int i = 0; i < 4; ++i) {
                const QStringList xyzValues = cells[i].split(QLatin1Char(' '));
                ASSERT_EQ(xyzValues.size(), 3);
                EXPECT_EQ(static_cast<float>(xyzValues[2].toDouble()), wanted[i]) << cells[i].toStdString();
            }
        }
    }
}

// A driver is given only the options its published list names, with a value the list allows:
// netCDF's and Zarr's FORMAT name their own file kinds, not a tile image format.
TEST(GridExporterGDALOptions, EachDriverGetsOnlyTheOptionsItTakes)
{
    Tvl::GDALWrapper::registerGdalDrivers();
    struct Case
    {
        const char *format;
        QStringList options;
    };
    const QString precision = QStringLiteral("DECIMAL_PRECISION=%1").arg(GridExportSettings().DecimalPrecision);
    for (const Case &c : {
             Case { "GTiff", { "TFW=YES", "COMPRESS=PACKBITS", "BIGTIFF=IF_SAFER" } },
             Case { "PNG", {} },
             Case { "netCDF", {} },
             Case { "Zarr", {} },
             Case { "KMLSUPEROVERLAY", { "format=png" } },
             Case { "AAIGrid", { precision } },
             Case { "XYZ", { precision } },
             Case { "HFA", { "STATISTICS=YES", "FORCETOPESTRING=YES" } },
             Case { "PCRaster", {} },
         }) {
        SCOPED_TRACE(c.format);
        GridExportSettings settings;
        settings.Format = QString::fromLatin1(c.format);
        EXPECT_EQ(GridExporterGDAL::creationOptions(settings).join(' ').toStdString(), c.options.join(' ').toStdString());
    }
}

// A netCDF grid of more than one cell (a one-cell grid ends on a warning that hid the
// refused option).
TEST_F(GdalExportTest, NetcdfGridIsWritten)
{
    addSlope();
    settings.Format = QStringLiteral("netCDF");
    settings.OutputFile = dir.filePath(QStringLiteral("grid.nc"));
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QStringList cells = xyz(settings.OutputFile);
    ASSERT_EQ(cells.size(), 100 * 100);
    EXPECT_TRUE(gdalinfo(settings.OutputFile).contains(QStringLiteral("Size is 100, 100")));
}

// The colour raster through the libraries that write their own files and take four bands: netCDF
// keeps each band as a variable of its own.
TEST_F(GdalExportTest, DriversThatWriteTheirOwnFilesTakeTheColourRaster)
{
    addSlope();
    settings.ExportRGB = true;
    for (const char *format : { "netCDF", "MFF2" }) {
        SCOPED_TRACE(format);
        settings.Format = QString::fromLatin1(format);
        settings.OutputFile = dir.filePath(QStringLiteral("colour_%1.out").arg(settings.Format));
        ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
        const QString info = gdalinfo(settings.OutputFile);
        EXPECT_TRUE(info.contains(QStringLiteral("Band4")) || info.contains(QStringLiteral("Band 4"))) << info.toStdString();
    }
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
    addSlope();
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

namespace {

// GDAL's checksum of every band of the raster at path; empty when GDAL cannot open it.
QString rasterChecksum(const QString &path)
{
    GDALDatasetH dataset = GDALOpen(QFile::encodeName(path).constData(), GA_ReadOnly);
    if (dataset == nullptr)
        return QString();
    QString sum = QStringLiteral("%1x%2").arg(GDALGetRasterXSize(dataset)).arg(GDALGetRasterYSize(dataset));
    for (int band = 1; band <= GDALGetRasterCount(dataset); ++band) {
        GDALRasterBandH raster = GDALGetRasterBand(dataset, band);
        sum += QLatin1Char(' ') + QString::number(GDALChecksumImage(raster, 0, 0, GDALGetRasterXSize(dataset), GDALGetRasterYSize(dataset)));
    }
    GDALClose(dataset);
    return sum;
}

} // namespace

// Every raster format Export Grid offers, exported over an earlier file onto each disk with the
// bytes given free: the export is refused with the disk's reason and the earlier file is whole,
// or the raster is there whole (as with room); and the program ends without a fault (HDF5 closes
// what it holds at the program's exit). Each format runs in a child process of its own; the
// table of results is printed.
void GdalExportTest::everyFormatOnFullDisks(const std::vector<FullDiskCase> &cases)
{
    Tvl::GDALWrapper::RasterExportDrivers drivers;
    drivers.removeByShortName(QStringLiteral("XYZ"));
    drivers.removeByShortName(QStringLiteral("GIF"));
    const QString results = dir.filePath(QStringLiteral("results.txt"));
    const QByteArray earlier("earlier raster");
    int formats = 0;
    for (const QString &format : drivers.exportFormats()) {
        if (Tvl::GDALWrapper::isInternalDriver(format))
            continue;
        ++formats;
        std::cout.flush();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        const QString childErrors = dir.filePath(format + QStringLiteral(".err"));
        if (child == 0) {
            const int errors = ::open(QFile::encodeName(childErrors).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(errors, 2);
            settings.Format = format;
            settings.OutputCRS = Tvl::Math::CRSDef(32631);
            // The name a user gives it where the format list has no extension: GDAL's.
            QString extension = Tvl::GDALWrapper::driverExtension(format);
            if (extension.isEmpty())
                extension = QString::fromLatin1(GDALGetMetadataItem(
                    GDALGetDriverByName(format.toUtf8().constData()), GDAL_DMD_EXTENSION, nullptr));
            const QString name = QStringLiteral("grid.") + (extension.isEmpty() ? QStringLiteral("out") : extension);
            QDir(cases.front().folder).removeRecursively();
            settings.OutputFile = cases.front().folder + name;
            QFile out(results);
            out.open(QIODevice::Append);
            bool fine = true;
            const auto row = [&](const QString &text) {
                out.write((format + QStringLiteral(" | ") + text + QLatin1Char('\n')).toUtf8());
                out.flush();
            };
            const bool room = exportWith();
            const QString wanted = room ? rasterChecksum(settings.OutputFile) : QString();
            row(QStringLiteral("room | ") + (room ? QStringLiteral("made ") + wanted : QStringLiteral("not made: ") + exporter->errorText()));
            for (const FullDiskCase &disk : cases) {
                QDir(disk.folder).removeRecursively();
                settings.OutputFile = disk.folder + name;
                Tvl::Testing::putFileBytes(settings.OutputFile, earlier);
                Tvl::Testing::FullDisk::leaveFreeIn(disk.folder, disk.freeBytes);
                const bool made = exportWith();
                QFile::remove(disk.folder + QStringLiteral(".filler"));
                const QString reason = exporter->errorText();
                const bool whole = Tvl::Testing::fileBytes(settings.OutputFile) == earlier;
                QString result;
                if (made) {
                    const QString sum = rasterChecksum(settings.OutputFile);
                    result = QStringLiteral("made ") + sum + (room && sum == wanted ? QString() : QStringLiteral(" NOT AS WITH ROOM"));
                    fine = fine && room && sum == wanted;
                } else {
                    result = QStringLiteral("refused, earlier file ") + (whole ? QStringLiteral("whole") : QStringLiteral("CHANGED"))
                        + QStringLiteral(": ") + reason;
                    fine = fine && whole && (!room || reason.contains(QStringLiteral("No space left on device")));
                }
                row(disk.kind + QLatin1Char(' ') + QString::number(disk.freeBytes) + QStringLiteral(" free | ") + result);
            }
            out.close();
            // A normal end: what the libraries do at the program's exit runs.
            std::exit(fine ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A driver that leaks memory on its way out is told by the leak checker at exit; that is
        // not a fault of the end.
        const QByteArray told = Tvl::Testing::fileBytes(childErrors);
        const bool leakOnly = told.contains("ERROR: LeakSanitizer") && !told.contains("ERROR: AddressSanitizer")
            && !told.contains("runtime error");
        const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_TRUE(ended || leakOnly) << format.toStdString() << ": " << told.right(3000).constData();
        QFile out(results);
        out.open(QIODevice::Append);
        out.write((format + QStringLiteral(" | end | ")
                      + (WIFSIGNALED(status) ? QStringLiteral("signal %1").arg(WTERMSIG(status))
                                             : QStringLiteral("exit %1").arg(WEXITSTATUS(status)))
                      + (leakOnly ? QStringLiteral(" (the driver's memory leaks at exit)") : QString())
                      + QLatin1Char('\n'))
                      .toUtf8());
    }
    EXPECT_GT(formats, 20);
    std::cout << Tvl::Testing::fileBytes(results).constData();
}


// Every raster format Export Grid offers, onto a full disk with no page and with one page free.
TEST_F(GdalExportTest, EveryFormatOnAFullDiskKeepsTheEarlierFileAndEndsCleanly)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    addSlope();
    everyFormatOnFullDisks({ { QStringLiteral("tmpfs"), disk.filePath(QString()), 0 },
        { QStringLiteral("tmpfs"), disk.filePath(QString()), Tvl::Testing::DiskPage } });
}

// The same with a few pages free, where the libraries that write their own files (ARG, PCRaster)
// end part-way: 400 x 400 cells (640,000 bytes of values) with 64 KiB and 200 KiB free on tmpfs
// and 128 KiB free on exFAT.
TEST_F(GdalExportTest, EveryFormatOnANearlyFullDiskKeepsTheEarlierFileOrWritesItWhole)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 16 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QDir().mkpath(dir.filePath(QStringLiteral("exfat")));
    Tvl::Testing::ExfatDisk exfat(dir.filePath(QStringLiteral("exfat")), 32 * 1024 * 1024);
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 400; ++j)
            grid.layer(0)->addValue(sounding(1000.5 + i, 2000.5 + j, -5.0 - 0.013 * i - 0.007 * j));
    std::vector<FullDiskCase> cases { { QStringLiteral("tmpfs"), disk.filePath(QString()), 64 * 1024 },
        { QStringLiteral("tmpfs"), disk.filePath(QString()), 200 * 1024 } };
    if (exfat.mounted())
        cases.push_back({ QStringLiteral("exFAT"), exfat.path() + QLatin1Char('/'), 128 * 1024 });
    else
        ADD_FAILURE() << "no exFAT disk can be mounted here (root, exfatprogs and exfat-fuse)";
    everyFormatOnFullDisks(cases);
}

namespace {

QStringList hiddenEntries(const QString &folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

// Kills its process at the first report of the copy to the disk.
class KillWhileWriting : public Tvl::Util::IProgress
{
public:
    void setText(const QString &text) override { m_writing = text.contains(QStringLiteral("Writing to Disk")); }
    bool setProgress(int percent) override
    {
        if (m_writing && percent > 0)
            ::kill(::getpid(), SIGKILL);
        return false;
    }
    bool isCancelled() override { return false; }

private:
    bool m_writing = false;
};

} // namespace

// A re-export leaves what a create at the path leaves: the overviews and statistics that
// gdaladdo and gdalinfo put beside the earlier raster go with it.
TEST_F(GdalExportTest, AReExportDropsTheOverviewsAndStatisticsOfTheEarlierRaster)
{
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            grid.layer(0)->addValue(sounding(1000.5 + i, 2000.5 + j, -5.25));
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QString file = settings.OutputFile;
    tool(QStringLiteral("gdaladdo"), { QStringLiteral("-q"), QStringLiteral("-ro"), file, QStringLiteral("2") });
    tool(QStringLiteral("gdalinfo"), { QStringLiteral("-stats"), file });
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".ovr")));
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".aux.xml")));

    settings.Multiplier = 2.0;
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".ovr")));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".aux.xml")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("grid.tfw"))));
    const QString info = gdalinfo(file);
    EXPECT_FALSE(info.contains(QStringLiteral("Overviews:"))) << info.toStdString();
    tool(QStringLiteral("gdaladdo"), { QStringLiteral("-q"), QStringLiteral("-ro"), file, QStringLiteral("2") });
    EXPECT_EQ(tool(QStringLiteral("gdallocationinfo"),
                  { QStringLiteral("-valonly"), QStringLiteral("-overview"), QStringLiteral("1"), file,
                      QStringLiteral("1"), QStringLiteral("1") })
                  .trimmed(),
        QStringLiteral("-10.5"));
    const QString stats = tool(QStringLiteral("gdalinfo"), { QStringLiteral("-stats"), file });
    EXPECT_TRUE(stats.contains(QStringLiteral("Minimum=-10.500, Maximum=-10.500"))) << stats.toStdString();
    EXPECT_TRUE(hiddenEntries(dir.path()).isEmpty()) << hiddenEntries(dir.path()).join(' ').toStdString();
}

namespace {

// The grid re-export of the tables of filled disks: a GeoTIFF of 300 x 300 cells and its world
// file, with its KML overlay where asked, exported again as 200 x 200 cells 100 m east through the
// grid export dialog's command.
class GridReExport
{
public:
    GridReExport(const GridExportSettings &settings, const QString &reference, bool overlay = false)
        : m_settings(settings)
        , m_reExport(overlay ? QStringLiteral("grid GeoTIFF and KML") : QStringLiteral("grid GeoTIFF"),
              QStringLiteral("g.tif"),
              overlay ? QStringList { QStringLiteral("g.kml"), QStringLiteral("g.tfw"), QStringLiteral("g.tif") }
                      : QStringList { QStringLiteral("g.tfw"), QStringLiteral("g.tif") },
              [this](const QString &folder, bool fresh, QString *error) { return exportInto(folder, fresh, error); })
    {
        if (overlay) {
            m_settings.OutputCRS = Tvl::Math::CRSDef(32631);
            m_settings.ExportKML = true;
        }
        for (int i = 0; i < 300; ++i)
            for (int j = 0; j < 300; ++j)
                m_wide.layer(0)->addValue(sounding(1000.5 + i, 2000.5 + j, -5.0 - 0.013 * i - 0.007 * j));
        for (int i = 0; i < 200; ++i)
            for (int j = 0; j < 200; ++j)
                m_small.layer(0)->addValue(sounding(1100.5 + i, 2000.5 + j, -6.0 - 0.011 * i));
        m_reExport.takeReference(reference);
        EXPECT_TRUE(gdalinfo(reference + QStringLiteral("/g.tif")).contains(QStringLiteral("Size is 200, 200")));
        // The upper left cell's centre.
        EXPECT_TRUE(Tvl::Testing::fileBytes(reference + QStringLiteral("/g.tfw")).contains("1100.5"));
    }

    std::vector<std::string> runOnNearlyFullBtrfs(const QString &folder) { return m_reExport.runOnNearlyFullBtrfs(folder); }
    void runOnFilledDisks(const QString &folder) { m_reExport.runOnFilledDisks(folder); }

private:
    bool exportInto(const QString &folder, bool fresh, QString *error)
    {
        GridExportSettings settings = m_settings;
        settings.OutputFile = folder + QStringLiteral("/g.tif");
        GridExport job(settings, Tvl::Math::OrientedBox2D());
        const bool made = job.run(fresh ? m_small : m_wide, nullptr);
        *error = job.errorText();
        return made;
    }

    GridExportSettings m_settings;
    Grid m_wide;
    Grid m_small;
    Tvl::Testing::InPlaceReExport m_reExport;
};

} // namespace

// The in-place re-export onto a btrfs disk that says 1692 KiB are free, its folder shut and, in an
// ordinary folder, its staging refused: the disk's free count is no promise of room for bytes
// written over (metadata, chunks; a disk made as small ones are has none left), so the set is
// either the earlier one byte for byte or the new one whole, never the earlier raster beside the
// new world file.
TEST_F(GdalExportTest, AnInPlaceReExportOntoANearlyFullBtrfsDiskLeavesOneWholeSet)
{
    GridReExport reExport(settings, dir.filePath(QStringLiteral("reference")));
    const std::vector<std::string> rows = reExport.runOnNearlyFullBtrfs(dir.path());
    if (rows.empty())
        GTEST_SKIP() << "no btrfs disk can be mounted here (root, btrfs-progs)";
    for (const std::string &row : rows)
        std::cout << row << '\n';
}

// The table of grid re-exports with their overlays into the earlier files on each kind of disk
// filled (see InPlaceReExport for the rows a run takes): each leaves one whole set, never a new
// raster beside the earlier overlay.
TEST_F(GdalExportTest, AReExportOntoAFilledDiskLeavesOneWholeSetOnEveryKindOfDisk)
{
    GridReExport reExport(settings, dir.filePath(QStringLiteral("reference")), true);
    reExport.runOnFilledDisks(dir.filePath(QStringLiteral("disks")));
}

// A folder that takes no new entries (mode 555, and for root the immutable flag) takes a
// re-export into the files of the earlier one.
TEST_F(GdalExportTest, AFolderThatTakesNoNewEntriesTakesAReExport)
{
    const QString folder = dir.filePath(QStringLiteral("shut"));
    QDir().mkpath(folder);
    settings.OutputFile = folder + QStringLiteral("/grid.tif");
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Tvl::Testing::ReadOnlyFolder shut(folder);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
    settings.Multiplier = 2.0;
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QStringList cells = xyz(settings.OutputFile);
    ASSERT_EQ(cells.size(), 1);
    EXPECT_TRUE(cells.front().endsWith(QStringLiteral(" -10.5"))) << cells.front().toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);

    settings.OutputFile = folder + QStringLiteral("/other.tif");
    EXPECT_FALSE(exportWith());
    EXPECT_TRUE(exporter->errorText().startsWith(QStringLiteral("Cannot write to the folder")))
        << exporter->errorText().toStdString();
}

// A raster with the overviews and statistics another program made beside it, exported again into
// its folder that takes no new entries (and lets none be removed): the new raster beside the
// earlier overviews would show the earlier heights at small scales, so the export is refused
// before any earlier file is written over, and the refusal names the file and the system's reason.
TEST_F(GdalExportTest, AReExportIntoAShutFolderBesideTheEarlierOverviewsKeepsTheEarlierSetAndSaysWhy)
{
    addSlope();
    const QString folder = dir.filePath(QStringLiteral("shut"));
    QDir().mkpath(folder);
    settings.OutputFile = folder + QStringLiteral("/grid.tif");
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    tool(QStringLiteral("gdaladdo"), { QStringLiteral("-q"), QStringLiteral("-ro"), settings.OutputFile, QStringLiteral("2") });
    tool(QStringLiteral("gdalinfo"), { QStringLiteral("-stats"), settings.OutputFile });
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(files, (QStringList { QStringLiteral("grid.tfw"), QStringLiteral("grid.tif"), QStringLiteral("grid.tif.aux.xml"),
                         QStringLiteral("grid.tif.ovr") }));
    const auto earlier = Tvl::Testing::FilledDisks::bytesOf(folder, files);
    const QDateTime written = QFileInfo(settings.OutputFile).lastModified().addSecs(-60);
    {
        QFile raster(settings.OutputFile);
        ASSERT_TRUE(raster.open(QIODevice::ReadWrite) && raster.setFileTime(written, QFileDevice::FileModificationTime));
    }
    QString said;
    {
        const Tvl::Testing::ReadOnlyFolder shut(folder);
        ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
        settings.Multiplier = 2.0;
        EXPECT_FALSE(exportWith());
        said = exporter->errorText();
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
    EXPECT_TRUE(Tvl::Testing::FilledDisks::changed(folder, earlier).isEmpty())
        << Tvl::Testing::FilledDisks::changed(folder, earlier).join(' ').toStdString();
    // Root meets the immutable flag, an ordinary account the folder's mode.
    EXPECT_TRUE(said.contains(QStringLiteral("grid.tif.")) && said.contains(QStringLiteral("cannot be removed"))
        && (said.contains(QStringLiteral("Operation not permitted")) || said.contains(QStringLiteral("Permission denied"))))
        << said.toStdString();
    // Not even written over its own bytes, as a copy-on-write disk would ask for.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/grid.tif")).lastModified(), written);
}

// A re-export into a folder at its quota (it takes no new entry) while the temporary folder,
// where the export is then staged, is a full disk: the refusal names both, each with its own
// reason, and the earlier files stay.
TEST_F(GdalExportTest, AReExportAtTheQuotaNamesTheFullTemporaryFolder)
{
    Tvl::Testing::FullDisk temporary(dir.filePath(QStringLiteral("tmp")), 1024 * 1024);
    if (!temporary.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
    const QString folder = dir.filePath(QStringLiteral("export"));
    QDir().mkpath(folder);
    for (const char *format : { "GTiff", "AAIGrid" }) {
        SCOPED_TRACE(format);
        settings.Format = QString::fromLatin1(format);
        settings.OutputFile = folder + (settings.Format == QStringLiteral("GTiff") ? "/g.tif" : "/g.asc");
        settings.Multiplier = 1.0;
        ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
        const QStringList files = QDir(folder).entryList(QDir::Files);
        std::vector<QByteArray> earlier;
        for (const QString &name : files)
            earlier.push_back(Tvl::Testing::fileBytes(folder + QLatin1Char('/') + name));
        ASSERT_TRUE(temporary.leaveFree(0));
        {
            const Tvl::Testing::DiskQuota quota(folder, 0);
            settings.Multiplier = 2.0;
            EXPECT_FALSE(exportWith());
        }
        temporary.makeRoom();
        const QString text = exporter->errorText();
        const QRegularExpression expected(QStringLiteral("^Cannot write %1/g\\.\\w+: No space left on device in the "
                                                         "temporary folder %2, where it was staged as %1 takes no "
                                                         "new file \\(Disk quota exceeded\\)$")
                                              .arg(QRegularExpression::escape(folder),
                                                  QRegularExpression::escape(dir.filePath(QStringLiteral("tmp")))));
        EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
        ASSERT_EQ(QDir(folder).entryList(QDir::Files), files);
        for (size_t i = 0; i < earlier.size(); ++i)
            EXPECT_EQ(Tvl::Testing::fileBytes(folder + QLatin1Char('/') + files[int(i)]), earlier[i]) << files[int(i)].toStdString();
    }
    qputenv("TMPDIR", tmpdir);
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
}

// A raster exported twice onto a disk that finds names in any case (a USB stick), under an
// upper-case name: the world file and the statistics GDAL writes beside it are there after both.
TEST_F(GdalExportTest, AGridExportedTwiceOntoAnExfatDiskKeepsItsSideFiles)
{
    Tvl::Testing::ExfatDisk disk(dir.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs and exfat-fuse)";
    settings.OutputFile = disk.path() + QStringLiteral("/GRID.TIF");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
        const QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(files.filter(QRegularExpression(QStringLiteral("^GRID\\.tfw$"), QRegularExpression::CaseInsensitiveOption)).size(), 1)
            << files.join(' ').toStdString();
        EXPECT_EQ(files.filter(QRegularExpression(QStringLiteral("^GRID\\.TIF$"), QRegularExpression::CaseInsensitiveOption)).size(), 1)
            << files.join(' ').toStdString();
        const QStringList cells = xyz(settings.OutputFile);
        ASSERT_EQ(cells.size(), 1);
        EXPECT_TRUE(cells.front().endsWith(QStringLiteral(" -5.25"))) << cells.front().toStdString();
    }
}

// A re-export into a folder that takes no new entries, on a disk without room for the larger
// raster: the earlier one stays, and the whole export is where the message says, also after a
// later export of that name has cleared the staging folders left for long.
TEST_F(GdalExportTest, TheCopyTheUserIsToldToTakeStaysUntilTheUserRemovesIt)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 4 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString folder = disk.filePath(QStringLiteral("shut"));
    QDir().mkpath(folder);
    settings.OutputFile = folder + QStringLiteral("/grid.tif");
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QByteArray earlier = Tvl::Testing::fileBytes(settings.OutputFile);
    const Tvl::Testing::ReadOnlyFolder shut(folder);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
    addSlope();
    ASSERT_TRUE(disk.leaveFree(0));
    EXPECT_FALSE(exportWith());
    disk.makeRoom();
    const QRegularExpressionMatch told
        = QRegularExpression(QStringLiteral("\\(the whole export is in (.+)\\)$")).match(exporter->errorText());
    ASSERT_TRUE(told.hasMatch()) << exporter->errorText().toStdString();
    const QString copy = told.captured(1);
    EXPECT_EQ(Tvl::Testing::fileBytes(settings.OutputFile), earlier);
    EXPECT_TRUE(gdalinfo(copy + QStringLiteral("/grid.tif")).contains(QStringLiteral("Size is 100, 100")));

    // Long after, another export of that name clears what killed exports left.
    const struct timeval old[2] = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
    ASSERT_EQ(::utimes(QFile::encodeName(copy).constData(), old), 0);
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    EXPECT_TRUE(gdalinfo(settings.OutputFile).contains(QStringLiteral("Size is 100, 100")));
    EXPECT_TRUE(gdalinfo(copy + QStringLiteral("/grid.tif")).contains(QStringLiteral("Size is 100, 100")));
    QDir(copy).removeRecursively();
}

// An export killed while it writes leaves its staging folder with a part of the raster; the
// next export of that target clears it. A staging folder still in use is left alone.
TEST_F(GdalExportTest, AKilledExportsStagingFolderIsClearedByTheNextExport)
{
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j)
            grid.layer(0)->addValue(sounding(1000.5 + i, 2000.5 + j, -5.0 - 0.01 * i));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillWhileWriting kill;
        exportWith({}, &kill);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const QStringList left = hiddenEntries(dir.path());
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.grid_tif-[0-9]+$")).match(left.front()).hasMatch())
        << left.front().toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(left.front() + QStringLiteral("/grid.tif"))));
    EXPECT_FALSE(QFile::exists(settings.OutputFile));

    // Another export of this target running in this process.
    const QString running = dir.filePath(QStringLiteral(".grid_tif-2"));
    QDir().mkpath(running);
    QLockFile lock(running + QStringLiteral("/.staging.lock"));
    ASSERT_TRUE(lock.tryLock(0));

    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    EXPECT_TRUE(gdalinfo(settings.OutputFile).contains(QStringLiteral("Size is 200, 200")));
    EXPECT_EQ(hiddenEntries(dir.path()), QStringList { QStringLiteral(".grid_tif-2") });
}

// A raster that memory cannot hold is told as such, not as a fault of the disk. Run in a child
// process: the address sanitizer ends a process whose allocation fails unless told to return null.
TEST_F(GdalExportTest, ARasterTooLargeForMemorySaysSo)
{
    const double side = 1.6e9;
    const QList<Tvl::Math::PolyLine3D> area {
        Tvl::Math::PolyLine3D(Tvl::Math::Rect2D(1000.5, 2000.5 + side - 1.0, 1000.5 + side - 1.0, 2000.5)),
    };
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "allocator_may_return_null=1");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool made = exportWith(area);
            const QString text = exporter->errorText();
            std::fprintf(stderr, "%s\n", text.toUtf8().constData());
            std::_Exit(!made && !QFile::exists(settings.OutputFile)
                        && text.startsWith(QStringLiteral("Not enough memory for a raster of "))
                    ? 0
                    : 1);
        },
        testing::ExitedWithCode(0), "Not enough memory");
    if (sanitizer.isNull())
        qunsetenv("ASAN_OPTIONS");
    else
        qputenv("ASAN_OPTIONS", sanitizer);
}

namespace {

// At its first report from within the copy to the disk (the one before it starts the copy),
// tells that it is there and waits for go.
class MeetWhileWriting : public Tvl::Util::IProgress
{
public:
    std::promise<void> there;
    std::shared_future<void> go;

    void setText(const QString &text) override
    {
        m_writing = text.contains(QStringLiteral("Writing to Disk"));
        m_reports = 0;
    }
    bool setProgress(int) override
    {
        if (m_writing && ++m_reports == 2) {
            there.set_value();
            go.wait_for(std::chrono::seconds(20));
        }
        return false;
    }
    bool isCancelled() override { return false; }

private:
    bool m_writing = false;
    int m_reports = 0;
};

} // namespace

// GDAL's cache size is the process's: two exports whose copies overlap, the first ending
// before the second, leave it as it was before either.
TEST_F(GdalExportTest, OverlappingExportsLeaveTheBlockCacheSizeAsItWas)
{
    const GIntBig before = GDALGetCacheMax64();
    const GIntBig size = std::max<GIntBig>(before, 256 * 1024 * 1024);
    GDALSetCacheMax64(size);
    for (int i = 0; i < 20; ++i)
        grid.layer(0)->addValue(sounding(1000.5 + i, 2000.5, -5.0));
    GridExportSettings second = settings;
    second.OutputFile = dir.filePath(QStringLiteral("second.tif"));

    MeetWhileWriting first;
    MeetWhileWriting other;
    std::promise<void> firstDone;
    first.go = other.there.get_future().share();
    other.go = firstDone.get_future().share();
    Grid otherGrid;
    for (int i = 0; i < 20; ++i)
        otherGrid.layer(0)->addValue(sounding(1000.5 + i, 2000.5, -6.0));
    std::thread thread([&] {
        std::unique_ptr<IGridExporter> exporter = createGridExporter(second.Format);
        ASSERT_EQ(exporter->init(second, nullptr), IGridExporter::InitReady);
        first.there.get_future().wait_for(std::chrono::seconds(20));
        EXPECT_TRUE(exporter->run(otherGrid, {}, QString(), &other)) << exporter->errorText().toStdString();
    });
    EXPECT_TRUE(exportWith({}, &first)) << exporter->errorText().toStdString();
    firstDone.set_value();
    thread.join();
    EXPECT_EQ(GDALGetCacheMax64(), size);
    GDALSetCacheMax64(before);
}

// A staging folder that another export has made and is about to lock is in use; one without a
// lock that has not changed for long was left by an export killed before it could lock it.
TEST_F(GdalExportTest, AStagingFolderNotYetLockedIsLeftAlone)
{
    const QString fresh = dir.filePath(QStringLiteral(".grid_tif-1"));
    const QString old = dir.filePath(QStringLiteral(".grid_tif-3"));
    for (const QString &folder : { fresh, old })
        ASSERT_TRUE(QDir().mkpath(folder));
    const struct timeval hourAgo[2] = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
    ASSERT_EQ(::utimes(QFile::encodeName(old).constData(), hourAgo), 0);

    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    EXPECT_EQ(hiddenEntries(dir.path()), QStringList { QStringLiteral(".grid_tif-1") });
}

// In a folder that takes no new entries the KML overlay of the earlier export takes the new
// one with the raster, so that both tell the same area.
TEST_F(GdalExportTest, AFolderThatTakesNoNewEntriesTakesTheKmlWithTheRaster)
{
    const QString folder = dir.filePath(QStringLiteral("shut"));
    QDir().mkpath(folder);
    settings.OutputFile = folder + QStringLiteral("/grid.tif");
    settings.OutputCRS = Tvl::Math::CRSDef(28992);
    settings.ExportKML = true;
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    const QString kmlPath = folder + QStringLiteral("/grid.kml");
    const auto east = [&] {
        QFile kml(kmlPath);
        const QString text = kml.open(QIODevice::ReadOnly) ? QString::fromUtf8(kml.readAll()) : QString();
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("<east>([-0-9.]+)</east>")).match(text);
        return match.hasMatch() ? match.captured(1).toDouble() : qQNaN();
    };
    const double earlierEast = east();
    ASSERT_FALSE(std::isnan(earlierEast));
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Tvl::Testing::ReadOnlyFolder shut(folder);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";

    // 500 m further east.
    grid.layer(0)->addValue(sounding(1500.3, 2000.7, -5.25));
    ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
    EXPECT_TRUE(gdalinfo(settings.OutputFile).contains(QStringLiteral("Size is 501, 1")));
    EXPECT_GT(east(), earlierEast + 0.004);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
}

namespace {

// The entries an export left in folder, by name (the disk's filler aside).
std::map<QString, QByteArray> entriesIn(const QString &folder)
{
    std::map<QString, QByteArray> entries;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name != QStringLiteral(".filler"))
            entries[name] = Tvl::Testing::fileBytes(folder + QLatin1Char('/') + name);
    }
    return entries;
}

QString namesOf(const std::map<QString, QByteArray> &entries)
{
    QStringList names;
    for (const auto &entry : entries)
        names << entry.first;
    return names.join(QLatin1Char(' '));
}

} // namespace

// Export Grid's output in settings' format, named name, with its KML overlay (EPSG:32631,
// 100 x 100 cells) through the job the programs start, into an empty folder and over an earlier
// export, on a disk with from a few pages less to a few more free than the set takes (the root
// holding the filler, folder the export): the job answers true only with the whole new set
// (files) in the folder; else it names the file the disk refused, and the folder holds the
// earlier set or nothing. The sweep must meet a refused overlay where overlayAlone is set.
void GdalExportTest::gridAndOverlayOnAFillingDisk(const QString &root, const QString &folder, int fromPages, int toPages,
    const QString &name, const QString &files, bool overlayAlone)
{
    settings.ExportKML = true;
    settings.OutputCRS = Tvl::Math::CRSDef(32631);
    Grid earlierGrid;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            earlierGrid.layer(0)->addValue(sounding(1050.5 + i, 2000.5 + j, -7.0 - 0.011 * i));
    const auto exportInto = [&](const QString &into, Grid &source, QString *said) {
        GridExportSettings chosen = settings;
        chosen.OutputFile = into + QLatin1Char('/') + name;
        GridExport job(chosen, Tvl::Math::OrientedBox2D());
        const bool made = job.run(source, nullptr);
        *said = job.errorText();
        return made;
    };
    QString said;
    const QString room = dir.filePath(QStringLiteral("room-") + name);
    ASSERT_TRUE(QDir().mkpath(room));
    ASSERT_TRUE(exportInto(room, earlierGrid, &said)) << said.toStdString();
    const std::map<QString, QByteArray> earlier = entriesIn(room);
    ASSERT_TRUE(exportInto(room, grid, &said)) << said.toStdString();
    const std::map<QString, QByteArray> fresh = entriesIn(room);
    ASSERT_EQ(namesOf(fresh), files);
    bool made = false;
    bool refused = false;
    bool overlayRefused = false;
    for (const bool reExport : { false, true }) {
        for (int pages = fromPages; pages <= toPages; ++pages) {
            SCOPED_TRACE(std::string(reExport ? "re-export, " : "first export, ") + std::to_string(pages) + " pages free");
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            if (reExport) {
                ASSERT_TRUE(exportInto(folder, earlierGrid, &said)) << said.toStdString();
            }
            ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(root, pages * Tvl::Testing::DiskPage));
            const bool answer = exportInto(folder, grid, &said);
            QFile::remove(root + QStringLiteral("/.filler"));
            const std::map<QString, QByteArray> left = entriesIn(folder);
            std::cout << (reExport ? "re-export" : "first export") << " | " << pages << " pages free | "
                      << (answer ? "made" : "refused") << " | " << namesOf(left).toStdString() << " | "
                      << said.toStdString() << '\n';
            if (answer) {
                made = true;
                EXPECT_TRUE(left == fresh) << "told made, but the folder holds " << namesOf(left).toStdString()
                                           << (left == earlier ? " (the earlier set)" : "");
                continue;
            }
            refused = true;
            EXPECT_TRUE(left == (reExport ? earlier : std::map<QString, QByteArray>()))
                << "refused, but the folder holds " << namesOf(left).toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("grid\\.(") + files.split(QLatin1Char(' ')).replaceInStrings(QStringLiteral("grid."), QString()).join(QLatin1Char('|')) + QLatin1Char(')'))))
                << said.toStdString();
            overlayRefused = overlayRefused || said.contains(QStringLiteral("grid.kml"));
        }
    }
    EXPECT_TRUE(made && refused) << "the sweep does not straddle the set's size";
    EXPECT_TRUE(overlayRefused || !overlayAlone) << "no row refused the overlay alone";
}

TEST_F(GdalExportTest, AGridAndItsOverlayOnAFillingTmpfsAreMadeWholeOrTold)
{
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 2 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    addSlope();
    gridAndOverlayOnAFillingDisk(disk.filePath(QString()), disk.filePath(QStringLiteral("out")), 8, 16);
    // The text grid the online grid exports, with its overlay.
    settings.Format = QStringLiteral("TARVELIN - XYZ");
    gridAndOverlayOnAFillingDisk(disk.filePath(QString()), disk.filePath(QStringLiteral("out")), 52, 62,
        QStringLiteral("grid.xyz"), QStringLiteral("grid.kml grid.xyz"), false);
}

TEST_F(GdalExportTest, AGridAndItsOverlayOnAFillingExfatStickAreMadeWholeOrTold)
{
    QDir().mkpath(dir.filePath(QStringLiteral("exfat")));
    Tvl::Testing::ExfatDisk disk(dir.filePath(QStringLiteral("exfat")), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs and exfat-fuse)";
    addSlope();
    gridAndOverlayOnAFillingDisk(disk.path(), disk.path() + QStringLiteral("/out"), 8, 18);
}

// Export Grid's super-overlay in a KMZ, fresh and over an earlier one.
TEST_F(GdalExportTest, ASuperOverlayKmzIsWritten)
{
    addSlope();
    settings.Format = QStringLiteral("KMLSUPEROVERLAY");
    settings.ExportRGB = true;
    settings.OutputCRS = Tvl::Math::CRSDef(32631);
    settings.OutputFile = dir.filePath(QStringLiteral("grid.kmz"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(exportWith()) << exporter->errorText().toStdString();
        const QString members = tool(QStringLiteral("unzip"), { QStringLiteral("-l"), settings.OutputFile });
        EXPECT_TRUE(members.contains(QStringLiteral(" doc.kml\n"))) << members.toStdString();
        EXPECT_TRUE(members.contains(QStringLiteral(" 0/0/0.kml\n"))) << members.toStdString();
        EXPECT_TRUE(tool(QStringLiteral("unzip"), { QStringLiteral("-t"), settings.OutputFile }).contains(QStringLiteral("No errors detected")));
    }
    EXPECT_TRUE(hiddenEntries(dir.path()).isEmpty()) << hiddenEntries(dir.path()).join(' ').toStdString();
}


