#include "geodesy/export/ImageExporter.h"

#include "geodesy/GdalData.h"
#include "util/IProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/InPlaceReExport.h"
#include "testing/ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <iostream>

using Tvl::GDALWrapper::ImageExporter;
using Tvl::Math::CRSDef;
using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;

namespace {

// What gdal-bin's gdalinfo says of the file; empty when it cannot run.
QString gdalinfo(const QString &path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "gdalinfo (gdal-bin) is not installed";
        return QString();
    }
    QProcess process;
    process.start(program, { path });
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

double kmlValue(const QString &kml, const QString &tag)
{
    const QRegularExpression value(QStringLiteral("<%1>([-0-9.]+)</%1>").arg(tag));
    const QRegularExpressionMatch match = value.match(kml);
    return match.hasMatch() ? match.captured(1).toDouble() : qQNaN();
}

class Progress : public Tvl::Util::IProgress
{
public:
    explicit Progress(int cancelAt = -1)
        : m_cancelAt(cancelAt)
    { }
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        return int(percents.size()) == m_cancelAt;
    }
    bool isCancelled() override { return false; }
    std::vector<int> percents;

private:
    int m_cancelAt;
};

class ImageExporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
        ASSERT_TRUE(dir.isValid());
        image = QImage(1000, 500, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(10, 20, 30, 255));
        image.setPixelColor(0, 0, QColor(200, 100, 50, 255));
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The picture alone (no world file, no overlay) at file, of the box; false with the reason.
    bool exportImageOnly(const QImage &picture, const QString &file, QString *error, const QString &driver = QString()) const
    {
        ImageExporter exporter(&picture, box, CRSDef(28992));
        exporter.driverName = driver;
        exporter.writeWorldFileEnabled = false;
        exporter.writeKmlEnabled = false;
        const bool made = exporter.exportTo(file, nullptr);
        *error = exporter.errorText();
        return made;
    }

    QTemporaryDir dir;
    QImage image;
    // 100 x 50 m, north-west corner (1000, 2050)
    OrientedBox2D box { Point3D(1050.0, 2025.0), 100.0, 50.0, 0.0 };
};

} // namespace

TEST_F(ImageExporterTest, GeoTiffOfANorthUpBox)
{
    ImageExporter exporter(&image, box, CRSDef(28992));
    Progress progress;
    ASSERT_TRUE(exporter.exportTo(path("view.tif"), &progress));
    EXPECT_EQ(exporter.usedDriverName(), QStringLiteral("GTiff"));
    EXPECT_EQ(exporter.usedCreationOptions(), QStringList { QStringLiteral("BIGTIFF=IF_SAFER") });

    const QString info = gdalinfo(path("view.tif"));
    EXPECT_TRUE(info.contains(QStringLiteral("Size is 1000, 500"))) << info.toStdString();
    EXPECT_TRUE(
        info.contains(QStringLiteral("Origin = (1000.000000000000000,2050.000000000000000)")))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QStringLiteral("Pixel Size = (0.100000000000000,-0.100000000000000)")));
    // 3780 dots per metre are 96.012 dots per inch.
    EXPECT_TRUE(info.contains(QStringLiteral("TIFFTAG_XRESOLUTION=96"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("TIFFTAG_YRESOLUTION=96")));
    EXPECT_TRUE(info.contains(QStringLiteral("Amersfoort / RD New")));
    EXPECT_TRUE(info.contains(QStringLiteral("ColorInterp=Red")));
    EXPECT_TRUE(info.contains(QStringLiteral("ColorInterp=Alpha")));

    // Progress after each row, from 0 to 499 * 100 / 500, never 100.
    ASSERT_EQ(progress.percents.size(), 500u);
    EXPECT_EQ(progress.percents.front(), 0);
    EXPECT_EQ(progress.percents.back(), 99);

    // World file: the centre of the upper-left pixel.
    const QStringList world
        = readText(path("view.tfw")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(world.size(), 6);
    EXPECT_DOUBLE_EQ(world[0].toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(world[3].toDouble(), -0.1);
    EXPECT_DOUBLE_EQ(world[4].toDouble(), 1000.05);
    EXPECT_DOUBLE_EQ(world[5].toDouble(), 2049.95);
    EXPECT_TRUE(QFile::exists(path("view.kml")));
}

TEST_F(ImageExporterTest, PixelBytesGoToTheirBands)
{
    ImageExporter exporter(&image, box, CRSDef());
    ASSERT_TRUE(exporter.exportTo(path("px.tif"), nullptr));
    QProcess process;
    process.start(QStringLiteral("gdallocationinfo"),
        { QStringLiteral("-valonly"), path("px.tif"), QStringLiteral("0"), QStringLiteral("0") });
    process.waitForFinished(30000);
    EXPECT_EQ(QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
        (QStringList { "200", "100", "50", "255" }));
}

TEST_F(ImageExporterTest, HeadingNinetyPointsUpEast)
{
    box.setHeading(90.0);
    ImageExporter exporter(&image, box, CRSDef());
    ASSERT_TRUE(exporter.exportTo(path("east.tif"), nullptr));
    const QString info = gdalinfo(path("east.tif"));
    // Geotransform (x0, 0, -ph, y0, -pw, 0): the image's up is east, its top-left is north-east.
    const QRegularExpression gt(
        QStringLiteral("GeoTransform =\\s+([-0-9.e+]+), ([-0-9.e+]+),\\s+"
                       "([-0-9.e+]+)\\s+([-0-9.e+]+), ([-0-9.e+]+),\\s+([-0-9.e+]+)"));
    const QRegularExpressionMatch m = gt.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 1075.0, 1e-9);
    EXPECT_NEAR(m.captured(2).toDouble(), 0.0, 1e-12);
    EXPECT_NEAR(m.captured(3).toDouble(), -0.1, 1e-12);
    EXPECT_NEAR(m.captured(4).toDouble(), 2075.0, 1e-9);
    EXPECT_NEAR(m.captured(5).toDouble(), -0.1, 1e-12);
    EXPECT_NEAR(m.captured(6).toDouble(), 0.0, 1e-12);
}

TEST_F(ImageExporterTest, DriverAndOptionRules)
{
    {
        ImageExporter exporter(&image, box, CRSDef());
        exporter.creationOptions.insert(QStringLiteral("BIGTIFF"), QStringLiteral("YES"));
        exporter.creationOptions.insert(QStringLiteral("COMPRESS"), QStringLiteral("LZW"));
        ASSERT_TRUE(exporter.exportTo(path("opt.tif"), nullptr));
        // the fixed rule comes last
        EXPECT_EQ(
            exporter.usedCreationOptions(), (QStringList { "BIGTIFF=IF_SAFER", "COMPRESS=LZW" }));
        EXPECT_TRUE(gdalinfo(path("opt.tif")).contains(QStringLiteral("COMPRESSION=LZW")));
        // no projection, no KML
        EXPECT_TRUE(QFile::exists(path("opt.tfw")));
        EXPECT_FALSE(QFile::exists(path("opt.kml")));
    }
    {
        ImageExporter exporter(&image, box, CRSDef());
        exporter.driverName = QStringLiteral("PNG");
        EXPECT_TRUE(exporter.exportTo(path("p.png"), nullptr));
        EXPECT_TRUE(exporter.usedCreationOptions().isEmpty());
        EXPECT_TRUE(gdalinfo(path("p.png")).contains(QStringLiteral("Driver: PNG")));
    }
    {
        ImageExporter exporter(&image, box, CRSDef());
        exporter.driverName = QStringLiteral("NoSuchDriver");
        Progress progress;
        EXPECT_FALSE(exporter.exportTo(path("x.tif"), &progress));
        EXPECT_TRUE(progress.percents.empty());
        EXPECT_FALSE(QFile::exists(path("x.tif")));
    }
}

TEST_F(ImageExporterTest, CancelKeepsTheFileAndWritesNoSideFiles)
{
    ImageExporter exporter(&image, box, CRSDef(28992));
    Progress progress(3);
    EXPECT_FALSE(exporter.exportTo(path("c.tif"), &progress));
    EXPECT_TRUE(gdalinfo(path("c.tif")).contains(QStringLiteral("Size is 1000, 500")));
    EXPECT_FALSE(QFile::exists(path("c.tfw")));
    EXPECT_FALSE(QFile::exists(path("c.kml")));
}

TEST_F(ImageExporterTest, KmlOverlayOfAUtmBox)
{
    const OrientedBox2D utm(Point3D(500000.0, 5760000.0), 1000.0, 500.0, 0.0);
    ImageExporter exporter(&image, utm, CRSDef(32631));
    ASSERT_TRUE(exporter.exportTo(path("u.tif"), nullptr));
    const QString kml = readText(path("u.kml"));
    // Edge midpoints by cs2cs EPSG:32631 -> EPSG:4326; convergence at the east midpoint
    // by GeoConvert -c: 0.00574 degrees.
    EXPECT_NEAR(kmlValue(kml, "north"), 51.992913209, 1e-8) << kml.toStdString();
    EXPECT_NEAR(kmlValue(kml, "south"), 51.988417723, 1e-8);
    EXPECT_NEAR(kmlValue(kml, "east"), 3.007281749, 1e-8);
    EXPECT_NEAR(kmlValue(kml, "west"), 2.992718251, 1e-8);
    EXPECT_NEAR(kmlValue(kml, "rotation"), -0.00574, 1e-5);

    // an image that is itself a KML file gets no overlay beside it
    ImageExporter kmlImage(&image, utm, CRSDef(32631));
    EXPECT_FALSE(kmlImage.writeKml(path("self.kml")));
    EXPECT_FALSE(QFile::exists(path("self.kml")));
}

TEST_F(ImageExporterTest, LocalProjectionGetsPlaceholderText)
{
    ImageExporter exporter(&image, box, CRSDef(CRSDef::KindLocal, L"local"));
    EXPECT_TRUE(exporter.exportTo(path("l.tif"), nullptr));
    EXPECT_TRUE(QFile::exists(path("l.tif")));
}

// A super-overlay is a KML file and folders of tiles; an export over an earlier one writes into
// its folders.
TEST_F(ImageExporterTest, ASuperOverlayCanBeExportedOverAnEarlierOne)
{
    const QString kml = path("overlay.kml");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ImageExporter exporter(&image, box, CRSDef(28992));
        ASSERT_TRUE(exporter.exportTo(kml, nullptr)) << exporter.errorText().toStdString();
        EXPECT_TRUE(readText(kml).contains(QStringLiteral("<NetworkLink>")));
        EXPECT_TRUE(QFileInfo(path("0")).isDir());
    }
}

// A super-overlay packed in a KMZ, fresh and over an earlier one: the archive holds the
// overlay's document and its first tile, whole.
TEST_F(ImageExporterTest, ASuperOverlayKmzIsWritten)
{
    const QString kmz = path("chart.kmz");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ImageExporter exporter(&image, box, CRSDef(28992));
        exporter.driverName = QStringLiteral("KMLSUPEROVERLAY");
        ASSERT_TRUE(exporter.exportTo(kmz, nullptr)) << exporter.errorText().toStdString();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-tq"), kmz });
        unzip.waitForFinished(30000);
        EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().constData();
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-l"), kmz });
        unzip.waitForFinished(30000);
        const QString members = QString::fromUtf8(unzip.readAllStandardOutput());
        EXPECT_TRUE(members.contains(QStringLiteral(" doc.kml\n"))) << members.toStdString();
        EXPECT_TRUE(members.contains(QStringLiteral(" 0/0/0.kml\n"))) << members.toStdString();
    }
    // No staging folder is left.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .filter(QRegularExpression(QStringLiteral("^\\.")))
                    .isEmpty());
}

// On a full disk the image and its side files of an earlier export stay as they were and the
// reason is told; an export reported made reads back whole, side files included.
TEST_F(ImageExporterTest, AnExportOnAFullDiskKeepsTheEarlierFilesAndTellsWhy)
{
    Tvl::Testing::FullDisk disk(path("disk"), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    for (const char *name : { "view.tif", "view.png" }) {
        SCOPED_TRACE(name);
        const QString file = disk.filePath(QString::fromLatin1(name));
        const QString world = disk.filePath(QStringLiteral("view.tfw"));
        const QString kml = disk.filePath(QStringLiteral("view.kml"));
        for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(freeBytes);
            for (const QString &old : { file, world, kml })
                Tvl::Testing::putFileBytes(old, "earlier " + QFileInfo(old).suffix().toLatin1());
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            ImageExporter exporter(&image, box, CRSDef(28992));
            const bool made = exporter.exportTo(file, nullptr);
            disk.makeRoom();
            EXPECT_FALSE(made);
            EXPECT_FALSE(exporter.errorText().isEmpty());
            // Each file is the earlier one or, for the image before a side file failed, whole.
            const QByteArray image = Tvl::Testing::fileBytes(file);
            if (image != "earlier " + QFileInfo(file).suffix().toLatin1()) {
                EXPECT_TRUE(gdalinfo(file).contains(QStringLiteral("Size is 1000, 500")));
            }
            for (const QString &side : { world, kml }) {
                const QByteArray bytes = Tvl::Testing::fileBytes(side);
                EXPECT_TRUE(bytes == "earlier " + QFileInfo(side).suffix().toLatin1()
                    || bytes.endsWith(side == world ? "\r\n" : "</kml>\n"))
                    << side.toStdString() << ": " << bytes.toStdString();
            }
            for (const QString &entry : QDir(disk.filePath(QString()))
                                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                EXPECT_TRUE(!entry.startsWith(QLatin1Char('.')) || entry == QStringLiteral(".filler"))
                    << entry.toStdString();
        }
        ImageExporter exporter(&image, box, CRSDef(28992));
        ASSERT_TRUE(exporter.exportTo(file, nullptr)) << exporter.errorText().toStdString();
        EXPECT_TRUE(gdalinfo(file).contains(QStringLiteral("Size is 1000, 500")));
        EXPECT_EQ(readText(world).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 6);
    }
}

// Every image format the exports offer, onto a full disk with no page and with one page free,
// over an earlier image: the export is refused with the disk's reason, the earlier image is
// whole, and with room the image is made.
TEST_F(ImageExporterTest, EveryFormatOnAFullDiskKeepsTheEarlierImageAndTellsTheDisksReason)
{
    Tvl::Testing::FullDisk disk(path("disk"), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // Noise, so that no format packs the image into a page.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7919 + y * 104729) % 251, (x * 31 + y * 17) % 253, (x ^ y) % 255, 255));
    // GIF is left out: its driver takes one band, and the image has four whatever the disk.
    for (const char *name : { "view.tif", "view.jpg", "view.png", "view.kml" }) {
        SCOPED_TRACE(name);
        const QString file = disk.filePath(QString::fromLatin1(name));
        for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(freeBytes);
            QDir(disk.filePath(QString())).removeRecursively();
            Tvl::Testing::putFileBytes(file, "earlier image");
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            ImageExporter exporter(&image, box, CRSDef(28992));
            exporter.writeWorldFileEnabled = false;
            exporter.writeKmlEnabled = false;
            const bool made = exporter.exportTo(file, nullptr);
            disk.makeRoom();
            std::cout << "full disk | " << name << " | " << freeBytes << " bytes free | " << made << " | "
                      << exporter.errorText().toStdString() << '\n';
            EXPECT_FALSE(made);
            EXPECT_TRUE(exporter.errorText().contains(QStringLiteral("No space left on device")))
                << exporter.errorText().toStdString();
            EXPECT_EQ(Tvl::Testing::fileBytes(file), "earlier image");
        }
        ImageExporter exporter(&image, box, CRSDef(28992));
        ASSERT_TRUE(exporter.exportTo(file, nullptr)) << exporter.errorText().toStdString();
        if (QFileInfo(file).suffix() == QLatin1String("kml"))
            EXPECT_TRUE(readText(file).contains(QStringLiteral("<NetworkLink>")));
        else
            EXPECT_TRUE(gdalinfo(file).contains(QStringLiteral("Size is 1000, 500"))) << name;
    }
}

namespace {

// A gdal-bin program's exit code and output.
std::pair<int, QString> runTool(const char *name, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) {
        ADD_FAILURE() << name << " (gdal-bin) is not installed";
        return { -1, QString() };
    }
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()) };
}

QStringList hiddenEntries(const QString &folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

} // namespace

// A re-export leaves what a create at the path leaves: the overviews and statistics that
// gdaladdo and gdalinfo put beside the earlier file go with it, files of other names stay.
// Every format of the image export over an earlier file on a disk with a few pages free (64 KiB
// and 200 KiB on tmpfs, 128 KiB on exFAT): refused with the disk's reason and the earlier file
// whole, or the image there whole.
TEST_F(ImageExporterTest, EveryFormatOnANearlyFullDiskKeepsTheEarlierImageOrWritesItWhole)
{
    Tvl::Testing::FullDisk disk(path("disk"), 16 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QDir().mkpath(path("exfat"));
    Tvl::Testing::ExfatDisk exfat(path("exfat"), 32 * 1024 * 1024);
    struct Disk
    {
        const char *kind;
        QString folder;
        qint64 freeBytes;
    };
    std::vector<Disk> disks { { "tmpfs", disk.filePath(QString()), 64 * 1024 }, { "tmpfs", disk.filePath(QString()), 200 * 1024 } };
    if (exfat.mounted())
        disks.push_back({ "exFAT", exfat.path() + QLatin1Char('/'), 128 * 1024 });
    else
        ADD_FAILURE() << "no exFAT disk can be mounted here (root, exfatprogs and exfat-fuse)";
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7919 + y * 104729) % 251, (x * 31 + y * 17) % 253, (x ^ y) % 255, 255));
    for (const Disk &d : disks) {
        for (const char *name : { "view.tif", "view.jpg", "view.png", "view.kml", "view.kmz" }) {
            SCOPED_TRACE(std::string(d.kind) + " " + std::to_string(d.freeBytes) + " " + name);
            QDir(d.folder).removeRecursively();
            const QString file = d.folder + QString::fromLatin1(name);
            Tvl::Testing::putFileBytes(file, "earlier image");
            ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(d.folder, d.freeBytes));
            ImageExporter exporter(&image, box, CRSDef(28992));
            if (QFileInfo(file).suffix() == QLatin1String("kmz"))
                exporter.driverName = QStringLiteral("KMLSUPEROVERLAY");
            const bool made = exporter.exportTo(file, nullptr);
            QFile::remove(d.folder + QStringLiteral(".filler"));
            std::cout << "nearly full disk | " << d.kind << ' ' << d.freeBytes << " bytes free | " << name << " | "
                      << (made ? "made" : "refused") << " | " << exporter.errorText().toStdString() << '\n';
            if (made) {
                if (QFileInfo(file).suffix() == QLatin1String("kml")) {
                    EXPECT_TRUE(readText(file).contains(QStringLiteral("<NetworkLink>")));
                } else if (QFileInfo(file).suffix() != QLatin1String("kmz")) {
                    EXPECT_TRUE(gdalinfo(file).contains(QStringLiteral("Size is 1000, 500")));
                }
            } else {
                EXPECT_TRUE(exporter.errorText().contains(QStringLiteral("No space left on device")))
                    << exporter.errorText().toStdString();
                EXPECT_EQ(Tvl::Testing::fileBytes(file), "earlier image");
            }
        }
    }
}

TEST_F(ImageExporterTest, AReExportDropsTheOverviewsAndStatisticsOfTheEarlierFile)
{
    const QString file = path("view.tif");
    QImage blue = image;
    blue.fill(QColor(0, 0, 255, 255));
    ImageExporter first(&blue, box, CRSDef(28992));
    ASSERT_TRUE(first.exportTo(file, nullptr)) << first.errorText().toStdString();
    ASSERT_EQ(runTool("gdaladdo", { QStringLiteral("-q"), QStringLiteral("-ro"), file, QStringLiteral("2") }).first, 0);
    ASSERT_EQ(runTool("gdalinfo", { QStringLiteral("-stats"), file }).first, 0);
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".ovr")));
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".aux.xml")));
    for (const char *other : { "view.notes.txt", "other.tif.ovr" })
        Tvl::Testing::putFileBytes(path(other), "the user's");

    QImage red = image;
    red.fill(QColor(255, 0, 0, 255));
    ImageExporter second(&red, box, CRSDef(28992));
    ASSERT_TRUE(second.exportTo(file, nullptr)) << second.errorText().toStdString();
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".ovr")));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".aux.xml")));
    const QString info = gdalinfo(file);
    EXPECT_FALSE(info.contains(QStringLiteral("Overviews:"))) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("STATISTICS_"))) << info.toStdString();
    // Overviews and statistics made now are those of the red picture.
    ASSERT_EQ(runTool("gdaladdo", { QStringLiteral("-q"), QStringLiteral("-ro"), file, QStringLiteral("2") }).first, 0);
    const QString overview = runTool("gdallocationinfo",
        { QStringLiteral("-valonly"), QStringLiteral("-overview"), QStringLiteral("1"), file,
            QStringLiteral("10"), QStringLiteral("10") })
                                 .second;
    EXPECT_EQ(overview.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("255"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("255") }));
    const QString stats = runTool("gdalinfo", { QStringLiteral("-stats"), file }).second;
    EXPECT_TRUE(stats.contains(QStringLiteral("Minimum=255.000, Maximum=255.000"))) << stats.toStdString();
    for (const char *other : { "view.notes.txt", "other.tif.ovr" })
        EXPECT_EQ(Tvl::Testing::fileBytes(path(other)), QByteArray("the user's"));
    EXPECT_TRUE(hiddenEntries(dir.path()).isEmpty()) << hiddenEntries(dir.path()).join(' ').toStdString();
}

// A folder that takes no new entries (its mode 555, and for root the immutable flag) still
// takes a re-export into its files; a new file there is refused with the reason.
TEST_F(ImageExporterTest, AFolderThatTakesNoNewEntriesTakesAReExport)
{
    const QString folder = path("shut");
    const QString file = folder + QStringLiteral("/view.tif");
    QDir().mkpath(folder);
    QString error;
    ASSERT_TRUE(exportImageOnly(image, file, &error)) << error.toStdString();
    const Tvl::Testing::ReadOnlyFolder shut(folder);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
    QImage red = image;
    red.fill(QColor(255, 0, 0, 255));
    ASSERT_TRUE(exportImageOnly(red, file, &error)) << error.toStdString();
    const QString pixel = runTool("gdallocationinfo", { QStringLiteral("-valonly"), file, QStringLiteral("0"), QStringLiteral("0") }).second;
    EXPECT_EQ(pixel.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("255"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("255") }));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { QStringLiteral("view.tif") });

    ImageExporter fresh(&red, box, CRSDef(28992));
    EXPECT_FALSE(fresh.exportTo(folder + QStringLiteral("/new.tif"), nullptr));
    EXPECT_TRUE(fresh.errorText().startsWith(QStringLiteral("Cannot write to the folder"))) << fresh.errorText().toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/new.tif")));
}

// An image named as the folder in which a copy into the earlier files keeps them
// (".staging.earlier"): exported, and exported again into a folder that takes no new entries, it
// is the image each time, as any other name is.
TEST_F(ImageExporterTest, AnImageNamedAsTheStagingsOwnFilesIsExportedAndReExported)
{
    for (const char *name : { ".staging.earlier" }) {
        SCOPED_TRACE(name);
        const QString folder = path("named") + QLatin1Char('/') + QLatin1String(name).mid(1);
        const QString file = folder + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(folder);
        QString error;
        ASSERT_TRUE(exportImageOnly(image, file, &error, QStringLiteral("GTiff"))) << error.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { QLatin1String(name) });
        const Tvl::Testing::ReadOnlyFolder shut(folder);
        ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
        QImage red = image;
        red.fill(QColor(255, 0, 0, 255));
        ASSERT_TRUE(exportImageOnly(red, file, &error, QStringLiteral("GTiff"))) << error.toStdString();
        const QString pixel = runTool("gdallocationinfo", { QStringLiteral("-valonly"), file, QStringLiteral("0"), QStringLiteral("0") }).second;
        EXPECT_EQ(pixel.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList { QStringLiteral("255"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("255") }));
    }
}

// In a folder that takes no new entries the world file and the KML of the earlier export take
// the new ones with the image, so that all three tell the same place.
TEST_F(ImageExporterTest, AFolderThatTakesNoNewEntriesTakesTheWorldFileAndKmlWithTheImage)
{
    const QString folder = path("shut");
    const QString file = folder + QStringLiteral("/view.tif");
    QDir().mkpath(folder);
    {
        ImageExporter first(&image, box, CRSDef(28992));
        ASSERT_TRUE(first.exportTo(file, nullptr)) << first.errorText().toStdString();
    }
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(files, (QStringList { QStringLiteral("view.kml"), QStringLiteral("view.tfw"), QStringLiteral("view.tif") }));
    const QString earlierKml = readText(folder + QStringLiteral("/view.kml"));
    const Tvl::Testing::ReadOnlyFolder shut(folder);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";

    // 500 m further east: upper-left pixel centre (1500.05, 2049.95).
    const OrientedBox2D moved { Point3D(1550.0, 2025.0), 100.0, 50.0, 0.0 };
    ImageExporter second(&image, moved, CRSDef(28992));
    ASSERT_TRUE(second.exportTo(file, nullptr)) << second.errorText().toStdString();
    EXPECT_TRUE(gdalinfo(file).contains(QStringLiteral("Origin = (1500.000000000000000,2050.000000000000000)")));
    const QStringList world
        = readText(folder + QStringLiteral("/view.tfw")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(world.size(), 6);
    EXPECT_DOUBLE_EQ(world[4].toDouble(), 1500.05);
    EXPECT_DOUBLE_EQ(world[5].toDouble(), 2049.95);
    const QString kml = readText(folder + QStringLiteral("/view.kml"));
    EXPECT_GT(kmlValue(kml, QStringLiteral("east")), kmlValue(earlierKml, QStringLiteral("east")));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
}

// A view exported as a GeoTIFF with its world file and overlay, then again 500 m further east
// onto each kind of disk, filled, its folder shut or the image's staging taken (see
// InPlaceReExport for the rows a run takes): the image, the world file and the overlay are all the
// earlier export's, the export refused, or all the new one's.
TEST_F(ImageExporterTest, AReExportOntoAFilledDiskLeavesOneWholeSetOnEveryKindOfDisk)
{
    image = QImage(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(10, 20, 30, 255));
    const OrientedBox2D moved { Point3D(1550.0, 2025.0), 100.0, 50.0, 0.0 };
    Tvl::Testing::InPlaceReExport reExport(QStringLiteral("view image"), QStringLiteral("view.tif"),
        { QStringLiteral("view.kml"), QStringLiteral("view.tfw"), QStringLiteral("view.tif") },
        [&](const QString &folder, bool fresh, QString *error) {
            ImageExporter exporter(&image, fresh ? moved : box, CRSDef(28992));
            const bool made = exporter.exportTo(folder + QStringLiteral("/view.tif"), nullptr);
            *error = exporter.errorText();
            return made;
        });
    reExport.takeReference(path("reference"));
    EXPECT_TRUE(gdalinfo(path("reference/view.tif")).contains(QStringLiteral("Origin = (1500.000000000000000,2050.000000000000000)")));
    reExport.runOnFilledDisks(path("disks"));
}

// A folder and a name with spaces and letters beyond ASCII: the export, its re-export and the
// side files land there, and no staging folder is left.
TEST_F(ImageExporterTest, AReExportUnderANameBeyondAscii)
{
    const QString folder = dir.filePath(QStringLiteral("M\u00e5l \u00fc \u6e2f"));
    const QString file = folder + QStringLiteral("/view \u00fc.tif");
    QDir().mkpath(folder);
    for (int pass = 0; pass < 2; ++pass) {
        ImageExporter exporter(&image, box, CRSDef(28992));
        ASSERT_TRUE(exporter.exportTo(file, nullptr)) << exporter.errorText().toStdString();
    }
    EXPECT_TRUE(gdalinfo(file).contains(QStringLiteral("Size is 1000, 500")));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral("view \u00fc.kml"), QStringLiteral("view \u00fc.tfw"), QStringLiteral("view \u00fc.tif") }));
}
