#include "decode/gsf/GsfReader.h"

#include "data/results/PingResult.h"
#include "decode/export/PointExporterGsf.h"
#include "decode/files/FileTypes.h"
#include "decode/gsf/GsfFile.h"
#include "decode/gsf/GsfPingUpdater.h"
#include "decode/gsf/GsfWriter.h"
#include "decode/registry/ReaderFactory.h"
#include "testing/ChangedWhileReadText.h"
#include "util/ByteWriter.h"
#include "util/MappedFile.h"

#include "GsfTestRecords.h"
#include "testing/UnreadableBlock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;
using Tvl::Decode::GsfReader;
using Tvl::Decode::ResultReaderOptions;
using Tvl::Util::ByteWriter;
namespace Gsf = Tvl::Decode::Gsf;
using namespace GsfTestRecords;

namespace {

// UTM zone 31N at 3 E 52 N (cs2cs, EPSG 4326 to 32631): on the central meridian, so no
// grid convergence and the central scale factor.
constexpr double eastingAt3E52N = 500000.0;
constexpr double northingAt3E52N = 5761038.212590;
constexpr double centralScale = 0.9996;

HandPing twoBeamPing()
{
    HandPing p;
    p.beams = { { 2000, 500, 300, -4500, -40, 0 }, { 2100, -600, 0, 4500, -41, 1 } };
    return p;
}

class GsfReaderTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("test.gsf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // A header, the two-beam ping and a wide one of 2000 beams.
    static QByteArray mappedHead()
    {
        HandPing wide;
        for (int i = 0; i < 2000; ++i)
            wide.beams.push_back({ qint16(2000 + i), 500, 300, -4500, -40, 0 });
        return headerRecord() + pingRecord(twoBeamPing()) + pingRecord(wide);
    }
    // The head, then an unknown record, stepped over unread, that takes the file past the
    // mapping threshold; empty when not written.
    QString writeMapped(const QByteArray &head)
    {
        const qint64 filler = Tvl::Util::MappedFile::defaultThreshold + 4096;
        QByteArray frame;
        ByteWriter w(frame, QSysInfo::BigEndian);
        w.u32(quint32(filler));
        w.u32(99);
        const QString path = write(head + frame);
        return QFile::resize(path, head.size() + frame.size() + filler) ? path : QString();
    }

    static ResultReaderOptions utm31()
    {
        ResultReaderOptions options;
        options.crs = Tvl::Math::CRSDef(32631);
        return options;
    }

    QTemporaryDir dir;
};

TEST_F(GsfReaderTest, HandBuiltPingIsPlacedInTheGrid)
{
    GsfReader reader(utm31());
    ASSERT_TRUE(reader.open(write(headerRecord() + pingRecord(twoBeamPing()))));
    EXPECT_EQ(reader.formatNumber(), 1);
    EXPECT_TRUE(reader.hasGeographicPositions());

    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_DOUBLE_EQ(ping.time, 1600000000.25);
    EXPECT_NEAR(ping.tdEasting, eastingAt3E52N, 1e-3);
    EXPECT_NEAR(ping.tdNorthing, northingAt3E52N, 1e-3);
    EXPECT_NEAR(ping.tdHeight, 0.0, 1e-6); // unknown height
    EXPECT_NEAR(ping.heading, 90.0, 1e-6);
    EXPECT_NEAR(ping.pitch, 1.5, 1e-9);
    EXPECT_NEAR(ping.roll, -2.5, 1e-9);
    EXPECT_NEAR(ping.heave, -0.15, 1e-9);
    EXPECT_EQ(ping.pingNumber, 1); // no counter in the file: the running count
    EXPECT_EQ(ping.recordPosition, 1);
    EXPECT_EQ(ping.storedRecordPosition, 1);
    EXPECT_EQ(ping.recordLength, 2);
    EXPECT_TRUE(ping.flags & 0x20);

    ASSERT_EQ(ping.beams.size(), 2u);
    // Heading 90: forward is east, starboard south.
    const auto &first = ping.beams[0];
    EXPECT_EQ(first.beamNumber, 1);
    EXPECT_NEAR(first.easting, eastingAt3E52N + 3.0, 1e-3);
    EXPECT_NEAR(first.northing, northingAt3E52N - 5.0, 1e-3);
    EXPECT_NEAR(first.height, -20.0, 1e-6);
    EXPECT_FLOAT_EQ(first.beamAngle, -45.0f);
    EXPECT_FLOAT_EQ(first.intensity, -20.0f);
    EXPECT_DOUBLE_EQ(first.time, ping.time);
    EXPECT_EQ(first.flags, 0);
    const auto &second = ping.beams[1];
    EXPECT_NEAR(second.northing, northingAt3E52N + 6.0, 1e-3);
    EXPECT_NEAR(second.height, -21.0, 1e-6);
    EXPECT_FLOAT_EQ(second.intensity, -20.5f);
    EXPECT_EQ(second.flags, 0x03); // beam flag bit 0
    EXPECT_EQ(second.ping, &ping);

    EXPECT_FALSE(reader.readNextPing(ping));
    EXPECT_EQ(reader.progressPercent(), 100);
}

TEST_F(GsfReaderTest, RecordWithChecksumIsRead)
{
    // Bit 31 of the id word: a four-byte checksum follows the frame.
    QByteArray ping = pingRecord(twoBeamPing());
    ping[4] = char(quint8(ping[4]) | 0x80);
    ping.insert(8, QByteArray(4, '\x5a'));
    GsfReader reader(utm31());
    ASSERT_TRUE(reader.open(write(headerRecord() + ping)));
    PingResult result;
    ASSERT_TRUE(reader.readNextPing(result));
    EXPECT_NEAR(result.beams[1].height, -21.0, 1e-6);
    EXPECT_FALSE(reader.readNextPing(result));
}

TEST_F(GsfReaderTest, IgnoredPingRejectsEveryBeam)
{
    HandPing p = twoBeamPing();
    p.pingFlags = 0x0001;
    GsfReader reader(utm31());
    ASSERT_TRUE(reader.open(write(headerRecord() + pingRecord(p))));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    for (const auto &beam : ping.beams)
        EXPECT_EQ(beam.flags, 0x03);
}

TEST_F(GsfReaderTest, LaterPingsKeepTheScaleFactorsAndCountOn)
{
    HandPing second = twoBeamPing();
    second.withScales = false;
    second.withAmplitude = false;
    second.seconds += 1;
    second.heightMm = 12500;
    HandPing empty;
    empty.withScales = false;
    GsfReader reader(utm31());
    ASSERT_TRUE(reader.open(write(headerRecord() + pingRecord(twoBeamPing())
        + record(6, QByteArray(8, '\0')) + pingRecord(empty) + pingRecord(second))));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    ASSERT_TRUE(reader.readNextPing(ping));
    // The empty ping is counted, not delivered.
    EXPECT_EQ(ping.pingNumber, 3);
    EXPECT_NEAR(ping.tdHeight, 12.5, 1e-6);
    EXPECT_NEAR(ping.beams[0].height, -20.0, 1e-6);
    EXPECT_FLOAT_EQ(ping.beams[0].intensity, 0.0f);
    EXPECT_FALSE(ping.flags & 0x20);
    EXPECT_FALSE(reader.readNextPing(ping));
}

TEST_F(GsfReaderTest, ScaleFactorsStoredLaterDoNotServeEarlierPings)
{
    HandPing first = twoBeamPing();
    first.withScales = false;
    GsfReader reader(utm31());
    // Opening looks through the whole file for processing parameters first.
    ASSERT_TRUE(reader.open(write(headerRecord() + pingRecord(first) + pingRecord(twoBeamPing()))));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_DOUBLE_EQ(ping.beams[0].height, 0.0); // its arrays cannot be scaled
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_NEAR(ping.beams[0].height, -20.0, 1e-6);
}

TEST_F(GsfReaderTest, AppliedTransducerOffsetMovesTheReference)
{
    HandPing p = twoBeamPing();
    p.headingCentiDeg = 0;
    GsfReader reader(utm31());
    const QByteArray file = headerRecord()
        + parametersRecord(
            { "REFERENCE TIME=1970/001 00:00:00", "APPLIED_TRANSDUCER_OFFSET=1.0,2.0,3.0" })
        + pingRecord(p);
    ASSERT_TRUE(reader.open(write(file)));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    // Pitch 1.5 and roll -2.5 turn the lever arm too: forward 1, starboard 2, down 3
    // under Ry(1.5 deg) Rx(-2.5 deg), by hand: north 1.075830, east 2.128955, down 2.882732.
    EXPECT_NEAR(ping.tdEasting - eastingAt3E52N, 2.128955 * centralScale, 1e-3);
    EXPECT_NEAR(ping.tdNorthing - northingAt3E52N, 1.075830 * centralScale, 1e-3);
    EXPECT_NEAR(ping.tdHeight, -2.882732, 1e-4);
}

TEST_F(GsfReaderTest, FileWithoutParametersHasNoLeverArm)
{
    HandPing p = twoBeamPing();
    p.headingCentiDeg = 0;
    GsfReader reader(utm31());
    ASSERT_TRUE(reader.open(write(headerRecord() + pingRecord(p))));
    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_NEAR(ping.tdEasting, eastingAt3E52N, 1e-3);
    EXPECT_NEAR(ping.tdHeight, 0.0, 1e-9);
}

TEST_F(GsfReaderTest, FirstPositionAndRefusedFiles)
{
    GsfReader reader(utm31());
    ASSERT_TRUE(reader.open(
        write(headerRecord() + record(6, QByteArray(4, 'x')) + pingRecord(twoBeamPing()))));
    double latitude = 0.0;
    double longitude = 0.0;
    ASSERT_TRUE(reader.firstPosition(latitude, longitude));
    EXPECT_DOUBLE_EQ(latitude, 52.0);
    EXPECT_DOUBLE_EQ(longitude, 3.0);
    PingResult ping;
    EXPECT_FALSE(reader.readNextPing(ping)); // stays after that ping

    EXPECT_FALSE(reader.open(write(QByteArray("not a gsf file at all"))));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.progressPercent(), 0);
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("missing.gsf"))));
}

TEST_F(GsfReaderTest, TruncatedOrOverrunningRecordEndsTheRead)
{
    const QByteArray good = pingRecord(twoBeamPing());
    QByteArray truncated = good.left(good.size() - 3);
    // A subrecord claiming more bytes than its record holds.
    QByteArray overrun = good;
    overrun[8 + 56 + 3] = char(0x7F);
    for (const QByteArray &bad : { truncated, overrun }) {
        GsfReader reader(utm31());
        ASSERT_TRUE(reader.open(write(headerRecord() + good + bad + good)));
        PingResult ping;
        EXPECT_TRUE(reader.readNextPing(ping));
        EXPECT_FALSE(reader.readNextPing(ping));
        EXPECT_FALSE(reader.readNextPing(ping));
    }
}

// A file large enough to be mapped, cut shorter by another program while it is read: on the
// page boundary inside the wide ping's depths, or where that ping's record starts inside a page
// (as a shorter copy of the file ends; the rest of that page reads as zeros without a fault).
// The ping that reached the cut is not given as a ping, the reading ends there, and the user is
// told from where: the wide ping's record on.
TEST_F(GsfReaderTest, APingCutOffByAnotherProgramWhileMappedEndsTheRead)
{
    const qint64 wideAt = headerRecord().size() + pingRecord(twoBeamPing()).size();
    ASSERT_LT(wideAt + 300, 4096);
    ASSERT_NE(0, wideAt % 4096);
    for (const qint64 cutAt : { qint64(4096), wideAt }) {
        SCOPED_TRACE(cutAt);
        const QByteArray head = mappedHead();
        const QString path = writeMapped(head);
        ASSERT_FALSE(path.isEmpty());

        GsfReader reader(utm31());
        ASSERT_TRUE(reader.open(path));
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        ASSERT_GT(head.size(), cutAt);
        ASSERT_TRUE(reader.readError().isEmpty());
        ASSERT_TRUE(QFile::resize(path, cutAt));
        EXPECT_FALSE(reader.readNextPing(ping));
        EXPECT_FALSE(reader.readNextPing(ping));
        EXPECT_EQ(reader.readError(),
            path
                + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                                 "the pings from byte %1 on were not read")
                      .arg(wideAt))
            << reader.readError().toStdString();
    }
}

// Cut inside a page, so that a record reaches past the cut and its rest reads as zeros without
// a fault: inside the second ping, which lies in the first page, or inside the last page. No
// ping that reaches past the cut is handed out, and the user is told from where. A cut where
// the second ping ends leaves that ping whole, though the page after it is gone.
TEST_F(GsfReaderTest, APingReachingPastACutInsideAPageIsNotHandedOut)
{
    const qint64 secondAt = headerRecord().size() + pingRecord(twoBeamPing()).size();
    const QByteArray head = headerRecord() + pingRecord(twoBeamPing()) + pingRecord(twoBeamPing());
    ASSERT_LT(head.size(), 4096);
    const qint64 fileSize = head.size() + 8 + Tvl::Util::MappedFile::defaultThreshold + 4096;
    struct Cut
    {
        qint64 at;
        int pings;
        qint64 told;
    };
    for (const Cut &cut : { Cut { secondAt + pingRecord(twoBeamPing()).size() / 2, 0, secondAt },
             Cut { fileSize - 100, 1, head.size() }, Cut { head.size(), 1, head.size() } }) {
        SCOPED_TRACE(cut.at);
        ASSERT_NE(0, cut.at % 4096);
        const QString path = writeMapped(head);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_EQ(fileSize, QFileInfo(path).size());

        GsfReader reader(utm31());
        ASSERT_TRUE(reader.open(path));
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        ASSERT_TRUE(QFile::resize(path, cut.at));
        int handed = 0;
        while (handed < 4 && reader.readNextPing(ping))
            ++handed;
        EXPECT_EQ(handed, cut.pings);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, QStringLiteral("pings"), cut.told));
    }
}

TEST_F(GsfReaderTest, PingHeaderFollowsTheFileVersion)
{
    // The ping header is 42 bytes before version 03.01 and 56 from it on; a version that
    // cannot be read is taken as the current layout. The second ping has no scale factors
    // of its own.
    struct Case
    {
        const char *version;
        bool withHeights;
        double height;
    };
    const Case cases[] = {
        { "GSF-v01.09", false, 0.0 },
        { "GSF-v02.09", false, 0.0 },
        { "GSF-v03.01", true, 12.5 },
        { "GSF-v03.07", true, 12.5 },
        { "GSF-vxx.yy", true, 12.5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        HandPing first = twoBeamPing();
        first.withHeights = c.withHeights;
        first.heightMm = 12500;
        HandPing second = first;
        second.withScales = false;
        second.seconds += 1;
        GsfReader reader(utm31());
        ASSERT_TRUE(
            reader.open(write(headerRecord(c.version) + pingRecord(first) + pingRecord(second))));

        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        EXPECT_DOUBLE_EQ(ping.time, 1600000000.25);
        EXPECT_NEAR(ping.tdEasting, eastingAt3E52N, 1e-3);
        EXPECT_NEAR(ping.tdNorthing, northingAt3E52N, 1e-3);
        EXPECT_NEAR(ping.tdHeight, c.height, 1e-6);
        EXPECT_NEAR(ping.heading, 90.0, 1e-6);
        EXPECT_NEAR(ping.pitch, 1.5, 1e-9);
        EXPECT_NEAR(ping.roll, -2.5, 1e-9);
        EXPECT_NEAR(ping.heave, -0.15, 1e-9);
        ASSERT_EQ(ping.beams.size(), 2u);
        EXPECT_NEAR(ping.beams[0].easting, eastingAt3E52N + 3.0, 1e-3);
        EXPECT_NEAR(ping.beams[0].northing, northingAt3E52N - 5.0, 1e-3);
        EXPECT_NEAR(ping.beams[0].height, -20.0, 1e-6);
        EXPECT_FLOAT_EQ(ping.beams[0].beamAngle, -45.0f);
        EXPECT_FLOAT_EQ(ping.beams[0].intensity, -20.0f);
        EXPECT_EQ(ping.beams[0].flags, 0);
        EXPECT_NEAR(ping.beams[1].northing, northingAt3E52N + 6.0, 1e-3);
        EXPECT_NEAR(ping.beams[1].height, -21.0, 1e-6);
        EXPECT_EQ(ping.beams[1].flags, 0x03);

        ASSERT_TRUE(reader.readNextPing(ping));
        EXPECT_DOUBLE_EQ(ping.time, 1600000001.25);
        ASSERT_EQ(ping.beams.size(), 2u);
        EXPECT_NEAR(ping.beams[1].height, -21.0, 1e-6);
        EXPECT_FALSE(reader.readNextPing(ping));
    }
}

// Points as the project holds them for a stored two-beam ping: its heights, new states.
PingResult statePing(int recordPosition, quint8 firstFlags, quint8 secondFlags)
{
    PingResult ping;
    ping.recordPosition = recordPosition;
    for (int i = 0; i < 2; ++i) {
        PingBeam beam;
        beam.beamNumber = i + 1;
        beam.height = i == 0 ? -20.0 : -21.0;
        beam.flags = i == 0 ? firstFlags : secondFlags;
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

TEST_F(GsfReaderTest, StateUpdateOfAnOldFileRewritesOnlyTheBeamFlags)
{
    using Tvl::Decode::IPointExporter;
    HandPing first = twoBeamPing();
    first.withHeights = false;
    HandPing second = first;
    second.withScales = false;
    second.seconds += 1;
    const QByteArray header = headerRecord("GSF-v02.09");
    const QByteArray before = header + pingRecord(first) + pingRecord(second);
    const QString path = write(before);

    Tvl::Decode::PointExporterGsf exporter { QString() };
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeUpdate, IPointExporter::SelectAll, true));
    // First ping: beam 1 rejected with reason 0x04, beam 2 stays rejected. Second ping:
    // beam 2 accepted again.
    EXPECT_TRUE(exporter.updatePing(
        statePing(1, PingResult::BeamFlagRejected | 0x04, PingResult::BeamFlagRejected)));
    EXPECT_TRUE(exporter.updatePing(statePing(2, 0, 0)));
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));

    first.beams[0].flag = 0x05;
    second.beams[1].flag = 0x00;
    const QByteArray expected = header + pingRecord(first) + pingRecord(second);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.toHex().toStdString(), expected.toHex().toStdString());
    int changed = 0;
    for (int i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    EXPECT_EQ(changed, 2);
}

TEST(GsfParameters, GeoidNames)
{
    struct Case
    {
        std::vector<QByteArray> texts;
        bool accepted;
    };
    const std::vector<Case> cases = {
        { {}, true },
        { { QByteArray("GEOID=WGS-84\0", 13) }, true },
        { { QByteArray("GEOID= unknown \0", 16) }, true },
        { { QByteArray("GEOID=etrs-89\0", 14) }, true },
        { { QByteArray("GEOID=NAD-83\0", 13) }, false },
        { { QByteArray("DEPTH_CALCULATION=CORRECTED\0", 28), QByteArray("GEOID\0", 6) }, false },
    };
    for (const Case &c : cases) {
        Gsf::ProcessingParameters parameters;
        parameters.texts = c.texts;
        EXPECT_EQ(GsfReader::isGeoidAccepted(parameters), c.accepted);
    }
}

TEST(GsfWriterTest, HeaderAndFrameFollowTheFormat)
{
    const QByteArray header = Gsf::GsfWriter::frameRecord(1, Gsf::GsfWriter::encodeHeader());
    EXPECT_EQ(header, headerRecord());
    // Five data bytes are padded to eight.
    const QByteArray framed = Gsf::GsfWriter::frameRecord(6, QByteArray("abcde"));
    EXPECT_EQ(framed.toHex(), QByteArray("00000008000000066162636465000000"));
    Gsf::ProcessingParameters parameters;
    parameters.seconds = 1600000000;
    parameters.texts
        = { "REFERENCE TIME=1970/001 00:00:00", "APPLIED_TRANSDUCER_OFFSET=1.0,2.0,3.0" };
    EXPECT_EQ(
        Gsf::GsfWriter::frameRecord(4, Gsf::GsfWriter::encodeProcessingParameters(parameters)),
        parametersRecord(
            { "REFERENCE TIME=1970/001 00:00:00", "APPLIED_TRANSDUCER_OFFSET=1.0,2.0,3.0" }));
}

TEST(GsfWriterTest, WrittenPingsReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.gsf"));
    Gsf::SwathPing ping;
    ping.seconds = 1600000123;
    ping.nanoseconds = 500000000;
    ping.longitude = 3.0;
    ping.latitude = 52.0;
    ping.numberOfBeams = 3;
    ping.heading = 45.0;
    ping.heave = -0.25;
    ping.height = 41.125;
    ping.depth = { 12.345, -1.5, 30.0 };
    ping.acrossTrack = { -10.0, 0.0, 10.5 };
    ping.alongTrack = { 0.25, 0.0, -0.25 };
    ping.beamAngle = { -60.0, 0.0, 60.0 };
    ping.mrAmplitude = { 3.5, 0.0, 100.0 };
    ping.beamFlags = { 0, 1, 0 };
    {
        Gsf::GsfWriter writer;
        ASSERT_TRUE(writer.open(path));
        Gsf::ProcessingParameters parameters;
        parameters.texts = { "APPLIED_TRANSDUCER_OFFSET=0.5,0,0" };
        ASSERT_TRUE(writer.writeProcessingParameters(parameters));
        ASSERT_TRUE(writer.writePing(ping));
        ASSERT_TRUE(writer.writePing(ping));
        Gsf::SwathPing wrong = ping;
        wrong.depth.pop_back();
        EXPECT_FALSE(writer.writePing(wrong));
        ASSERT_TRUE(writer.close());
    }
    Gsf::GsfFile file;
    ASSERT_TRUE(file.open(path));
    quint32 id = 0;
    Gsf::Records records;
    ASSERT_GT(file.read(Gsf::RecordNext, id, records), 0);
    EXPECT_EQ(id, Gsf::RecordProcessingParameters);
    ASSERT_EQ(records.parameters.texts.size(), 1u);
    EXPECT_EQ(records.parameters.texts[0], QByteArray("APPLIED_TRANSDUCER_OFFSET=0.5,0,0\0", 34));
    for (int k = 0; k < 2; ++k) {
        ASSERT_GT(file.read(Gsf::RecordNext, id, records), 0);
        EXPECT_EQ(id, Gsf::RecordSwathBathymetryPing);
        const Gsf::SwathPing &back = records.ping;
        EXPECT_EQ(back.seconds, ping.seconds);
        EXPECT_EQ(back.nanoseconds, ping.nanoseconds);
        EXPECT_DOUBLE_EQ(back.latitude, 52.0);
        EXPECT_DOUBLE_EQ(back.heading, 45.0);
        EXPECT_DOUBLE_EQ(back.heave, -0.25);
        EXPECT_DOUBLE_EQ(back.height, 41.125);
        ASSERT_EQ(back.numberOfBeams, 3);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(back.depth[i], ping.depth[i], 1e-9);
            EXPECT_NEAR(back.acrossTrack[i], ping.acrossTrack[i], 1e-9);
            EXPECT_NEAR(back.alongTrack[i], ping.alongTrack[i], 1e-9);
            EXPECT_NEAR(back.beamAngle[i], ping.beamAngle[i], 1e-9);
            EXPECT_NEAR(back.mrAmplitude[i], ping.mrAmplitude[i], 1e-9);
            EXPECT_EQ(back.beamFlags[i], ping.beamFlags[i]);
        }
        EXPECT_TRUE(back.travelTime.empty());
        EXPECT_TRUE(back.mcAmplitude.empty());
    }
    EXPECT_EQ(file.read(Gsf::RecordNext, id, records), 0);
    EXPECT_EQ(file.percent(), 100);
}

TEST(GsfFactory, ResultReaderForTypeFour)
{
    ResultReaderOptions options;
    auto reader = Tvl::Decode::createResultFileReader(Tvl::Decode::FileType::Gsf, options);
    ASSERT_NE(reader, nullptr);
    EXPECT_NE(dynamic_cast<GsfReader *>(reader.get()), nullptr);
}

} // namespace

// The updater finds the pings without decoding their soundings: it stops at the first ping a
// read cannot decode, as the read does, and later pings keep the scale factors stored before.
TEST_F(GsfReaderTest, UpdaterIndexesThePingsAReadReaches)
{
    const QByteArray good = pingRecord(twoBeamPing());
    // Beam flags for one of the two beams.
    QByteArray shortFlags = good;
    const int flagsWord = shortFlags.lastIndexOf(QByteArray::fromHex("10000002"));
    ASSERT_GT(flagsWord, 0);
    shortFlags[flagsWord + 3] = char(1);
    // More scale factors than there are arrays.
    QByteArray tooManyScales = good;
    tooManyScales[8 + 56 + 4 + 3] = char(200);
    // A negative number of beams.
    QByteArray negativeBeams = good;
    negativeBeams[8 + 16] = char(0xFF);
    negativeBeams[8 + 17] = char(0xFF);
    for (const QByteArray &bad : { shortFlags, tooManyScales, negativeBeams }) {
        const QString path = write(headerRecord() + good + bad + good);
        GsfReader reader(utm31());
        ASSERT_TRUE(reader.open(path));
        PingResult ping;
        EXPECT_TRUE(reader.readNextPing(ping));
        EXPECT_FALSE(reader.readNextPing(ping));
        Gsf::GsfPingUpdater updater;
        ASSERT_TRUE(updater.open(path));
        EXPECT_EQ(updater.pingCount(), 1);
    }

    // A ping without scale factors of its own takes a depth edit with the first ping's.
    HandPing unscaled = twoBeamPing();
    unscaled.withScales = false;
    const QString path = write(headerRecord() + good + pingRecord(unscaled) + good);
    {
        Gsf::GsfPingUpdater updater;
        ASSERT_TRUE(updater.open(path));
        ASSERT_EQ(updater.pingCount(), 3);
        PingResult edited = statePing(2, 0, PingResult::BeamFlagRejected);
        edited.beams[0].verticalCorrection = 0.10f;
        edited.beams[0].flags |= PingResult::BeamFlagApplyCorrection;
        EXPECT_TRUE(updater.update(edited));
    }
    Gsf::GsfFile file;
    ASSERT_TRUE(file.open(path));
    Gsf::Records records;
    quint32 id = 0;
    std::vector<std::vector<double>> depths;
    while (file.read(Gsf::RecordNext, id, records) > 0) {
        if (id == Gsf::RecordSwathBathymetryPing)
            depths.push_back(records.ping.depth);
    }
    ASSERT_EQ(depths.size(), 3u);
    EXPECT_EQ(depths[1], (std::vector<double> { 19.90, 21.00 }));
    EXPECT_EQ(depths[2], (std::vector<double> { 20.00, 21.00 }));
}

// The reads of a record take no shared file position: from several threads at once they give
// the bytes a read of one ping after another gives.
TEST_F(GsfReaderTest, RecordReadsFromSeveralThreadsGiveTheSequentialBytes)
{
    constexpr int pingCount = 3000;
    // Pings that differ in their first depth, every third with a checksum.
    const auto handPing = [](int n) {
        HandPing p = twoBeamPing();
        p.seconds += n;
        p.beams[0].depthCm = qint16(1000 + n);
        return p;
    };
    QByteArray bytes = headerRecord();
    for (int n = 0; n < pingCount; ++n) {
        QByteArray ping = pingRecord(handPing(n));
        if (n % 3 == 1) {
            ping[4] = char(quint8(ping[4]) | 0x80);
            ping.insert(8, QByteArray(4, '\x5a'));
        }
        bytes += ping;
        if (n % 100 == 0)
            bytes += parametersRecord({ "REFERENCE TIME=1970/001 00:00:00" });
    }
    const QString path = write(bytes);
    Gsf::GsfPingUpdater updater;
    ASSERT_TRUE(updater.open(path));
    ASSERT_EQ(updater.pingCount(), pingCount);

    struct Read
    {
        QByteArray record;
        QByteArray updated;
        QByteArray updatedFromRecord;
        int unitsPerMetre = 0;
        bool operator==(const Read &other) const
        {
            return record == other.record && updated == other.updated
                && updatedFromRecord == other.updatedFromRecord
                && unitsPerMetre == other.unitsPerMetre;
        }
    };
    std::vector<PingResult> edits;
    for (int n = 1; n <= pingCount; ++n) {
        PingResult edit = statePing(n, 0, PingResult::BeamFlagRejected);
        edit.beams[0].verticalCorrection = float(0.01 * (n % 7));
        edit.beams[0].flags |= PingResult::BeamFlagApplyCorrection;
        edits.push_back(edit);
    }
    const std::function<Read(const PingResult &)> readOf = [&updater](const PingResult &edit) {
        Read read;
        read.record = updater.recordOf(edit);
        read.updated = updater.updatedRecordOf(edit);
        read.updatedFromRecord = updater.updatedRecordOf(edit, read.record);
        read.unitsPerMetre = updater.depthUnitsPerMetre(edit);
        return read;
    };
    std::vector<Read> sequential;
    for (const PingResult &edit : edits)
        sequential.push_back(readOf(edit));
    ASSERT_EQ(sequential[0].record, pingRecord(handPing(0)).mid(8));
    ASSERT_EQ(sequential[1].record, pingRecord(handPing(1)).mid(8));
    for (const Read &read : sequential)
        ASSERT_FALSE(read.updated.isEmpty());

    QThreadPool::globalInstance()->setMaxThreadCount(
        std::max(4, QThreadPool::globalInstance()->maxThreadCount()));
    for (int round = 0; round < 3; ++round) {
        const std::vector<Read> concurrent
            = QtConcurrent::blockingMapped<std::vector<Read>>(edits, readOf);
        ASSERT_EQ(concurrent.size(), sequential.size());
        int differing = 0;
        for (size_t i = 0; i < concurrent.size(); ++i)
            differing += concurrent[i] == sequential[i] ? 0 : 1;
        EXPECT_EQ(differing, 0) << "round " << round;
    }
}

// A disk error inside the file gives no ping: the reader does not open rather than parse
// bytes that are not in the file.
TEST_F(GsfReaderTest, ADiskErrorInsideTheFileOpensNothing)
{
    const QByteArray bytes = headerRecord() + pingRecord(twoBeamPing()) + pingRecord(twoBeamPing());
    const QString path = write(bytes);
    GsfReader reader(utm31());
    for (const qint64 offset : { qint64(bytes.size() / 2), qint64(headerRecord().size()) }) {
        SCOPED_TRACE(offset);
        Tvl::Testing::UnreadableBlock block(path, offset);
        ASSERT_TRUE(block.isActive());
        EXPECT_FALSE(reader.open(path));
        PingResult ping;
        EXPECT_FALSE(reader.readNextPing(ping));
        EXPECT_GT(block.failedReads(), 0);
    }
    ASSERT_TRUE(reader.open(path));
    PingResult ping;
    EXPECT_TRUE(reader.readNextPing(ping));
    EXPECT_TRUE(reader.readNextPing(ping));
    EXPECT_FALSE(reader.readNextPing(ping));
}
