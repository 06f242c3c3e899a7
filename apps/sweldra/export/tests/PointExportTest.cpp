#include "export/PointExport.h"
#include "export/PointExportOptions.h"

#include "ProjectFixture.h"

#include "decode/files/FileTypes.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/PlannedLine.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/FormatDef.h"
#include "decode/gsf/GsfReader.h"
#include "math/CRSDef.h"
#include "math/StationedLine.h"
#include "planning/lines/PlannedLineList.h"
#include "project/ProjectPlannedLines.h"
#include "store/Index.h"
#include "testing/ReadOnlyFolder.h"
#include "util/ProgressDummy.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstring>

using ProjectFixtures::ProjectFixture;
using Tvl::Testing::ReadOnlyFolder;

namespace {

class StopAtFirstReport : public Tvl::Util::ProgressDummy
{
public:
    bool setProgress(int percent) override { return percent > 0 || ++m_calls > 1; }

private:
    int m_calls = 0;
};

// What a python3 script prints for a file; what it complains of, when it does.
QString pythonOutput(const QString &script, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("python3"), { QStringLiteral("-c"), script, path });
    process.waitForFinished(30000);
    const QString err = QString::fromLatin1(process.readAllStandardError());
    return err.isEmpty() ? QString::fromLatin1(process.readAllStandardOutput()).trimmed() : err;
}

// LAS 1.2 fields of a file as read by a small reader written from the ASPRS LAS 1.2 layout
// (python3 struct, little-endian): signature, version, header size, point format, record
// length, point count, x scale, then the first point's intensity.
QStringList lasFields(const QString &path)
{
    const QString script = QStringLiteral(
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "sig=d[0:4].decode()\n"
        "vmaj,vmin=d[24],d[25]\n"
        "hs,=struct.unpack_from('<H',d,94)\n"
        "off,=struct.unpack_from('<I',d,96)\n"
        "fmt=d[104]\n"
        "rl,=struct.unpack_from('<H',d,105)\n"
        "n,=struct.unpack_from('<I',d,107)\n"
        "sx,=struct.unpack_from('<d',d,131)\n"
        "inten,=struct.unpack_from('<H',d,off+12)\n"
        "print(sig,'%d.%d'%(vmaj,vmin),hs,fmt,rl,n,sx,inten)\n");
    return pythonOutput(script, path).split(QLatin1Char(' '));
}

// Every swath ping of a GSF file as read by a small reader written from the public GSF
// layout (big-endian records of data size, id and data padded to four bytes; the ping's fixed
// part of 56 bytes, then subrecords of an 8-bit id and a 24-bit size; stored = (value +
// offset) x multiplier): one line per ping of latitude, longitude, heading, then depth,
// across and along track of each beam.
QStringList gsfPings(const QString &path)
{
    const QString script = QStringLiteral(
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "p=0\n"
        "sizes={0x10:1,0x20:2,0x40:4}\n"
        "signed={1:False,2:True,3:True}\n"
        "default={1:2,2:2,3:2}\n"
        "while p+8<=len(d):\n"
        " n,rid=struct.unpack_from('>II',d,p)\n"
        " p+=8\n"
        " if rid&0x80000000: p+=4\n"
        " rec=d[p:p+n]\n"
        " p+=n\n"
        " if rid&0x3FFFFF!=2: continue\n"
        " lon,lat=struct.unpack_from('>ii',rec,8)\n"
        " beams,=struct.unpack_from('>h',rec,16)\n"
        " head,=struct.unpack_from('>H',rec,30)\n"
        " q=56\n"
        " scale={}\n"
        " arr={}\n"
        " while q+4<=len(rec):\n"
        "  w,=struct.unpack_from('>I',rec,q)\n"
        "  sid=w>>24\n"
        "  size=w&0xFFFFFF\n"
        "  body=rec[q+4:q+4+size]\n"
        "  q+=4+size\n"
        "  if sid==0: break\n"
        "  if sid==100:\n"
        "   k,=struct.unpack_from('>i',body,0)\n"
        "   for i in range(k):\n"
        "    e,m,o=struct.unpack_from('>Iii',body,4+12*i)\n"
        "    scale[e>>24]=(sizes.get((e>>16)&0xF0,0),m,o)\n"
        "  elif sid in (1,2,3):\n"
        "   width,m,o=scale[sid]\n"
        "   width=width or default[sid]\n"
        "   code={1:'b',2:'h',4:'i'}[width]\n"
        "   if not signed[sid]: code=code.upper()\n"
        "   vals=struct.unpack_from('>%d%s'%(beams,code),body,0)\n"
        "   arr[sid]=[v/m-o for v in vals]\n"
        " out=['%.7f'%(lat*1e-7),'%.7f'%(lon*1e-7),'%.2f'%(head/100.0)]\n"
        " for b in range(beams):\n"
        "  out+=['%.3f'%arr[1][b],'%.3f'%arr[2][b],'%.3f'%arr[3][b]]\n"
        " print(' '.join(out))\n");
    return pythonOutput(script, path).split(QLatin1Char('\n'));
}

// The points of an own result file as read by a small reader written from its record layout
// (256-byte header; records of a 32-bit length and a type byte; a ping, type 2, holds its time
// at 14, its beam count at 22 and 21-byte beams from 94 with the flags at 19): one line per
// point of the ping time, the beam number and the rejected bit.
QStringList resultFilePoints(const QString &path)
{
    const QString script = QStringLiteral(
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "p=256\n"
        "while p+8<=len(d):\n"
        " n,t=struct.unpack_from('<IB',d,p)\n"
        " if t==2:\n"
        "  time,=struct.unpack_from('<d',d,p+14)\n"
        "  k,=struct.unpack_from('<I',d,p+22)\n"
        "  for i in range(k):\n"
        "   b=p+94+21*i\n"
        "   num,=struct.unpack_from('<H',d,b)\n"
        "   print('%.1f %d %d'%(time,num,d[b+19]&1))\n"
        " p+=n\n");
    const QString text = pythonOutput(script, path);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The header of an MBES file and its records, from the format's layout (476-byte header: the
// start date as six 32-bit values at 188, the extent as four doubles at 328, the point count
// at 360; 28-byte records): count, min E, min N, max E, max N, the date, records, rejected.
QStringList mbesSummary(const QString &path)
{
    const QString script = QStringLiteral(
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "date=struct.unpack_from('<6i',d,188)\n"
        "e=struct.unpack_from('<4d',d,328)\n"
        "n,=struct.unpack_from('<i',d,360)\n"
        "recs=(len(d)-476)//28\n"
        "bad=sum(1 for i in range(recs) if struct.unpack_from('<i',d,476+28*i+24)[0]!=0)\n"
        "print(n,'%.2f %.2f %.2f %.2f'%e,'%d-%02d-%02d %02d:%02d:%02d'%date,recs,bad)\n");
    return pythonOutput(script, path).split(QLatin1Char(' '));
}

// A survey line in a grid with meridian convergence: ping p lies p metres along the grid
// heading from (x0, y0); its nine beams reach from 20 m to port to 20 m to starboard, the
// first and the sixth rejected, and the third ping is rejected whole.
std::vector<Tvl::Data::PingResult> surveyPings(double x0, double y0, double heading, int pings)
{
    const double h = heading * M_PI / 180.0;
    std::vector<Tvl::Data::PingResult> list;
    for (int p = 0; p < pings; ++p) {
        const double x = x0 + p * std::sin(h);
        const double y = y0 + p * std::cos(h);
        std::vector<std::pair<std::pair<double, double>, double>> beams;
        for (int b = 0; b < 9; ++b) {
            const double across = -20.0 + 5.0 * b;
            beams.push_back({ { x + across * std::cos(h), y - across * std::sin(h) },
                -10.0 - std::fabs(across) / 10.0 });
        }
        Tvl::Data::PingResult ping = WriterFixtures::makePing(1.7e9 + p, x, y, beams);
        ping.heading = heading;
        for (size_t b = 0; b < ping.beams.size(); ++b) {
            if (p == 2 || b == 0 || b == 5)
                ping.beams[b].flags |= Tvl::Data::PingResult::BeamFlagRejected;
        }
        list.push_back(ping);
    }
    return list;
}

class PointExportTest : public ProjectFixture
{
protected:
    PointExportOptions lasOptions() const
    {
        PointExportOptions options;
        options.format = Tvl::Decode::FileType::Las;
        options.outputFolder = m_dir.filePath(QStringLiteral("Export"));
        QDir().mkpath(options.outputFolder);
        return options;
    }

    QString makeSurvey(const QString &name, const std::vector<Tvl::Data::PingResult> &pings)
    {
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, pings));
        return path;
    }
};

} // namespace

TEST(PointExportOptions, StoredKeysAndMissingOnes)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    PointExportOptions options;
    options.format = 4;
    settings.setValue("pointexport_options/inputselection", 3);
    options.load(settings);
    EXPECT_EQ(options.format, 4); // no format key: nothing read
    EXPECT_EQ(options.inputSelection, 1);

    settings.setValue("pointexport_options/format", 6);
    settings.remove("pointexport_options/inputselection");
    options.load(settings);
    EXPECT_EQ(options.format, 6);
    EXPECT_EQ(options.inputSelection, 0);
    EXPECT_EQ(options.outputFileMode, 0);
    EXPECT_TRUE(options.outputFileName.isEmpty());
    EXPECT_FALSE(options.exportAcceptedOnly);
    EXPECT_FALSE(options.exportRejectionsToFile);
    EXPECT_EQ(options.intensityScaleFactor, 1.0);
    EXPECT_TRUE(options.disabledSystems.empty());

    options.excludedClasses = { 7, 2, 18 };
    options.disabledSystems = { { 9, L"EM2040" }, { 3, L"SBES" } };
    options.intensityScaleFactor = 2.5;
    options.save(settings);
    settings.sync();
    EXPECT_EQ(settings.value("pointexport_options/selected_classes/GlobalPointVisibility/HiddenClasses")
                  .toString(),
        "2,7,18");
    EXPECT_EQ(settings.value("pointexport_options/disabledSystemID1").toInt(), 3);
    PointExportOptions read;
    read.load(settings);
    EXPECT_EQ(read.excludedClasses, options.excludedClasses);
    EXPECT_EQ(read.disabledSystems, options.disabledSystems);
    EXPECT_EQ(read.intensityScaleFactor, 2.5);
}

TEST(PointExportNames, PerFileAndSingleFile)
{
    PointExportOptions options;
    options.format = Tvl::Decode::FileType::Gsf;
    options.outputFolder = QStringLiteral("D:/Project/Export");
    options.outputFileMode = 2;
    const PointExport perFile(options, Tvl::Math::CRSDef(), nullptr);
    const auto gsf = perFile.outputFileNames(QStringLiteral("0012_L3.tvlres"));
    EXPECT_EQ(gsf.first, "D:/Project/Export/0012_L3.gsf");
    EXPECT_EQ(gsf.second, "D:/Project/Export/0012_L3.rejected.gsf");

    options.outputFileMode = 1;
    options.outputFileName = QStringLiteral("Survey");
    const PointExport single(options, Tvl::Math::CRSDef(), nullptr);
    EXPECT_EQ(single.outputFileNames(QStringLiteral("any.tvlres")).second,
        "D:/Project/Export/Survey.rejected.gsf");
    options.outputFileName = QStringLiteral("Survey.xyz");
    const PointExport named(options, Tvl::Math::CRSDef(), nullptr);
    EXPECT_EQ(named.outputFileNames(QString()).first, "D:/Project/Export/Survey.xyz");
    EXPECT_EQ(named.outputFileNames(QString()).second, "D:/Project/Export/Survey.rejected.xyz");
}

TEST(PointExportNames, ExistingFilesListed)
{
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.append(QStringLiteral("/e/%1.las").arg(i));
    const QString text = PointExport::existingFilesText(twelve);
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 13); // ten paths, the count, the closing break, and after it nothing
    EXPECT_EQ(lines[9], "/e/10.las");
    EXPECT_EQ(lines[10], "+ 2 File(s)");
    EXPECT_TRUE(lines[11].isEmpty());
    EXPECT_EQ(PointExport::existingFilesText(twelve.mid(0, 10)).count(QLatin1Char('\n')), 11);
    EXPECT_FALSE(PointExport::existingFilesText(twelve.mid(0, 10)).contains("File(s)"));
    EXPECT_TRUE(PointExport::existingFilesText({}).isEmpty());
}

TEST_F(PointExportTest, LasPerFileAsTheLasLayoutReadsIt)
{
    createProject({ makeFile(QStringLiteral("0012_L3.tvlres"), 1000.0, 3),
        makeFile(QStringLiteral("0013_L4.tvlres"), 1010.0, 2) });
    PointExportOptions options = lasOptions();
    PointExport job(options, project.getIndex().getProjectCrs(), nullptr);
    EXPECT_TRUE(job.existingOutputFiles(project).isEmpty());
    Tvl::Util::ProgressDummy progress;
    // No rejected points: the side files end empty and are neither kept nor counted.
    ASSERT_EQ(job.run(project, &progress), 2);
    const QString first = options.outputFolder + QStringLiteral("/0012_L3.las");
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(options.outputFolder + QStringLiteral("/0012_L3.rejected.las")));
    // 3 pings of 2 beams; the intensity field is the last one read.
    EXPECT_EQ(lasFields(first).mid(0, 7),
        (QStringList { "LASF", "1.2", "227", "3", "34", "6", "0.001" }));

    PointExport again(options, project.getIndex().getProjectCrs(), nullptr);
    const QString existing = again.existingOutputFiles(project);
    EXPECT_TRUE(existing.startsWith(first + QLatin1Char('\n'))) << existing.toStdString();
}

TEST_F(PointExportTest, GsfPingsReadBackByTheirPublicLayout)
{
    // Pings at x 500000.5 and 500001.5, y 1 on zone 31's central meridian, beams at y 0.5
    // and 1.5 of heights -4 and -5, heading 0.
    createProject({ makeFile(QStringLiteral("0012_L3.tvlres"), 500000.0, 2) });
    PointExportOptions options = lasOptions();
    options.format = Tvl::Decode::FileType::Gsf;
    PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
    // No rejected points: the side file of header records only received none, and it is
    // neither kept nor counted.
    ASSERT_EQ(job.run(project, nullptr), 1);
    EXPECT_FALSE(QFile::exists(options.outputFolder + QStringLiteral("/0012_L3.rejected.gsf")));
    const QStringList pings = gsfPings(options.outputFolder + QStringLiteral("/0012_L3.gsf"));
    ASSERT_EQ(pings.size(), 2) << pings.join('|').toStdString();
    // echo "500000.5 1.0" | cs2cs EPSG:32631 EPSG:4326 -f %.10f: 0.0000090473 3.0000044934;
    // 500001.5: 3.0000134801 E; GSF keeps 1e-7 degrees. Depth is minus the height, the beams
    // half a metre behind and ahead of the transducer.
    const QStringList first = pings[0].split(QLatin1Char(' '));
    ASSERT_EQ(first.size(), 9) << pings[0].toStdString();
    EXPECT_NEAR(first[0].toDouble(), 0.0000090473, 0.6e-7);
    EXPECT_NEAR(first[1].toDouble(), 3.0000044934, 0.6e-7);
    EXPECT_EQ(first.mid(2), (QStringList { "0.00", "4.000", "0.000", "-0.500", "5.000", "0.000", "0.500" }));
    const QStringList second = pings[1].split(QLatin1Char(' '));
    ASSERT_EQ(second.size(), 9);
    EXPECT_NEAR(second[1].toDouble(), 3.0000134801, 0.6e-7);
}

TEST_F(PointExportTest, SelectedAreaTrimsThePings)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 10) });
    Tvl::Util::GeometryEntry area;
    area.id = 4;
    for (const auto &p : { std::make_pair(1000.0, 0.0), std::make_pair(1003.0, 0.0),
             std::make_pair(1003.0, 1.0), std::make_pair(1000.0, 1.0) })
        area.line.addPoint(Tvl::Math::Point3D(p.first, p.second, 0.0));
    project.selectedAreas().append(area);
    project.setCurrentSelectedAreaId(4);
    PointExportOptions options = lasOptions();
    options.inputSelection = PointExportOptions::SelectedArea;
    options.outputFileMode = 1;
    options.outputFileName = QStringLiteral("Survey");
    PointExport job(options, project.getIndex().getProjectCrs(), nullptr);
    ASSERT_EQ(job.run(project, nullptr), 1);
    // Pings at x 1000.5, 1001.5, 1002.5, one beam each in the row y = 0.5.
    EXPECT_EQ(lasFields(options.outputFolder + QStringLiteral("/Survey.las")).value(5), "3");

    project.setCurrentSelectedAreaId(99);
    PointExport none(options, project.getIndex().getProjectCrs(), nullptr);
    EXPECT_EQ(none.run(project, nullptr), 0);
}

TEST_F(PointExportTest, CancelIsReportedWithTheIncompleteFile)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 10),
        makeFile(QStringLiteral("b.tvlres"), 1020.0, 10) });
    PointExportOptions options = lasOptions();
    PointExport job(options, project.getIndex().getProjectCrs(), nullptr);
    StopAtFirstReport stop;
    const int count = job.run(project, &stop);
    EXPECT_TRUE(job.wasCancelled());
    EXPECT_EQ(count, -1);
    EXPECT_EQ(job.incompleteFile(), options.outputFolder + QStringLiteral("/a.las"));
    EXPECT_FALSE(QFile::exists(options.outputFolder + QStringLiteral("/b.las")));
}

TEST_F(PointExportTest, FormatWithoutExporterWritesNothing)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    PointExportOptions options = lasOptions();
    options.format = 999;
    PointExport job(options, project.getIndex().getProjectCrs(), nullptr);
    EXPECT_TRUE(job.existingOutputFiles(project).isEmpty());
    EXPECT_TRUE(job.missingCodecMetadata(project).isEmpty());
    EXPECT_EQ(job.run(project, nullptr), 0);
}

TEST_F(PointExportTest, GsfBeamsLieWhereTheProjectHasThemAwayFromTheCentralMeridian)
{
    // 180 km east of zone 31's central meridian at 52 N: echo "5.6 52" | proj -V +proj=utm
    // +zone=31 +datum=WGS84 gives a convergence of 2.049 degrees and a scale of 0.99999, so
    // that grid and ground metres agree to 0.2 mm over the 20 m to either side of a ping.
    const std::vector<Tvl::Data::PingResult> pings = surveyPings(680000.0, 5763000.0, 311.58, 6);
    createProject({ makeSurvey(QStringLiteral("line.tvlres"), pings) });
    PointExportOptions options = lasOptions();
    options.format = Tvl::Decode::FileType::Gsf;
    options.exportRejectionsToFile = false;
    PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
    ASSERT_EQ(job.run(project, nullptr), 1);
    const QString gsf = options.outputFolder + QStringLiteral("/line.gsf");

    // The accepted points in the order written, and their longitudes and latitudes by cs2cs.
    std::vector<Tvl::Data::PingBeam> expected;
    QString grid;
    for (const Tvl::Data::PingResult &ping : pings) {
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            if (beam.flags & Tvl::Data::PingResult::BeamFlagRejected)
                continue;
            expected.push_back(beam);
            grid += QString::asprintf("%.4f %.4f\n", beam.easting, beam.northing);
        }
    }
    QProcess cs2cs;
    cs2cs.start(QStringLiteral("cs2cs"),
        QStringLiteral("+proj=utm +zone=31 +datum=WGS84 +to +proj=longlat +datum=WGS84 -f %.10f")
            .split(QLatin1Char(' ')));
    ASSERT_TRUE(cs2cs.waitForStarted());
    cs2cs.write(grid.toLatin1());
    cs2cs.closeWriteChannel();
    cs2cs.waitForFinished(30000);
    const QStringList reference
        = QString::fromLatin1(cs2cs.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(reference.size(), int(expected.size()));

    // From the file by its public layout: each beam at its along- and across-track distance
    // from the ping's position, turned by the heading from true north, on the radii of the
    // WGS 84 ellipsoid there. GSF keeps the distances to 1 cm, the position to 1e-7 degrees and
    // the heading to 0.01 degrees: together within 1.6 cm.
    const double a = 6378137.0;
    const double e2 = 0.00669437999014;
    const QStringList lines = gsfPings(gsf);
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
    size_t k = 0;
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        const double phi = f[0].toDouble() * M_PI / 180.0;
        const double heading = f[2].toDouble() * M_PI / 180.0;
        const double w = 1.0 - e2 * std::sin(phi) * std::sin(phi);
        const double meridian = a * (1.0 - e2) / std::pow(w, 1.5);
        const double parallel = a / std::sqrt(w) * std::cos(phi);
        for (int i = 3; i + 2 < f.size() && k < expected.size(); i += 3, ++k) {
            const double across = f[i + 1].toDouble();
            const double along = f[i + 2].toDouble();
            const double east = along * std::sin(heading) + across * std::cos(heading);
            const double north = along * std::cos(heading) - across * std::sin(heading);
            const QStringList lonLat = reference[int(k)].split(QRegularExpression("\\s+"));
            const double dEast = (f[1].toDouble() - lonLat[0].toDouble()) * M_PI / 180.0 * parallel
                + east;
            const double dNorth
                = (f[0].toDouble() - lonLat[1].toDouble()) * M_PI / 180.0 * meridian + north;
            EXPECT_LT(std::hypot(dEast, dNorth), 0.016)
                << "point " << k << ": " << dEast << " m east, " << dNorth << " m north";
        }
    }
    EXPECT_EQ(k, expected.size());

    // The suite's reader puts them back in the project's grid.
    Tvl::Decode::ResultReaderOptions readerOptions;
    readerOptions.crs = Tvl::Math::CRSDef(32631);
    Tvl::Decode::GsfReader reader(readerOptions);
    ASSERT_TRUE(reader.open(gsf));
    Tvl::Data::PingResult read;
    k = 0;
    while (reader.readNextPing(read)) {
        for (const Tvl::Data::PingBeam &beam : read.beams) {
            ASSERT_LT(k, expected.size());
            EXPECT_LT(std::hypot(beam.easting - expected[k].easting,
                          beam.northing - expected[k].northing),
                0.016)
                << "point " << k;
            ++k;
        }
    }
    EXPECT_EQ(k, expected.size());
}

TEST_F(PointExportTest, MbesHeaderHoldsTheCountExtentAndStartOfThePointsWritten)
{
    const std::vector<Tvl::Data::PingResult> pings = surveyPings(509680.0, 5690810.0, 311.58, 6);
    createProject({ makeSurvey(QStringLiteral("line.tvlres"), pings) });
    PointExportOptions options = lasOptions();
    options.format = Tvl::Decode::FileType::Mbes;
    PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
    ASSERT_EQ(job.run(project, nullptr), 2);

    for (const bool rejected : { false, true }) {
        int count = 0;
        double minE = 1e300, minN = 1e300, maxE = -1e300, maxN = -1e300;
        for (const Tvl::Data::PingResult &ping : pings) {
            for (const Tvl::Data::PingBeam &beam : ping.beams) {
                if (((beam.flags & Tvl::Data::PingResult::BeamFlagRejected) != 0) != rejected)
                    continue;
                ++count;
                minE = std::min(minE, beam.easting);
                minN = std::min(minN, beam.northing);
                maxE = std::max(maxE, beam.easting);
                maxN = std::max(maxN, beam.northing);
            }
        }
        // Five pings of seven accepted points; two rejected in each but the third, whose nine
        // all are. Both files start with the first ping: date -u -d @1700000000.
        ASSERT_EQ(count, rejected ? 19 : 35);
        const QString path = options.outputFolder
            + (rejected ? QStringLiteral("/line.rejected.mbes") : QStringLiteral("/line.mbes"));
        EXPECT_EQ(mbesSummary(path),
            (QStringList { QString::number(count), QString::asprintf("%.2f", minE),
                QString::asprintf("%.2f", minN), QString::asprintf("%.2f", maxE),
                QString::asprintf("%.2f", maxN), "2023-11-14", "22:13:20",
                QString::number(count), QString::number(rejected ? count : 0) }))
            << path.toStdString();
    }
}

TEST_F(PointExportTest, OwnResultFilesHoldExactlyTheChosenPoints)
{
    const std::vector<Tvl::Data::PingResult> pings = surveyPings(1000.0, 2000.0, 30.0, 4);
    createProject({ makeSurvey(QStringLiteral("line.tvlres"), pings) });
    const auto pointsOf = [&pings](bool accepted, bool rejected) {
        QStringList points;
        for (const Tvl::Data::PingResult &ping : pings) {
            for (const Tvl::Data::PingBeam &beam : ping.beams) {
                const bool isRejected = (beam.flags & Tvl::Data::PingResult::BeamFlagRejected) != 0;
                if (isRejected ? rejected : accepted)
                    points.append(QString::asprintf(
                        "%.1f %d %d", ping.time, beam.beamNumber, isRejected ? 1 : 0));
            }
        }
        return points;
    };
    for (const bool acceptedOnly : { true, false }) {
        PointExportOptions options = lasOptions();
        options.format = Tvl::Decode::FileType::TvlResult;
        options.exportAcceptedOnly = acceptedOnly;
        options.outputFolder += acceptedOnly ? QStringLiteral("/accepted") : QStringLiteral("/all");
        QDir().mkpath(options.outputFolder);
        PointExport job(options, Tvl::Math::CRSDef(), nullptr);
        ASSERT_EQ(job.run(project, nullptr), 2);
        const auto names = job.outputFileNames(QStringLiteral("line.tvlres"));
        EXPECT_EQ(resultFilePoints(names.first), pointsOf(true, !acceptedOnly)) << acceptedOnly;
        EXPECT_EQ(resultFilePoints(names.second), pointsOf(false, true)) << acceptedOnly;
    }
}

TEST_F(PointExportTest, AFileThatCannotBeWrittenInFullIsNamedRemovedAndNotCounted)
{
    createProject({ makeSurvey(QStringLiteral("line.tvlres"),
        surveyPings(509680.0, 5690810.0, 311.58, 40)) });
    // An output that links to /dev/full fails every write, as a full disk does. Not for LAS:
    // it saves through a temporary file renamed onto the link's target, which would replace
    // the device itself.
    const QFileInfo device(QStringLiteral("/dev/full"));
    ASSERT_FALSE(device.isFile()) << "/dev/full is no device here";
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const struct
    {
        int format;
        int fileMode;
    } cases[] = {
        { Tvl::Decode::FileType::TvlResult, 2 },
        { Tvl::Decode::FileType::Fau, 2 },
        { Tvl::Decode::FileType::Xyz, 2 },
        { Tvl::Decode::FileType::Gsf, 2 },
        { Tvl::Decode::FileType::Mbes, 2 },
        // The single-beam exporter names its files after the lines unless it writes one.
        { Tvl::Decode::FileType::RwsRaai, 1 },
        { Tvl::Decode::FileType::RwsRaai, 2 },
    };
    for (const auto &c : cases) {
        PointExportOptions options = lasOptions();
        options.format = c.format;
        options.exportRejectionsToFile = false;
        options.outputFolder += QStringLiteral("/%1-%2").arg(c.format).arg(c.fileMode);
        options.outputFileMode = c.fileMode;
        options.outputFileName = QStringLiteral("Survey");
        QDir().mkpath(options.outputFolder);
        PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
        // A line without a planned line is the first of no name.
        const QString link = c.format == Tvl::Decode::FileType::RwsRaai && c.fileMode == 2
            ? options.outputFolder + QStringLiteral("/NoLine1")
            : job.outputFileNames(QStringLiteral("line.tvlres")).first;
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), link));

        EXPECT_EQ(job.run(project, nullptr), 0) << c.format;
        EXPECT_TRUE(job.createdFiles().empty()) << c.format;
        EXPECT_EQ(job.failures().join(QLatin1Char('\n')).toStdString(),
            (link + QStringLiteral(": ") + full).toStdString())
            << c.format;
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << c.format;
        EXPECT_FALSE(QFileInfo::exists(link)) << c.format;
    }
}

TEST_F(PointExportTest, AFolderThatCannotBeWrittenIsNamed)
{
    createProject({ makeSurvey(QStringLiteral("line.tvlres"),
        surveyPings(509680.0, 5690810.0, 311.58, 3)) });
    const QString aFile = m_dir.filePath(QStringLiteral("plain.txt"));
    QFile plain(aFile);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();
    const ReadOnlyFolder readOnly(m_dir.filePath(QStringLiteral("readonly")));
    ASSERT_NE(readOnly.error(), 0) << "the read-only folder takes files";
    const struct
    {
        QString folder;
        int error;
    } cases[] = {
        { readOnly.path(), readOnly.error() },
        { m_dir.filePath(QStringLiteral("missing/Export")), ENOENT },
        { aFile, ENOTDIR },
    };
    for (const auto &c : cases) {
        for (const int format : { Tvl::Decode::FileType::Fau, Tvl::Decode::FileType::Gsf }) {
            PointExportOptions options;
            options.format = format;
            options.outputFolder = c.folder;
            PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
            EXPECT_EQ(job.run(project, nullptr), 0);
            const QString main = job.outputFileNames(QStringLiteral("line.tvlres")).first;
            EXPECT_EQ(job.failures().join(QLatin1Char('\n')).toStdString(),
                (main + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(c.error)))
                    .toStdString());
        }
    }
    EXPECT_TRUE(QDir(readOnly.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(PointExportTest, ASideFileThatCannotBeOpenedIsNamedAndTheMainOutputsAreWritten)
{
    // Of each survey's 36 points, 21 are accepted: ping 3 and beams 1 and 6 are rejected.
    createProject({ makeSurvey(QStringLiteral("a.tvlres"), surveyPings(1000.0, 2000.0, 30.0, 4)),
        makeSurvey(QStringLiteral("b.tvlres"), surveyPings(1100.0, 2000.0, 30.0, 4)) });
    const auto lines = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
            ? int(file.readAll().split('\n').size()) - 1
            : -1;
    };
    for (const int fileMode : { 2, 1 }) {
        PointExportOptions options = lasOptions();
        options.format = Tvl::Decode::FileType::Xyz;
        options.exportRejectionsToFile = true;
        options.outputFileMode = fileMode;
        options.outputFileName = QStringLiteral("Survey");
        options.outputFolder += QStringLiteral("/mode%1").arg(fileMode);
        QDir().mkpath(options.outputFolder);
        PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
        const auto a = job.outputFileNames(QStringLiteral("a.tvlres"));
        const auto b = job.outputFileNames(QStringLiteral("b.tvlres"));
        // A folder where the first side file goes: it cannot be opened as a file.
        ASSERT_TRUE(QDir().mkpath(a.second));

        job.run(project, nullptr);
        ASSERT_EQ(job.failures().size(), 1) << fileMode;
        EXPECT_TRUE(job.failures().front().startsWith(a.second + QStringLiteral(": ")))
            << job.failures().front().toStdString();
        if (fileMode == 2) {
            EXPECT_EQ(lines(a.first), 21);
            EXPECT_EQ(lines(b.first), 21);
            EXPECT_EQ(lines(b.second), 15);
            EXPECT_EQ(job.createdFiles(), (std::set<QString> { a.first, b.first, b.second }));
        } else {
            EXPECT_EQ(lines(a.first), 42);
            EXPECT_EQ(job.createdFiles(), (std::set<QString> { a.first }));
        }
    }
}

namespace {

std::vector<Tvl::Data::PingResult> singleBeamPings()
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 3; ++p)
        pings.push_back(WriterFixtures::makePing(
            1.7e9 + p, 1000.5 + p, 0.5, { { { 1000.5 + p, 0.5 }, -4.0 } }));
    return pings;
}

// Easting, station and offset of each sounding, as a user-defined ASCII format writes them.
std::shared_ptr<Tvl::Decode::Fmt::FormatDef> stationFormat()
{
    auto format = std::make_shared<Tvl::Decode::Fmt::FormatDef>(Tvl::Decode::Fmt::makeXyzFormat(false));
    format->fields = { Tvl::Decode::Fmt::FieldDef(603, QStringLiteral("%.2f")),
        Tvl::Decode::Fmt::FieldDef(613, QStringLiteral("%.2f")),
        Tvl::Decode::Fmt::FieldDef(614, QStringLiteral("%.2f")) };
    return format;
}

// "East" along y = 2 from x 990 to 1100, the project's one reference line for all its files
// (a line of another source, fixed).
void fixEastLine(ProjectManagement &project)
{
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(990.0, 2.0));
    vertices.addPoint(Tvl::Math::Point3D(1100.0, 2.0));
    Tvl::Planning::PlannedLineList lines;
    lines.addLine(Tvl::Planning::PlannedLine(
                      3, QStringLiteral("East"), Tvl::Math::StationedLine(vertices)),
        false);
    project.plannedLines().setExternalLines(lines);
    project.projectSettings().plannedLineMode = 2;
    project.projectSettings().plannedLineSelectedId = 3;
}

} // namespace

// The BBH export takes each file's planned line: per input file the output is named after the
// line, in one file the line's header (name, bearing) comes before its soundings. A reference
// line of the project ("East") does not replace it: the single-beam exporter keeps the line
// its file was sailed along.
TEST_F(PointExportTest, BbhExportNamesItsFilesAfterThePlannedLineAndWritesItsHeader)
{
    createProject({ WriterFixtures::writeLineFile(
        sources() + QStringLiteral("/0001.tvlres"), WriterFixtures::pierLine(), singleBeamPings()) });
    for (const int mode : { 2, 1, 12, 11 }) {
        SCOPED_TRACE(mode);
        if (mode > 10)
            fixEastLine(project);
        PointExportOptions options = lasOptions();
        options.format = Tvl::Decode::FileType::RwsRaaiBbh;
        options.outputFileMode = mode % 10;
        options.exportRejectionsToFile = false;
        options.outputFolder += QStringLiteral("/mode%1").arg(mode);
        QDir().mkpath(options.outputFolder);
        options.outputFileName = QStringLiteral("all.pts");
        PointExport job(options, Tvl::Math::CRSDef(), nullptr);
        ASSERT_EQ(job.run(project, nullptr), 1);
        const bool perFile = options.outputFileMode == 2;
        const QString path = options.outputFolder
            + (perFile ? QStringLiteral("/Pier 7") : QStringLiteral("/all.pts"));
        const QByteArray text = bytesOf(path);
        if (perFile) {
            EXPECT_EQ(QDir(options.outputFolder).entryList(QDir::Files),
                QStringList { QStringLiteral("Pier 7") });
            EXPECT_TRUE(text.startsWith("1000.50,0.50,-4.00,")) << text.constData();
        } else {
            EXPECT_TRUE(text.startsWith("Pier 7,90.00\r\n1000.50,0.50,-4.00,"))
                << text.constData();
        }
        EXPECT_EQ(text.count('\n'), perFile ? 3 : 4);
    }
}

// A user-defined ASCII file starts with its format's header lines.
TEST_F(PointExportTest, UserDefinedAsciiStartsWithItsHeaderLines)
{
    createProject({ makeSurvey(QStringLiteral("line.tvlres"), singleBeamPings()) });
    auto format = std::make_shared<Tvl::Decode::Fmt::FormatDef>(Tvl::Decode::Fmt::makeXyzFormat(false));
    for (Tvl::Decode::Fmt::FieldDef &field : format->fields)
        field.FormatString = QStringLiteral("%.2f");
    format->headerLines = QStringList { QStringLiteral("Easting Northing Height") };
    PointExportOptions options = lasOptions();
    options.format = Tvl::Decode::FileType::UserAscii;
    options.exportRejectionsToFile = false;
    PointExport job(options, Tvl::Math::CRSDef(), format);
    ASSERT_EQ(job.run(project, nullptr), 1);
    const QByteArray text = bytesOf(job.outputFileNames(QStringLiteral("line.tvlres")).first);
    EXPECT_TRUE(text.startsWith("Easting Northing Height\r\n1000.50 0.50 -4.00"))
        << text.constData();
    EXPECT_EQ(text.count('\n'), 4);
}

// Station and offset fields of a user-defined ASCII export are measured along each file's
// planned line, where the project takes the lines of its files: "Pier 7" runs east from
// (1000, 0), the soundings lie 0.5 m north of it (to the left of travel) at 0.5, 1.5 and 2.5 m
// along it.
TEST_F(PointExportTest, UserDefinedAsciiStationsAlongTheFilesPlannedLine)
{
    createProject({ WriterFixtures::writeLineFile(
        sources() + QStringLiteral("/0001.tvlres"), WriterFixtures::pierLine(), singleBeamPings()) });
    // The project follows the lines its files carry.
    project.projectSettings().plannedLineMode = 1;
    PointExportOptions options = lasOptions();
    options.format = Tvl::Decode::FileType::UserAscii;
    options.exportRejectionsToFile = false;
    PointExport job(options, Tvl::Math::CRSDef(), stationFormat());
    ASSERT_EQ(job.run(project, nullptr), 1);
    const QByteArray text = bytesOf(job.outputFileNames(QStringLiteral("0001.tvlres")).first);
    EXPECT_EQ(text, QByteArray("1000.50 0.50 -0.50\r\n1001.50 1.50 -0.50\r\n1002.50 2.50 -0.50\r\n"));
}

// The project gives its first file the line "Pier 7", which the file does not carry, and the
// second none: the first is measured along it, the second along the empty line (station and
// offset 0).
TEST_F(PointExportTest, ExportsMeasureAlongTheLineTheProjectAssignsEachFile)
{
    std::vector<Tvl::Data::PingResult> second = singleBeamPings();
    for (Tvl::Data::PingResult &ping : second)
        ping.time += 10.0;
    createProject({ makeSurvey(QStringLiteral("a.tvlres"), singleBeamPings()),
        makeSurvey(QStringLiteral("b.tvlres"), second) });
    const Tvl::Sp::Index &index = project.getIndex();
    ASSERT_EQ(index.findFileByName(QStringLiteral("a.tvlres")), index.find(1));
    // Each file's line as the project keeps it, read from the files: none.
    Tvl::Planning::PlannedLine *first = project.plannedLines().fileLines().findLine(1);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->hasGeometry());
    ASSERT_NE(project.plannedLines().fileLines().findLine(2), nullptr);
    *first = Tvl::Planning::PlannedLine(1, QStringLiteral("Pier 7"), WriterFixtures::pierLine().stationedLine());
    project.projectSettings().plannedLineMode = 1;

    PointExportOptions options = lasOptions();
    options.format = Tvl::Decode::FileType::UserAscii;
    options.exportRejectionsToFile = false;
    PointExport job(options, Tvl::Math::CRSDef(), stationFormat());
    ASSERT_EQ(job.run(project, nullptr), 2);
    EXPECT_EQ(bytesOf(job.outputFileNames(QStringLiteral("a.tvlres")).first),
        QByteArray("1000.50 0.50 -0.50\r\n1001.50 1.50 -0.50\r\n1002.50 2.50 -0.50\r\n"));
    EXPECT_EQ(bytesOf(job.outputFileNames(QStringLiteral("b.tvlres")).first),
        QByteArray("1000.50 0.00 0.00\r\n1001.50 0.00 0.00\r\n1002.50 0.00 0.00\r\n"));
}

// A file sailed along "Pier 7" in a project whose reference line is "East": the user-defined
// ASCII export measures along the project's line.
TEST_F(PointExportTest, TheProjectsReferenceLineReplacesTheLineTheFileCarries)
{
    createProject({ WriterFixtures::writeLineFile(
        sources() + QStringLiteral("/0001.tvlres"), WriterFixtures::pierLine(), singleBeamPings()) });
    fixEastLine(project);
    PointExportOptions options = lasOptions();
    options.format = Tvl::Decode::FileType::UserAscii;
    options.exportRejectionsToFile = false;
    PointExport job(options, Tvl::Math::CRSDef(), stationFormat());
    ASSERT_EQ(job.run(project, nullptr), 1);
    // 10.5 m and on along "East", 1.5 m to the right of it.
    EXPECT_EQ(bytesOf(job.outputFileNames(QStringLiteral("0001.tvlres")).first),
        QByteArray("1000.50 10.50 1.50\r\n1001.50 11.50 1.50\r\n1002.50 12.50 1.50\r\n"));
}

// An output is judged by the points it received, whatever a format writes before the first
// one: a user-defined ASCII file of header lines, a GSF file of header records and an XYZ file
// that received no point are all removed and not counted. "clean" holds accepted points only,
// "dirty" rejected ones only; the main output takes accepted points, the side file rejected.
TEST_F(PointExportTest, AnOutputThatReceivedNoPointIsRemovedAndNotCounted)
{
    std::vector<Tvl::Data::PingResult> dirty;
    for (int p = 0; p < 3; ++p) {
        dirty.push_back(WriterFixtures::makePing(1.7e9 + 10 + p, 1100.5 + p, 1.0,
            { { { 1100.5 + p, 0.5 }, -4.0 }, { { 1100.5 + p, 1.5 }, -5.0 } }));
        for (Tvl::Data::PingBeam &beam : dirty.back().beams)
            beam.flags |= Tvl::Data::PingResult::BeamFlagRejected;
    }
    createProject({ makeFile(QStringLiteral("clean.tvlres"), 1000.0, 3),
        makeSurvey(QStringLiteral("dirty.tvlres"), dirty) });
    // An area round the dirty file alone.
    Tvl::Util::GeometryEntry area;
    area.id = 4;
    for (const auto &p : { std::make_pair(1100.0, 0.0), std::make_pair(1103.0, 0.0),
             std::make_pair(1103.0, 2.0), std::make_pair(1100.0, 2.0) })
        area.line.addPoint(Tvl::Math::Point3D(p.first, p.second, 0.0));
    project.selectedAreas().append(area);
    project.setCurrentSelectedAreaId(4);

    auto withHeader
        = std::make_shared<Tvl::Decode::Fmt::FormatDef>(Tvl::Decode::Fmt::makeXyzFormat(false));
    withHeader->headerLines = QStringList { QStringLiteral("Easting Northing Height") };
    const struct
    {
        const char *name;
        int format;
        std::shared_ptr<const Tvl::Decode::ICodecOptions> codec;
    } formats[] = {
        { "user ASCII with header lines", Tvl::Decode::FileType::UserAscii, withHeader },
        { "GSF", Tvl::Decode::FileType::Gsf, nullptr },
        { "XYZ ASCII", Tvl::Decode::FileType::Xyz, nullptr },
    };
    // Which outputs stay: of clean and dirty one file each, or one file for both, or one file
    // for the area round dirty.
    const struct
    {
        int fileMode;
        int inputSelection;
        std::vector<std::pair<const char *, bool>> kept; // input name, side file
    } runs[] = {
        { 2, PointExportOptions::EntireSurvey, { { "clean.tvlres", false }, { "dirty.tvlres", true } } },
        { 1, PointExportOptions::EntireSurvey, { { "Survey", false }, { "Survey", true } } },
        { 1, PointExportOptions::SelectedArea, { { "Survey", true } } },
    };
    int k = 0;
    for (const auto &f : formats) {
        for (const auto &r : runs) {
            SCOPED_TRACE(std::string(f.name) + ", mode " + std::to_string(r.fileMode) + ", selection "
                + std::to_string(r.inputSelection));
            PointExportOptions options = lasOptions();
            options.format = f.format;
            options.outputFileMode = r.fileMode;
            options.outputFileName = QStringLiteral("Survey");
            options.inputSelection = r.inputSelection;
            options.outputFolder += QStringLiteral("/%1").arg(++k);
            QDir().mkpath(options.outputFolder);
            PointExport job(options, Tvl::Math::CRSDef(32631), f.codec);
            std::set<QString> kept;
            for (const auto &output : r.kept) {
                const auto names = job.outputFileNames(QString::fromLatin1(output.first));
                kept.insert(output.second ? names.second : names.first);
            }
            EXPECT_EQ(job.run(project, nullptr), int(kept.size()));
            EXPECT_EQ(job.createdFiles(), kept);
            EXPECT_TRUE(job.failures().isEmpty());
            QStringList present;
            for (const QString &name : QDir(options.outputFolder).entryList(QDir::Files))
                present << options.outputFolder + QLatin1Char('/') + name;
            EXPECT_EQ(present, QStringList(kept.begin(), kept.end()));
            for (const QString &path : kept)
                EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
        }
    }
}

// One output for all inputs is tried for each input that reaches it; where it cannot be made,
// the list of failures names it once. (The tests run as root, for whom a read-only folder takes
// files: a missing folder and a path under a plain file fail for anyone.)
TEST_F(PointExportTest, OneOutputForAllInputsThatCannotBeMadeIsNamedOnce)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 2),
        makeFile(QStringLiteral("b.tvlres"), 1010.0, 2), makeFile(QStringLiteral("c.tvlres"), 1020.0, 2) });
    const QString aFile = m_dir.filePath(QStringLiteral("plain.txt"));
    QFile plain(aFile);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();
    const struct
    {
        QString folder;
        int error;
    } cases[] = {
        { m_dir.filePath(QStringLiteral("missing/Export")), ENOENT },
        { aFile + QStringLiteral("/Export"), ENOTDIR },
    };
    for (const auto &c : cases) {
        for (const int format : { Tvl::Decode::FileType::Fau, Tvl::Decode::FileType::Gsf }) {
            SCOPED_TRACE(c.folder.toStdString() + " " + std::to_string(format));
            PointExportOptions options;
            options.format = format;
            options.outputFileMode = 1;
            options.outputFileName = QStringLiteral("Survey");
            options.outputFolder = c.folder;
            PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
            EXPECT_EQ(job.run(project, nullptr), 0);
            const QString main = job.outputFileNames(QStringLiteral("a.tvlres")).first;
            EXPECT_EQ(job.failures(),
                QStringList { main + QStringLiteral(": ")
                    + QString::fromLocal8Bit(std::strerror(c.error)) });
        }
    }
}

// Every format the export dialog offers (LAZ as LAS, where LASzip is built in): of "clean" (accepted points only) and "dirty"
// (rejected only), exported one file each with accepted points and the side file of rejected
// ones, the main output of dirty and the side file of clean receive no point. Whatever a format
// writes or names, what is left in the folder is what the run counts, and no file is empty.
TEST_F(PointExportTest, EveryOfferedFormatKeepsOnlyTheOutputsThatReceivedPoints)
{
    std::vector<Tvl::Data::PingResult> dirty;
    for (int p = 0; p < 3; ++p) {
        dirty.push_back(WriterFixtures::makePing(1.7e9 + 10 + p, 1100.5 + p, 1.0,
            { { { 1100.5 + p, 0.5 }, -4.0 }, { { 1100.5 + p, 1.5 }, -5.0 } }));
        for (Tvl::Data::PingBeam &beam : dirty.back().beams)
            beam.flags |= Tvl::Data::PingResult::BeamFlagRejected;
    }
    createProject({ makeFile(QStringLiteral("clean.tvlres"), 1000.0, 3),
        makeSurvey(QStringLiteral("dirty.tvlres"), dirty) });
    for (const int format : { Tvl::Decode::FileType::Fau, Tvl::Decode::FileType::Xyz,
             Tvl::Decode::FileType::Gsf, Tvl::Decode::FileType::Las, Tvl::Decode::FileType::Mbes, Tvl::Decode::FileType::RwsRaai,
             Tvl::Decode::FileType::RwsRaaiBbh, Tvl::Decode::FileType::RwsRaai2 }) {
        for (const int fileMode : { 1, 2 }) {
            SCOPED_TRACE(std::to_string(format) + ", mode " + std::to_string(fileMode));
            PointExportOptions options = lasOptions();
            options.format = format;
            options.outputFileMode = fileMode;
            options.outputFileName = QStringLiteral("Survey");
            options.inputSelection = PointExportOptions::EntireSurvey;
            options.exportAcceptedOnly = true;
            options.exportRejectionsToFile = true;
            options.outputFolder += QStringLiteral("/%1-%2").arg(format).arg(fileMode);
            QDir().mkpath(options.outputFolder);
            PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
            // One main output and one side file, whichever the mode.
            EXPECT_EQ(job.run(project, nullptr), 2);
            EXPECT_TRUE(job.failures().isEmpty()) << job.failures().join('|').toStdString();
            std::set<QString> present;
            for (const QString &name : QDir(options.outputFolder).entryList(QDir::Files)) {
                present.insert(options.outputFolder + QLatin1Char('/') + name);
                EXPECT_GT(QFileInfo(options.outputFolder + QLatin1Char('/') + name).size(), 0)
                    << name.toStdString();
            }
            EXPECT_EQ(job.createdFiles(), present);
        }
    }
}

// The list of outputs that could not be made names each once, however many inputs reach one
// output, and counts no file that does not exist.
TEST_F(PointExportTest, AFailedOutputIsNamedOnceForAnyNumberOfInputs)
{
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << makeFile(QStringLiteral("in%1.tvlres").arg(i), 1000.0 + 10 * i, 2);
    createProject(files);
    for (const int inputs : { 1, 3, 12 }) {
        SCOPED_TRACE(inputs);
        // An area round the first inputs.
        Tvl::Util::GeometryEntry area;
        area.id = inputs;
        const double east = 1000.0 + 10 * inputs - 5;
        for (const auto &p : { std::make_pair(999.0, -1.0), std::make_pair(east, -1.0),
                 std::make_pair(east, 3.0), std::make_pair(999.0, 3.0) })
            area.line.addPoint(Tvl::Math::Point3D(p.first, p.second, 0.0));
        project.selectedAreas().append(area);
        project.setCurrentSelectedAreaId(inputs);
        for (const bool sideFile : { false, true }) {
            PointExportOptions options;
            options.format = Tvl::Decode::FileType::Xyz;
            options.outputFileMode = 1;
            options.outputFileName = QStringLiteral("Survey");
            options.inputSelection = PointExportOptions::SelectedArea;
            options.outputFolder = m_dir.filePath(QStringLiteral("missing/Export"));
            options.exportRejectionsToFile = sideFile;
            PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
            EXPECT_EQ(int(job.collectInputFiles(project).size()), inputs);
            EXPECT_EQ(job.run(project, nullptr), 0);
            const QString main = job.outputFileNames(QStringLiteral("in0.tvlres")).first;
            const QString listed = main + QStringLiteral(": ")
                + QString::fromLocal8Bit(std::strerror(ENOENT));
            EXPECT_EQ(job.failures(), QStringList { listed });
            EXPECT_EQ(PointExport::fileListText(job.failures()), listed);
        }
    }
}

// Files an earlier export left at the paths of a new one, of every format the export dialog
// offers, one output or one per input file, with the side file of rejected points: the run
// removes only what it made or wrote when stopped, and every output it gave no point when run
// to its end. Every point is accepted, so the side file receives none.
// A run stopped at its first report has given the main output one ping. What each writer does
// and when: FAU, XYZ, MBES, GSF and BBH into one file empty their file as they open it (FAU,
// XYZ and MBES drop at a cancel what their tasks have not written yet, so a stopped run may
// leave their main output empty, and so removed); LAS makes its file with its first point, so
// its side file is never touched; BBH with one file per planned line writes its files at a
// normal end alone, so a stopped run touches neither.
TEST_F(PointExportTest, AnExportLeavesInPlaceTheFilesOfAnEarlierExportThatItDidNotWrite)
{
    createProject({ WriterFixtures::writeLineFile(
        sources() + QStringLiteral("/0001.tvlres"), WriterFixtures::pierLine(), singleBeamPings()) });
    const QByteArray earlier("earlier export\r\n");
    namespace T = Tvl::Decode::FileType;
    const struct
    {
        int format;
        const char *suffix;
        bool sideTouched;
        bool dropsAtCancel;
    } formats[] = { { T::Fau, ".fau", true, true }, { T::Xyz, ".pts", true, true },
        { T::Gsf, ".gsf", true, false }, { T::Las, ".las", false, false },
        { T::Mbes, ".mbes", true, true }, { T::RwsRaai, ".pts", true, false },
        { T::RwsRaaiBbh, ".pts", true, false }, { T::RwsRaai2, ".pts", true, false } };
    int k = 0;
    for (const auto &f : formats) {
        for (const int fileMode : { 1, 2 }) {
            for (const bool stopped : { true, false }) {
                SCOPED_TRACE(std::to_string(f.format) + ", mode " + std::to_string(fileMode)
                    + (stopped ? ", stopped" : ", to its end"));
                PointExportOptions options = lasOptions();
                options.format = f.format;
                options.outputFileMode = fileMode;
                options.outputFileName = QStringLiteral("Survey");
                options.exportAcceptedOnly = true;
                options.exportRejectionsToFile = true;
                options.outputFolder += QStringLiteral("/%1").arg(++k);
                QDir().mkpath(options.outputFolder);
                const bool perLine = fileMode == 2
                    && (f.format == T::RwsRaai || f.format == T::RwsRaaiBbh
                        || f.format == T::RwsRaai2);
                const QString base = options.outputFolder
                    + (perLine ? QStringLiteral("/Pier 7")
                               : fileMode == 2 ? QStringLiteral("/0001") : QStringLiteral("/Survey"));
                const QString suffix = perLine ? QString() : QString::fromLatin1(f.suffix);
                const QString main = base + suffix;
                const QString side = base + QStringLiteral(".rejected") + suffix;
                for (const QString &path : { main, side }) {
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    ASSERT_EQ(file.write(earlier), earlier.size());
                }

                PointExport job(options, Tvl::Math::CRSDef(32631), nullptr);
                StopAtFirstReport stop;
                Tvl::Util::ProgressDummy goOn;
                const int count = job.run(project, stopped ? &stop : &goOn);
                EXPECT_TRUE(job.failures().isEmpty()) << job.failures().join('|').toStdString();
                const bool untouched = perLine && stopped;
                const QByteArray mainBytes = bytesOf(main);
                if (untouched) {
                    EXPECT_EQ(mainBytes, earlier);
                    EXPECT_EQ(count, 0);
                    EXPECT_EQ(job.createdFiles(), std::set<QString>());
                    EXPECT_EQ(job.incompleteFile(), QString());
                } else if (stopped && f.dropsAtCancel && !QFile::exists(main)) {
                    EXPECT_EQ(count, 0);
                    EXPECT_EQ(job.createdFiles(), std::set<QString>());
                } else {
                    EXPECT_NE(mainBytes, earlier);
                    EXPECT_FALSE(mainBytes.isEmpty());
                    EXPECT_EQ(count, stopped ? -1 : 1);
                    EXPECT_EQ(job.createdFiles(), std::set<QString> { main });
                    EXPECT_EQ(job.incompleteFile(), stopped ? main : QString());
                }
                // A run to its end removes the side file it gave no point, touched or not.
                if ((f.sideTouched || !stopped) && !untouched) {
                    EXPECT_FALSE(QFile::exists(side));
                } else {
                    EXPECT_EQ(bytesOf(side), earlier);
                }
            }
        }
    }
}

// Line b's point file renamed over line a's by another program after the import: a is not
// exported from b's bytes nor left out unsaid; b is exported as it is.
TEST_F(PointExportTest, APointFileReplacedSinceTheImportIsNamedAndNotExported)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3),
        makeFile(QStringLiteral("b.tvlres"), 1010.0, 2) });
    const QString a = pointFile(1);
    const QString copy = a + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(pointFile(2), copy));
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(a).constData()), 0);
    PointExportOptions options = lasOptions();
    PointExport job(options, project.getIndex().getProjectCrs(), nullptr);
    Tvl::Util::ProgressDummy progress;
    EXPECT_EQ(job.run(project, &progress), 1);
    EXPECT_EQ(job.failures(),
        QStringList { a
            + QStringLiteral(": replaced or removed by another program since the project opened "
                             "it; its points were not exported") });
    EXPECT_EQ(QDir(options.outputFolder).entryList(QDir::Files), QStringList { "b.las" });
    // 2 pings of 2 beams.
    EXPECT_EQ(lasFields(options.outputFolder + QStringLiteral("/b.las")).value(5), "4");
}

// Line a's point file cut by another program inside its last ping after the import: the pings
// before the cut are exported and the failures name the file and where it ends.
TEST_F(PointExportTest, APointFileCutSinceTheImportIsNamedBesideWhatWasRead)
{
    createProject({ makeFile(QStringLiteral("a.tvlres"), 1000.0, 3) });
    const QString a = pointFile(1);
    Tvl::Sp::FileQueryResults found;
    ASSERT_TRUE(project.getIndex().readPingsOfFile(found, 1));
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].values.size(), 3u);
    const qint64 last = qint64(found[0].values.back().record.position);
    QFile file(a);
    ASSERT_TRUE(file.resize(last + 4));
    PointExportOptions options = lasOptions();
    PointExport job(options, project.getIndex().getProjectCrs(), nullptr);
    Tvl::Util::ProgressDummy progress;
    job.run(project, &progress);
    ASSERT_EQ(job.failures().size(), 1) << job.failures().join('|').toStdString();
    EXPECT_EQ(job.failures()[0].toStdString(),
        (QStringLiteral("The point file ") + QDir::toNativeSeparators(a)
            + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                             "the pings from byte %1 on were not read.")
                  .arg(last))
            .toStdString());
    // 2 pings of 2 beams.
    EXPECT_EQ(lasFields(options.outputFolder + QStringLiteral("/a.las")).value(5), "4");
}
