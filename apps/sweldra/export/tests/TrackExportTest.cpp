#include "export/TrackExport.h"
#include "export/TrackExportOptions.h"
#include "export/TrackExportReducerByDistance.h"

#include "CancelAfter.h"
#include "ProjectFixture.h"

#include "geodesy/GdalDrivers.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/InPlaceReExport.h"
#include "testing/OgrInfo.h"
#include "testing/ReadOnlyFolder.h"
#include "util/ProgressDummy.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include <iostream>
#include <map>

using ProjectFixtures::ProjectFixture;

namespace {

Tvl::Math::PolyLine3D alongX(std::initializer_list<double> xs)
{
    Tvl::Math::PolyLine3D line;
    for (double x : xs)
        line.addPoint(Tvl::Math::Point3D(x, 0.0, 0.0));
    return line;
}

std::vector<double> xsOf(const Tvl::Math::PolyLine3D &line)
{
    std::vector<double> xs;
    for (const auto &p : line.points())
        xs.push_back(p.x);
    return xs;
}

QString run(const QString &program, const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(program, args);
    process.waitForStarted(30000);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The line strings ogrinfo lists, each as its x y pairs.
std::vector<std::vector<std::pair<double, double>>> lineStrings(const QString &ogrinfo)
{
    std::vector<std::vector<std::pair<double, double>>> lines;
    const QRegularExpression re(QStringLiteral("LINESTRING(?: Z)? \\(([^)]*)\\)"));
    for (auto it = re.globalMatch(ogrinfo); it.hasNext();) {
        std::vector<std::pair<double, double>> line;
        for (const QString &vertex : it.next().captured(1).split(QLatin1Char(','))) {
            const QStringList v = vertex.trimmed().split(QLatin1Char(' '));
            line.emplace_back(v[0].toDouble(), v[1].toDouble());
        }
        lines.push_back(line);
    }
    return lines;
}


} // namespace

TEST(TrackExportOptions, StoredKeysAndDefaults)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    TrackExportOptions options;
    options.minDistance = 1.0;
    EXPECT_FALSE(options.load(settings));
    EXPECT_EQ(options.minDistance, 5.0);
    EXPECT_EQ(options.format, "DXF");
    EXPECT_EQ(options.outputFileName, "TrackExport.dxf");
    EXPECT_TRUE(options.exportAcceptedOnly);

    options.format = QStringLiteral("KML");
    options.disabledSystems = { { 9, L"SBES" }, { 2, L"EM2040" } };
    options.save(settings);
    settings.sync();
    EXPECT_EQ(settings.value("TrackExportOptions/DisabledSystemCount").toInt(), 2);
    EXPECT_EQ(settings.value("TrackExportOptions/DisabledSystemID1").toInt(), 2);
    EXPECT_EQ(settings.value("TrackExportOptions/DisabledSystemName2").toString(), "SBES");
    TrackExportOptions read;
    ASSERT_TRUE(read.load(settings));
    EXPECT_EQ(read.format, "KML");
    EXPECT_EQ(read.disabledSystems, options.disabledSystems);
}

TEST(TrackExportReduction, ByDistanceAndSmoothed)
{
    EXPECT_EQ(xsOf(TrackExportReducerByDistance::reduced(alongX({ 0, 3, 6, 8, 12, 13 }), 5.0, false)),
        (std::vector<double> { 0, 6, 12, 13 }));
    // k = 11 / 5 = 2 blocks of 12 / 2 + 1 = 7: means 3 and 9, with the first and last around.
    EXPECT_EQ(xsOf(TrackExportReducerByDistance::reduced(
                  alongX({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }), 5.0, true)),
        (std::vector<double> { 0, 3, 9, 11 }));
    // Shorter than the distance: unchanged, the ends repeated.
    EXPECT_EQ(xsOf(TrackExportReducerByDistance::reduced(alongX({ 0, 1, 2 }), 5.0, true)),
        (std::vector<double> { 0, 0, 1, 2, 2 }));
    EXPECT_TRUE(TrackExportReducerByDistance::reduced(alongX({}), 5.0, true).isEmpty());
}

TEST(TrackExportNames, PerFileAndSingleFile)
{
    ProjectManagement project;
    TrackExportOptions options;
    options.format = QStringLiteral("ESRI Shapefile");
    options.outputFileMode = 2;
    options.outputFolder = QStringLiteral("/out/");
    TrackExport perFile(options, project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(perFile.outputPathFor(QStringLiteral("Line001.tvlres")), "/out/Line001.SHP");
    options.outputFileMode = 1;
    options.outputFileName = QStringLiteral("Tracks");
    options.format = QStringLiteral("KML");
    TrackExport single(options, project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(single.outputPathFor(QStringLiteral("Line001.tvlres")), "/out/Tracks.KML");
}

// Pings lie at x0 + p + 0.5, y 1 in the fixture's files.
class TrackExportRun : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        out = m_dir.filePath(QStringLiteral("Export"));
        ASSERT_TRUE(QDir().mkpath(out));
    }

    // A file whose pings all have every beam rejected.
    QString makeRejectedFile(const QString &name, double x0)
    {
        std::vector<Tvl::Data::PingResult> list;
        for (int p = 0; p < 5; ++p) {
            auto ping = WriterFixtures::makePing(1.7e9 + p, x0 + p + 0.5, 1.0, { { { x0 + p + 0.5, 0.5 }, -4.0 } });
            ping.beams[0].flags |= 0x01;
            list.push_back(ping);
        }
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, list));
        return path;
    }

    TrackExportOptions options(const QString &format, int mode) const
    {
        TrackExportOptions o;
        o.format = format;
        o.outputFileMode = mode;
        o.outputFileName = QStringLiteral("TrackExport.") + format.toLower();
        o.outputFolder = out;
        return o;
    }

    QString out;
};

TEST_F(TrackExportRun, OneDxfWithALinePerPointFileAsOgrinfoReadsIt)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0), makeFile(QStringLiteral("L2.tvlres"), 20.0),
        makeFile(QStringLiteral("L3.tvlres"), 40.0, 3) });
    TrackExport exporter(options(QStringLiteral("DXF"), 1), project, -1, Tvl::Math::CRSDef());
    EXPECT_TRUE(exporter.existingFilesText().isEmpty());
    Tvl::Util::ProgressDummy progress;
    EXPECT_EQ(exporter.run(&progress), 3);
    EXPECT_TRUE(exporter.errors().isEmpty());
    const QString path = out + QStringLiteral("/TrackExport.dxf");
    EXPECT_EQ(exporter.writtenFiles(), std::set<QString> { path });
    const QString info = run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), path });
    const auto lines = lineStrings(info);
    ASSERT_EQ(lines.size(), 3u) << info.toStdString();
    ASSERT_EQ(lines[0].size(), 10u);
    for (size_t p = 0; p < 10; ++p) {
        EXPECT_DOUBLE_EQ(lines[0][p].first, p + 0.5);
        EXPECT_DOUBLE_EQ(lines[0][p].second, 1.0);
    }
    EXPECT_DOUBLE_EQ(lines[2][0].first, 40.5);
    EXPECT_EQ(lines[2].size(), 3u);
    for (const char *name : { "L1", "L2", "L3" })
        EXPECT_TRUE(info.contains(QStringLiteral("Text (String) = ") + name)) << name;
    EXPECT_EQ(exporter.existingFilesText(), path + "\n\n");
}

TEST_F(TrackExportRun, KmlInWgs84AsCs2csProjectsTheGridValues)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 500000.0, 4) });
    TrackExportOptions o = options(QStringLiteral("KML"), 1);
    o.outputFileName = QStringLiteral("TrackExport.kml");
    TrackExport exporter(o, project, -1, Tvl::Math::CRSDef(32631));
    EXPECT_EQ(exporter.run(nullptr), 1);
    const QString info = run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), out + "/TrackExport.kml" });
    const auto lines = lineStrings(info);
    ASSERT_EQ(lines.size(), 1u) << info.toStdString();
    ASSERT_EQ(lines[0].size(), 4u);
    const QString expected = run(QStringLiteral("cs2cs"),
        { QStringLiteral("-f"), QStringLiteral("%.9f"), QStringLiteral("+init=epsg:32631"), QStringLiteral("+to"),
            QStringLiteral("+proj=longlat"), QStringLiteral("+datum=WGS84") },
        "500000.5 1\n500001.5 1\n500002.5 1\n500003.5 1\n");
    const QStringList rows = expected.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4) << expected.toStdString();
    for (int i = 0; i < 4; ++i) {
        const QStringList v = rows[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        EXPECT_NEAR(lines[0][size_t(i)].first, v[0].toDouble(), 1e-8) << i;
        EXPECT_NEAR(lines[0][size_t(i)].second, v[1].toDouble(), 1e-8) << i;
    }
}

TEST_F(TrackExportRun, PerFileSkipsAFileWithoutAcceptedPings)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0), makeRejectedFile(QStringLiteral("R.tvlres"), 20.0),
        makeFile(QStringLiteral("InterpolatedPoints.SW.tvlres"), 40.0) });
    TrackExport exporter(options(QStringLiteral("DXF"), 2), project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(exporter.fileIds().size(), 2u); // never the interpolated points
    EXPECT_EQ(exporter.run(nullptr), 1);
    EXPECT_TRUE(QFile::exists(out + "/L1.DXF"));
    EXPECT_FALSE(QFile::exists(out + "/R.DXF"));
    EXPECT_FALSE(QFile::exists(out + "/InterpolatedPoints.SW.DXF"));

    TrackExportOptions all = options(QStringLiteral("DXF"), 2);
    all.exportAcceptedOnly = false;
    all.positionReduction = 2; // the track lines the chart view draws, rejected pings or not
    TrackExport visible(all, project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(visible.run(nullptr), 2);
    EXPECT_TRUE(QFile::exists(out + "/R.DXF"));
}

TEST_F(TrackExportRun, CancelInTheSecondFileKeepsTheFirstTrack)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0), makeFile(QStringLiteral("L2.tvlres"), 20.0),
        makeFile(QStringLiteral("L3.tvlres"), 40.0) });
    TrackExport exporter(options(QStringLiteral("DXF"), 1), project, -1, Tvl::Math::CRSDef());
    CancelAfter progress(1 + 10 + 3);
    EXPECT_EQ(exporter.run(&progress), -1);
    const auto lines = lineStrings(run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), out + "/TrackExport.dxf" }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0][0].first, 0.5);
}

// One file per point file, stopped in the second: the track files an earlier export left for
// the second and third, which this run never opened, stay as they were.
TEST_F(TrackExportRun, CancelLeavesTheFilesOfAnEarlierExportItDidNotOpen)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0), makeFile(QStringLiteral("L2.tvlres"), 20.0),
        makeFile(QStringLiteral("L3.tvlres"), 40.0) });
    const QByteArray earlier("an earlier export's track\r\n");
    for (const QString name : { "L2.DXF", "L3.DXF" }) {
        QFile file(out + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(earlier), earlier.size());
    }
    TrackExport exporter(options(QStringLiteral("DXF"), 2), project, -1, Tvl::Math::CRSDef());
    CancelAfter progress(1 + 10 + 3);
    EXPECT_EQ(exporter.run(&progress), -1);
    EXPECT_TRUE(QFile::exists(out + "/L1.DXF"));
    for (const QString name : { "L2.DXF", "L3.DXF" }) {
        QFile file(out + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(file.readAll(), earlier) << name.toStdString();
    }
}

TEST_F(TrackExportRun, AnOutputThatCannotBeCreatedIsAnError)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0) });
    TrackExportOptions o = options(QStringLiteral("DXF"), 1);
    o.outputFolder = m_dir.filePath(QStringLiteral("missing"));
    TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(exporter.run(nullptr), 0);
    ASSERT_EQ(exporter.errors().size(), 1);
    EXPECT_TRUE(exporter.errors()[0].contains("TrackExport.dxf"));
}

// One shapefile per point file on a full disk: the files an earlier export left (the shapes,
// their index and table) stay as they were, each failed file is named with the reason and its
// track is not counted.
TEST_F(TrackExportRun, AFullDiskKeepsTheEarlierShapefilesAndNamesEach)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0), makeFile(QStringLiteral("L2.tvlres"), 20.0) });
    Tvl::Testing::FullDisk disk(m_dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    out = disk.filePath(QStringLiteral(""));
    // The driver names the files in lower case.
    const QStringList earlier { "L1.shp", "L1.shx", "L1.dbf", "L2.shp", "L2.shx", "L2.dbf" };
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        for (const QString &name : earlier)
            Tvl::Testing::putFileBytes(out + name, "earlier " + name.toLatin1());
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        TrackExport exporter(options(QStringLiteral("ESRI Shapefile"), 2), project, -1, Tvl::Math::CRSDef());
        const int count = exporter.run(nullptr);
        disk.makeRoom();
        EXPECT_EQ(count, 0);
        ASSERT_EQ(exporter.errors().size(), 2) << exporter.errors().join('\n').toStdString();
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(exporter.errors()[i].startsWith(
                QStringLiteral("Could not write '%1L%2.SHP': Cannot write ").arg(out).arg(i + 1)))
                << exporter.errors()[i].toStdString();
        EXPECT_TRUE(exporter.writtenFiles().empty());
        for (const QString &name : earlier)
            EXPECT_EQ(Tvl::Testing::fileBytes(out + name), "earlier " + name.toLatin1()) << name.toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            earlier.size());
    }
    TrackExport exporter(options(QStringLiteral("ESRI Shapefile"), 2), project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(exporter.run(nullptr), 2);
    EXPECT_TRUE(exporter.errors().isEmpty());
    const auto lines = lineStrings(run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), out + "L2.shp" }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0][0].first, 20.5);
}

// Every format the track export offers, onto a full disk with no page and with one page free,
// over an earlier file: the export is refused with the disk's reason, the earlier file is whole
// and the program lives on (the DGN driver closes its file and opens it again); with room the
// track is there.
TEST_F(TrackExportRun, EveryFormatOnAFullDiskKeepsTheEarlierFileAndTellsTheDisksReason)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0, 2000) });
    Tvl::Testing::FullDisk disk(m_dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    out = disk.filePath(QString());
    for (const QString &format : Tvl::GDALWrapper::vectorDriverNames()) {
        SCOPED_TRACE(format.toStdString());
        TrackExportOptions o = options(format, 1);
        o.outputFileName = QStringLiteral("TrackExport.") + Tvl::GDALWrapper::driverExtension(format).toLower();
        const QString path = out + o.outputFileName;
        const QByteArray earlier = "earlier " + format.toLatin1();
        for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(freeBytes);
            Tvl::Testing::putFileBytes(path, earlier);
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
            const int count = exporter.run(nullptr);
            disk.makeRoom();
            std::cout << "full disk | " << format.toStdString() << " | " << freeBytes << " bytes free | " << count
                      << " | " << exporter.errors().join(QStringLiteral("; ")).toStdString() << '\n';
            EXPECT_EQ(count, 0);
            ASSERT_EQ(exporter.errors().size(), 1);
            EXPECT_TRUE(exporter.errors()[0].contains(QStringLiteral("No space left on device")))
                << exporter.errors()[0].toStdString();
            EXPECT_EQ(Tvl::Testing::fileBytes(path), earlier);
        }
        TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
        EXPECT_EQ(exporter.run(nullptr), 1);
        EXPECT_TRUE(exporter.errors().isEmpty()) << exporter.errors().join('\n').toStdString();
        // Positions of the line (a DGN holds a long line as a chain of parts; KML's longitudes
        // wrap past 180).
        const QStringList geometries = Testing::ogrGeometries(Testing::ogrInfo(path));
        ASSERT_FALSE(geometries.isEmpty());
        EXPECT_TRUE(geometries[0].contains(QStringLiteral("(0.5 1")) && geometries[0].contains(QStringLiteral(",170.5 1")))
            << geometries[0].left(200).toStdString();
    }
}

// Every format the track export offers over an earlier file on a disk with a few pages free
// (64 KiB and 200 KiB on tmpfs, 128 KiB on exFAT), with a track of 20,000 positions: refused with
// the disk's reason and the earlier file whole, or the track there whole.
TEST_F(TrackExportRun, EveryFormatOnANearlyFullDiskKeepsTheEarlierFileOrWritesItWhole)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0, 20000, 1) });
    Tvl::Testing::FullDisk disk(m_dir.filePath(QStringLiteral("disk")), 16 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QDir().mkpath(m_dir.filePath(QStringLiteral("exfat")));
    Tvl::Testing::ExfatDisk exfat(m_dir.filePath(QStringLiteral("exfat")), 32 * 1024 * 1024);
    std::vector<std::pair<QString, qint64>> disks { { disk.filePath(QString()), 64 * 1024 }, { disk.filePath(QString()), 200 * 1024 } };
    if (exfat.mounted())
        disks.emplace_back(exfat.path() + QLatin1Char('/'), 128 * 1024);
    else
        ADD_FAILURE() << "no exFAT disk can be mounted here (root, exfatprogs and exfat-fuse)";
    for (const auto &[folder, freeBytes] : disks) {
        out = folder;
        for (const QString &format : Tvl::GDALWrapper::vectorDriverNames()) {
            SCOPED_TRACE(format.toStdString() + " " + folder.toStdString() + " " + std::to_string(freeBytes));
            TrackExportOptions o = options(format, 1);
            o.outputFileName = QStringLiteral("TrackExport.") + Tvl::GDALWrapper::driverExtension(format).toLower();
            const QString path = out + o.outputFileName;
            const QByteArray earlier = "earlier " + format.toLatin1();
            QDir(folder).removeRecursively();
            Tvl::Testing::putFileBytes(path, earlier);
            ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(folder, freeBytes));
            TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
            const int count = exporter.run(nullptr);
            QFile::remove(folder + QStringLiteral(".filler"));
            std::cout << "nearly full disk | " << folder.toStdString() << " | " << freeBytes << " bytes free | " << format.toStdString()
                      << " | " << count << " | " << exporter.errors().join(QStringLiteral("; ")).toStdString() << '\n';
            if (count == 1) {
                const QStringList geometries = Testing::ogrGeometries(Testing::ogrInfo(path));
                ASSERT_FALSE(geometries.isEmpty());
                EXPECT_TRUE(geometries[0].contains(QStringLiteral(",19999.5 1"))) << geometries[0].right(200).toStdString();
            } else {
                EXPECT_EQ(count, 0);
                ASSERT_EQ(exporter.errors().size(), 1);
                EXPECT_TRUE(exporter.errors()[0].contains(QStringLiteral("No space left on device")))
                    << exporter.errors()[0].toStdString();
                EXPECT_EQ(Tvl::Testing::fileBytes(path), earlier);
            }
        }
    }
}

// One shapefile per point file exported twice onto a disk that finds names in any case (a USB
// stick): the second export's files are named "Line001.SHP" as the first's, the driver writes
// "Line001.shp", and the tracks are there after both.
TEST_F(TrackExportRun, AShapefileExportedTwiceOntoAnExfatDiskKeepsTheTracks)
{
    createProject({ makeFile(QStringLiteral("Line001.tvlres"), 0.0), makeFile(QStringLiteral("Line002.tvlres"), 20.0) });
    Tvl::Testing::ExfatDisk disk(m_dir.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs and exfat-fuse)";
    out = disk.path();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        TrackExport exporter(options(QStringLiteral("ESRI Shapefile"), 2), project, -1, Tvl::Math::CRSDef());
        EXPECT_EQ(exporter.existingFilesText().isEmpty(), round == 1);
        EXPECT_EQ(exporter.run(nullptr), 2);
        EXPECT_TRUE(exporter.errors().isEmpty()) << exporter.errors().join('\n').toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
            (QStringList { "Line001.dbf", "Line001.shp", "Line001.shx", "Line002.dbf", "Line002.shp", "Line002.shx" }));
        for (int line = 0; line < 2; ++line) {
            const auto lines = lineStrings(
                run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), out + QStringLiteral("/Line00%1.shp").arg(line + 1) }));
            ASSERT_EQ(lines.size(), 1u) << line;
            EXPECT_DOUBLE_EQ(lines[0][0].first, 20.0 * line + 0.5);
        }
    }
}

// A folder that takes no new entries takes a re-export into the files of the earlier one: the
// export asks for "Line001.SHP", the driver's files are "Line001.shp", ".shx" and ".dbf".
TEST_F(TrackExportRun, AFolderThatTakesNoNewEntriesTakesAShapefileReExport)
{
    createProject({ makeFile(QStringLiteral("Line001.tvlres"), 0.0) });
    TrackExportOptions o = options(QStringLiteral("ESRI Shapefile"), 2);
    {
        TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
        ASSERT_EQ(exporter.run(nullptr), 1);
    }
    const QStringList files = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(files, (QStringList { "Line001.dbf", "Line001.shp", "Line001.shx" }));
    const Tvl::Testing::ReadOnlyFolder shut(out);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
    // Every other position and the last: 0.5, 2.5, 4.5, 6.5, 8.5 and 9.5 of the ten.
    o.positionReduction = 1;
    o.minDistance = 1.5;
    TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(exporter.run(nullptr), 1);
    EXPECT_TRUE(exporter.errors().isEmpty()) << exporter.errors().join('\n').toStdString();
    const auto lines = lineStrings(run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), out + QStringLiteral("/Line001.shp") }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 6u);
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), files);
}

// A re-export into a folder that takes no new entries, on a disk with room for the new table of
// names but not for the new lines: the earlier set of files stays whole, every one of them, and
// the export says why.
TEST_F(TrackExportRun, AnInPlaceReExportWithoutRoomForTheWholeSetKeepsTheEarlierSet)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0), makeFile(QStringLiteral("L2.tvlres"), 20.0, 4000) });
    Tvl::Testing::FullDisk disk(m_dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    out = disk.filePath(QStringLiteral("shut"));
    ASSERT_TRUE(QDir().mkpath(out));
    TrackExportOptions o = options(QStringLiteral("ESRI Shapefile"), 1);
    o.outputFileName = QStringLiteral("Tracks.shp");
    // The earlier set: L1's track alone.
    o.inputSelection = 2;
    {
        TrackExport exporter(o, project, project.getIndex().entries().begin()->first, Tvl::Math::CRSDef());
        ASSERT_EQ(exporter.run(nullptr), 1) << exporter.errors().join('\n').toStdString();
    }
    const QStringList files = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(files, (QStringList { "Tracks.dbf", "Tracks.shp", "Tracks.shx" }));
    std::map<QString, QByteArray> earlier;
    for (const QString &name : files)
        earlier[name] = Tvl::Testing::fileBytes(out + QLatin1Char('/') + name);
    const Tvl::Testing::ReadOnlyFolder shut(out);
    ASSERT_NE(shut.error(), 0) << "the folder still takes new files";
    // Room for L2's record in the table, not for its 4,000 positions (some 94 KiB).
    ASSERT_TRUE(disk.leaveFree(16 * 1024));
    o.inputSelection = 0;
    TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
    EXPECT_EQ(exporter.run(nullptr), 0);
    disk.makeRoom();
    ASSERT_EQ(exporter.errors().size(), 1);
    EXPECT_TRUE(exporter.errors()[0].contains(QStringLiteral("No space left on device"))) << exporter.errors()[0].toStdString();
    // The new set whole where the message says, for the user to take.
    const QRegularExpressionMatch kept = QRegularExpression(QStringLiteral("the whole export is in (.*)\\)")).match(exporter.errors()[0]);
    ASSERT_TRUE(kept.hasMatch()) << exporter.errors()[0].toStdString();
    EXPECT_EQ(QDir(kept.captured(1)).entryList(QDir::Files), files);
    QDir(kept.captured(1)).removeRecursively();
    for (const QString &name : files)
        EXPECT_TRUE(Tvl::Testing::fileBytes(out + QLatin1Char('/') + name) == earlier[name]) << name.toStdString() << " changed";
    const auto lines = lineStrings(run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"), out + QStringLiteral("/Tracks.shp") }));
    EXPECT_EQ(lines.size(), 1u);
}

// The track re-export of the tables of filled disks: one shapefile of the tracks of 400 point
// files, exported again through Export Tracks with 300 of them enabled.
class TrackReExport : public TrackExportRun
{
protected:
    void SetUp() override
    {
        TrackExportRun::SetUp();
        QStringList files;
        for (int n = 0; n < 400; ++n)
            files << makeFile(QStringLiteral("L%1.tvlres").arg(n, 3, 10, QLatin1Char('0')), 20.0 * n, 4, 1);
        createProject(files);
        auto entry = project.getIndex().entries().begin();
        for (int n = 0; n < 100; ++n, ++entry)
            disabled.push_back(entry->first);
        reExport.takeReference(m_dir.filePath(QStringLiteral("reference")));
        const QString info = run(QStringLiteral("ogrinfo"),
            { QStringLiteral("-al"), QStringLiteral("-so"), m_dir.filePath(QStringLiteral("reference/t.shp")) });
        EXPECT_TRUE(info.contains(QStringLiteral("Feature Count: 300"))) << info.toStdString();
    }

    bool exportInto(const QString &folder, bool fresh, QString *error)
    {
        for (const int32_t id : disabled)
            project.getIndex().setFileEnabled(id, !fresh);
        TrackExportOptions o = options(QStringLiteral("ESRI Shapefile"), 1);
        o.outputFolder = folder;
        o.outputFileName = QStringLiteral("t.shp");
        o.inputSelection = 1;
        TrackExport exporter(o, project, -1, Tvl::Math::CRSDef());
        const int count = exporter.run(nullptr);
        *error = exporter.errors().join(QStringLiteral("; "));
        return count == (fresh ? 300 : 400);
    }

    std::vector<int32_t> disabled;
    Tvl::Testing::InPlaceReExport reExport { QStringLiteral("track shapefile"), QStringLiteral("t.shp"),
        { QStringLiteral("t.dbf"), QStringLiteral("t.shp"), QStringLiteral("t.shx") },
        [this](const QString &folder, bool fresh, QString *error) { return exportInto(folder, fresh, error); } };
};

// The in-place re-export onto a btrfs disk that says 1692 KiB are free, its folder shut and, in an
// ordinary folder, its staging refused: the shapes and their index stay the earlier ones beside
// the earlier table, or all three are the new export's, never the earlier shapes beside the new
// table.
TEST_F(TrackReExport, AnInPlaceReExportOntoANearlyFullBtrfsDiskLeavesOneWholeSet)
{
    const std::vector<std::string> rows = reExport.runOnNearlyFullBtrfs(m_dir.path());
    if (rows.empty())
        GTEST_SKIP() << "no btrfs disk can be mounted here (root, btrfs-progs)";
    for (const std::string &row : rows)
        std::cout << row << '\n';
}

// The table of track re-exports into the earlier files on each kind of disk filled (see
// InPlaceReExport for the rows a run takes): each leaves one whole set.
TEST_F(TrackReExport, AReExportOntoAFilledDiskLeavesOneWholeSetOnEveryKindOfDisk)
{
    reExport.runOnFilledDisks(m_dir.filePath(QStringLiteral("disks")));
}

// L2's point file renamed over L1's by another program after the import: L1's track is neither
// drawn from L2's pings nor left out unsaid; L2's is exported as it is.
TEST_F(TrackExportRun, APointFileReplacedSinceTheImportIsNamedAndNotExported)
{
    createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0), makeFile(QStringLiteral("L2.tvlres"), 20.0) });
    const QString l1 = pointFile(1);
    const QString copy = l1 + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(pointFile(2), copy));
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(l1).constData()), 0);
    TrackExport exporter(options(QStringLiteral("DXF"), 1), project, -1, Tvl::Math::CRSDef());
    Tvl::Util::ProgressDummy progress;
    EXPECT_EQ(exporter.run(&progress), 1);
    EXPECT_EQ(exporter.errors(),
        QStringList { QStringLiteral("The point file '%1' was replaced or removed by another "
                                     "program since the project opened it: its track was not "
                                     "exported.")
                          .arg(l1) });
    const QString info = run(QStringLiteral("ogrinfo"), { QStringLiteral("-al"),
        out + QStringLiteral("/TrackExport.dxf") });
    const auto lines = lineStrings(info);
    ASSERT_EQ(lines.size(), 1u) << info.toStdString();
    EXPECT_DOUBLE_EQ(lines[0][0].first, 20.5);
    EXPECT_TRUE(info.contains(QStringLiteral("Text (String) = L2")));
    EXPECT_FALSE(info.contains(QStringLiteral("Text (String) = L1")));
}
