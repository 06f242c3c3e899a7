/*
 * Checks that pings and planned lines come out of the export code as the right bytes, from single
 * records up to whole files. Helpers build pings whose number shows in time, easting and height,
 * so an output line can be traced to its ping. These go through a codec alone, through a format
 * task that holds its own output, or through an exporter writing into a temporary folder. The
 * exporter tests open first, name the source file where line headers or file names depend on it,
 * then write or update pings, and close before they read the file back. Further tests edit stored
 * records in place and compare the file before and after, since its length and the bytes outside
 * the edit must stay as they were.
 */
#include "decode/export/FormatPlannedLineTask.h"
#include "decode/export/FormatTask.h"
#include "decode/export/PointExporterBBHSbe.h"
#include "decode/export/PointExporterGeneral.h"
#include "decode/export/PointExporterGsf.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/ICodec.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/CodecBBHSbe.h"
#include "decode/gsf/GsfFile.h"
#include "decode/gsf/GsfPingUpdater.h"
#include "decode/registry/CodecFactory.h"
#include "decode/registry/ResultFileReader.h"

#include "GsfTestRecords.h"
#include "testing/DiskQuota.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// The system's own text, as the exporters give it: in the user's language under the comma locales.
QString quotaText()
{
    return QString::fromLocal8Bit(std::strerror(EDQUOT));
}

} // namespace

using namespace Tvl::Decode;
using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a missing export
// shows up as a failed comparison and not as an error here.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PlannedLine lineNamed(const QString &name, double bearingRadians)
{
    // The bearing is set after the vertices, so the value passed in is the one the line carries,
    // even where it does not match the vertices: they run along the first axis for 100 units
    // whatever the bearing. The two vertices matter too, as a line without any gives no header
    // record.
    PlannedLine line;
    line.name = name;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(0, 0));
    vertices.addPoint(Tvl::Math::Point3D(100, 0));
    line.setVertices(vertices, 0.0);
    line.bearingRadians = bearingRadians;
    return line;
}

// One beam per ping at easting 1000 + ping, northing 2000, height -(5 + ping / 100).
PingResult numberedPing(int number, quint8 flags = 0)
{
    // Number 2 gives time 1600000002, easting 1002 and height -5.02. The other tests rely on this:
    // easting tells which ping a line came from, and a higher number means a later time.
    PingResult ping;
    ping.pingNumber = number;
    ping.time = 1600000000.0 + number;
    ping.beams.resize(1);
    PingBeam &beam = ping.beams[0];
    beam.beamNumber = 1;
    beam.time = ping.time;
    beam.easting = 1000.0 + number;
    beam.northing = 2000.0;
    beam.height = -(5.0 + number / 100.0);
    beam.flags = flags;
    // Has to follow the last change to the beams or the header fields; tests that add or replace
    // beams afterwards call it again.
    ping.updateBeamsFromHeader();
    return ping;
}

// "easting northing height" per beam, two decimals.
Fmt::FormatDef xyzText()
{
    // Fixing the decimals for each field lets tests compare whole lines as text: ping 0 becomes
    // "1000.00 2000.00 -5.00".
    Fmt::FormatDef format = Fmt::makeXyzFormat(false);
    for (Fmt::FieldDef &field : format.fields)
        field.FormatString = QStringLiteral("%.2f");
    return format;
}

} // namespace

TEST(BbhCodecTest, LineHeaders)
{
    // The same array is handed to each call and compared as a whole, so encoding a record must
    // replace what the array held and not append to it.
    const PlannedLine line = lineNamed(QStringLiteral("L12"), 0.5);
    QByteArray bytes;
    // 0.5 rad is 28.6479 degrees
    EXPECT_TRUE(CodecBBHSbe(0).encodeLineRecord(bytes, 0.0, line));
    EXPECT_EQ(bytes, QByteArray("L12,28.65\r\n"));
    // Modes 1 and 2 write the name alone; the bearing appears in the header of mode 0 only.
    for (int mode : { 1, 2 }) {
        EXPECT_TRUE(CodecBBHSbe(mode).encodeLineRecord(bytes, 0.0, line));
        EXPECT_EQ(bytes, QByteArray("L12\r\n")) << mode;
    }
    // Names go out as one byte per character in Latin-1. The character U+0141 does not exist there
    // and becomes a question mark, while U+00E9 becomes the single byte E9.
    const PlannedLine foreign = lineNamed(QStringLiteral("Kanaal \u0141\u00e9"), 0.0);
    CodecBBHSbe(1).encodeLineRecord(bytes, 0.0, foreign);
    EXPECT_EQ(bytes, QByteArray("Kanaal ?\xe9\r\n"));
}

TEST(BbhCodecTest, SoundingLayoutsInUtc)
{
    PingResult ping = numberedPing(0);
    // 2020-09-13 12:26:40 UTC
    ping.beams[0].time = 1600000000.0;
    // The values are chosen to show rounding to two decimals: 155000.004 loses its last digit and
    // gives 155000.00, and -3.456 gives -3.46.
    ping.beams[0].easting = 155000.004;
    ping.beams[0].northing = 463000.5;
    ping.beams[0].height = -3.456;
    QByteArray bytes;
    // The three modes differ in separator, in date order and in where the time stands: year first
    // without separators in mode 0, day first with slashes in modes 1 and 2, and ahead of the
    // position in mode 2, after twelve blanks.
    CodecBBHSbe(0).encodePing(bytes, ping, ICodec::AcceptedBeams);
    EXPECT_EQ(bytes, QByteArray("155000.00,463000.50,-3.46,20200913,122640\r\n"));
    CodecBBHSbe(1).encodePing(bytes, ping, ICodec::AcceptedBeams);
    EXPECT_EQ(bytes, QByteArray("155000.00 463000.50 -3.46 13/09/20 12:26:40\r\n"));
    CodecBBHSbe(2).encodePing(bytes, ping, ICodec::AcceptedBeams);
    EXPECT_EQ(bytes, QByteArray("            13/09/20 12:26:40  155000.00  463000.50  -3.46\r\n"));
}

TEST(FormatTaskTest, SelectionFollowsTheFlags)
{
    const PingResult ping = numberedPing(1);
    // The last two arguments ask for accepted and for rejected points; in the result accepted
    // counts 1 and rejected 2. Without accepted points the answer is 2 whatever the last argument
    // says, so asking for neither still selects the rejected ones.
    EXPECT_EQ(FormatTask(ping, FileType::RwsRaai, nullptr, false, true).pointSelection(), 2);
    EXPECT_EQ(FormatTask(ping, FileType::RwsRaai, nullptr, false, false).pointSelection(), 2);
    EXPECT_EQ(FormatTask(ping, FileType::RwsRaai, nullptr, true, true).pointSelection(), 3);
    EXPECT_EQ(FormatTask(ping, FileType::RwsRaai, nullptr, true, false).pointSelection(), 1);
}

TEST(FormatTaskTest, TasksEncodeWithTheirOwnCodec)
{
    PingResult ping = numberedPing(1);
    // The copy differs in easting as well as in its flag, so the text alone shows which of the two
    // beams was encoded.
    ping.beams.push_back(ping.beams[0]);
    ping.beams[1].flags = PingResult::BeamFlagRejected;
    ping.beams[1].easting = 3000.0;
    ping.updateBeamsFromHeader();

    FormatTask rejectedOnly(ping, FileType::RwsRaai, nullptr, false, true);
    FormatTask both(ping, FileType::RwsRaai, nullptr, true, true);
    rejectedOnly.run(nullptr, nullptr, nullptr);
    both.run(nullptr, nullptr, nullptr);
    EXPECT_TRUE(rejectedOnly.output().startsWith("3000.00 "));
    EXPECT_EQ(rejectedOnly.output().count('\n'), 1);
    EXPECT_EQ(both.output().count('\n'), 2);

    // For a type the task cannot encode, run returns normally and leaves the output empty, so a
    // caller has to expect tasks that yield no bytes.
    FormatTask noCodec(ping, FileType::KongsbergAll, nullptr, true, true);
    noCodec.run(nullptr, nullptr, nullptr);
    EXPECT_TRUE(noCodec.output().isEmpty());
}

TEST(FormatTaskTest, PlannedLineTasks)
{
    // Starts at -1, a value that is no percentage, so the 100 found afterwards must have been
    // stored by run. The other tasks pass null here, which run has to accept as well.
    std::atomic<int> progress { -1 };
    FormatPlannedLineTask task(lineNamed("L12", 0.5), FileType::RwsRaaiBbh, nullptr);
    task.run(nullptr, nullptr, &progress);
    EXPECT_EQ(task.output(), QByteArray("L12,28.65\r\n"));
    EXPECT_EQ(progress.load(), 100);

    // A line that has a name but no vertices yields no header at all, not a header with an empty
    // or zero bearing.
    PlannedLine empty;
    empty.name = QStringLiteral("L0");
    FormatPlannedLineTask noSegments(empty, FileType::RwsRaaiBbh, nullptr);
    noSegments.run(nullptr, nullptr, nullptr);
    EXPECT_TRUE(noSegments.output().isEmpty());
    // a codec without line records refuses it
    FormatPlannedLineTask refused(lineNamed("L1", 0.0), FileType::UserAscii, nullptr);
    refused.run(nullptr, nullptr, nullptr);
    EXPECT_TRUE(refused.output().isEmpty());
}

TEST(PointExporterGeneralTest, ThousandPingsInPingOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Fmt::FormatDef format = xyzText();
    PointExporterGeneral exporter(FileType::UserAscii, &format);
    const QString path = dir.filePath("out.xyz");
    ASSERT_TRUE(
        exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectAccepted, true));
    for (int i = 0; i < 1000; ++i) {
        PingResult ping = numberedPing(i);
        // Every 100th ping carries many rejected beams the codec must pass over, so the pings
        // after it are encoded first.
        if (i % 100 == 0) {
            // The rejected beams go in front of the accepted one, so the codec has to pass 200000
            // of them before it reaches the point it must write. They are not counted either: the
            // total stays at one point per ping, 1000 in all.
            PingBeam rejected = ping.beams[0];
            rejected.flags = PingResult::BeamFlagRejected;
            ping.beams.insert(ping.beams.begin(), 200000, rejected);
            ping.updateBeamsFromHeader();
        }
        ASSERT_TRUE(exporter.writePing(ping));
    }
    EXPECT_EQ(exporter.pointTotal(), 1000);
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_EQ(lines.size(), 1001); // the last line end leaves an empty rest
    for (int i = 0; i < 1000; ++i) {
        const QByteArray expected = QByteArray::number(1000 + i) + ".00 2000.00 "
            + QByteArray::number(-(5.0 + i / 100.0), 'f', 2);
        ASSERT_EQ(lines[i].trimmed(), expected) << i;
    }
}

TEST(PointExporterGeneralTest, RejectedOnlyAndPlannedLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PointExporterGeneral exporter(FileType::RwsRaaiBbh, nullptr);
    const QString path = dir.filePath("rej.pts");
    ASSERT_TRUE(
        exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectRejected, true));
    ExportSourceFile source;
    source.plannedLine = lineNamed("L12", 0.5);
    // The source has to be named before its pings are written, as the header record is built from
    // its planned line.
    exporter.setSourceFile(1, source);
    // This ping is accepted and so falls outside the selection: it adds neither a sounding nor a
    // point to the total, yet the header of the line still stands in front of the next ping.
    exporter.writePing(numberedPing(1));
    exporter.writePing(numberedPing(2, PingResult::BeamFlagRejected));
    EXPECT_EQ(exporter.pointTotal(), 1);
    exporter.close(IPointExporter::CloseNormal);
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.startsWith("L12,28.65\r\n1002.00,2000.00,-5.02,")) << text.constData();
    // One header and one sounding; a second header, or the accepted ping, would raise the count.
    EXPECT_EQ(text.count('\n'), 2);
}

// An export over an earlier one in a folder with 4 KiB of quota left: the write is cut short and
// the rest refused, and the refusal says so in the system's words (Qt gives none after a short
// write).
TEST(PointExporterGeneralTest, AQuotaReachedPartWayIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("0077_line.all.pts");
    {
        // Written before the quota is set, so that these 8192 bytes are not themselves refused.
        // The exporters below then open over a file that is larger than the room left.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(8192, 'e'));
    }
    // Declared after the folder and therefore destroyed before it, so the quota is lifted before
    // the folder is removed.
    const Tvl::Testing::DiskQuota quota(dir.path(), 4096);
    for (const int type : { FileType::UserAscii, FileType::RwsRaaiBbh }) {
        SCOPED_TRACE(type);
        const Fmt::FormatDef format = xyzText();
        // The format is handed over for the user-defined text type only; the other type has a
        // fixed layout and gets null.
        PointExporterGeneral exporter(type, type == FileType::UserAscii ? &format : nullptr);
        ASSERT_TRUE(exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectAll, true));
        // The results of the single writes are left unread, because the refusal may surface at any
        // of them or only at the end. What must hold is that close returns false and the reason is
        // still there afterwards. At more than 20 bytes a line, 2000 pings come to over 40000
        // bytes, far beyond the 4096 allowed.
        for (int i = 0; i < 2000; ++i)
            exporter.writePing(numberedPing(i));
        EXPECT_FALSE(exporter.close(IPointExporter::CloseNormal));
        EXPECT_EQ(exporter.errorText(), quotaText());
    }
    EXPECT_GT(quota.refusals(), 0);
}

TEST(PointExporterGeneralTest, CancelKeepsWhatWasWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Fmt::FormatDef format = xyzText();
    PointExporterGeneral exporter(FileType::UserAscii, &format);
    const QString path = dir.filePath("c.xyz");
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectAll, true));
    for (int i = 0; i < 800; ++i)
        exporter.writePing(numberedPing(i));
    exporter.close(IPointExporter::CloseCancelled);
    const QList<QByteArray> lines = readAll(path).split('\n');
    // whole records from the first ping on, in order
    ASSERT_LE(lines.size(), 801);
    for (int i = 0; i + 1 < lines.size(); ++i)
        ASSERT_TRUE(lines[i].startsWith(QByteArray::number(1000 + i) + ".00 ")) << i;
}

TEST(PointExporterGeneralTest, OwnResultFileStartsWithItsHeaderAndReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PointExporterGeneral exporter(FileType::TvlResult, nullptr);
    const QString path = dir.filePath("out.tvlres");
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectAll, true));
    // Ping 3 is the only rejected one, so the read-back shows that the flag stays with its own
    // ping and does not spread to its neighbours.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(exporter.writePing(numberedPing(i, i == 3 ? PingResult::BeamFlagRejected : 0)));
    ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));

    const QByteArray bytes = readAll(path);
    ASSERT_GT(bytes.size(), TvlFileHeader::size);
    // The length of 8 takes in the terminating zero after the seven characters, which is part of
    // the file's opening bytes.
    EXPECT_EQ(bytes.left(8), QByteArray("TVL RES", 8));
    EXPECT_NE(TvlFileHeader::decode(bytes.constData(), bytes.size()).formatVersion, 0);

    ResultFileReader reader(FileType::TvlResult, false);
    ASSERT_TRUE(reader.open(path));
    for (int i = 0; i < 5; ++i) {
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping)) << i;
        EXPECT_EQ(ping.pingNumber, i);
        ASSERT_EQ(ping.beams.size(), 1u);
        // Easting must come back to double precision, whereas the height is allowed to be off by
        // up to a millimetre.
        EXPECT_DOUBLE_EQ(ping.beams[0].easting, 1000.0 + i);
        EXPECT_NEAR(ping.beams[0].height, -(5.0 + i / 100.0), 1e-3);
        EXPECT_EQ((ping.beams[0].flags & PingResult::BeamFlagRejected) != 0, i == 3);
    }
    PingResult rest;
    EXPECT_FALSE(reader.readNextPing(rest));
}

TEST(PointExporterGeneralTest, UpdateInPlaceKeepsLengthOrRefuses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.tvlres");
    auto codec = createCodec(FileType::TvlResult, nullptr);
    // Two beams with numbers 1 and 2, so that an edit of one of them can be told from an edit of
    // the other.
    PingResult first = numberedPing(1);
    first.beams.push_back(first.beams[0]);
    first.beams[1].beamNumber = 2;
    first.updateBeamsFromHeader();
    QByteArray one;
    QByteArray two;
    codec->encodePing(one, first, 3);
    codec->encodePing(two, first, 3);
    // the second record carries four spare bytes its re-encoding would lose
    const quint32 paddedLength = quint32(two.size() + 4);
    for (int i = 0; i < 4; ++i)
        two[i] = char((paddedLength >> (8 * i)) & 0xFF);
    two += QByteArray(4, '\x5a');
    // Zeros that merely take up the room of the file header, so that the first record starts at
    // header.size() and the second at header.size() + one.size(), the positions used for the
    // edits.
    const QByteArray header(codec->headerSize(true), '\0');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header + one + two);
    }
    const QByteArray before = readAll(path);

    PointExporterGeneral exporter(FileType::TvlResult, nullptr);
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeUpdate, IPointExporter::SelectAll, true));
    PingResult edit = first;
    // The edit carries a single beam, numbered 2, at index 0. The update has to match by beam
    // number: matching by index would change beam 1, and writing the edit as it stands would drop
    // a beam and shorten the record.
    edit.beams.resize(1);
    edit.beams[0].beamNumber = 2;
    edit.beams[0].flags = PingResult::BeamFlagRejected | 0x08;
    edit.updateBeamsFromHeader();
    // For this file type the record position is a byte offset into the file, unlike the GSF
    // exporter, where it is the number of the ping counted from 1.
    edit.recordPosition = header.size();
    edit.recordLength = one.size();
    EXPECT_TRUE(exporter.updatePing(edit));
    edit.recordPosition = header.size() + one.size();
    edit.recordLength = two.size();
    // Re-encoding this record gives four bytes fewer than are stored. Writing that back would
    // leave the old tail behind or shift what follows, so the update is refused and the record
    // keeps its bytes.
    EXPECT_FALSE(exporter.updatePing(edit));
    exporter.close(IPointExporter::CloseNormal);

    const QByteArray after = readAll(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.mid(header.size() + one.size()), before.mid(header.size() + one.size()));
    PingResult decoded;
    ASSERT_GT(codec->decodePing(decoded, after.constData() + header.size(), one.size()), 0);
    ASSERT_EQ(decoded.beams.size(), 2u);
    // Beam 1 was not in the edit and keeps its flags, while beam 2 has taken over the new ones.
    EXPECT_EQ(decoded.beams[0].flags, 0);
    EXPECT_EQ(decoded.beams[1].flags, PingResult::BeamFlagRejected | 0x08);
}

TEST(PointExporterGeneralTest, GeographicTransformOnlyForGeographicAscii)
{
    const Fmt::FormatDef format = xyzText();
    PointExporterGeneral ascii(FileType::UserAscii, &format);
    EXPECT_FALSE(ascii.setGeoTransform(nullptr));
    PointExporterGeneral result(FileType::TvlResult, nullptr);
    EXPECT_FALSE(result.setGeoTransform(nullptr));
    EXPECT_EQ(ascii.defaultSuffix(), format.DefaultExtension);
}

namespace {

// A ping of soundings at the given depths (positive down) under a transducer at (0, 0).
PingResult depthPing(const std::vector<double> &depths, const std::vector<quint8> &flags)
{
    // The two vectors are read side by side, so flags needs at least as many entries as depths.
    // The quarter second has an exact binary form and comes back as exactly 250000000 nanoseconds.
    // Beam angles run -10, 0, 10 and so on, which puts the vertical beam at index 1.
    PingResult ping;
    ping.time = 1600000000.25;
    for (size_t i = 0; i < depths.size(); ++i) {
        PingBeam beam;
        beam.beamNumber = int(i) + 1;
        beam.easting = double(i);
        beam.northing = 0.0;
        beam.height = -depths[i];
        beam.beamAngle = float(10.0 * i - 10.0);
        beam.flags = flags[i];
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

Tvl::Decode::Gsf::Records readPings(const QString &path, std::vector<Gsf::SwathPing> &pings)
{
    // Pings are added to the caller's vector. Of the records returned only the parameters are
    // filled, from the last such record in the file; the rest keeps its defaults.
    Gsf::GsfFile file;
    Gsf::Records records;
    Gsf::Records last;
    EXPECT_TRUE(file.open(path));
    quint32 id = 0;
    while (file.read(Gsf::RecordNext, id, records) > 0) {
        if (id == Gsf::RecordSwathBathymetryPing)
            pings.push_back(records.ping);
        if (id == Gsf::RecordProcessingParameters)
            last.parameters = records.parameters;
    }
    return last;
}

} // namespace

TEST(PointExporterGsfTest, DepthOffsetsAndFlags)
{
    // A negative depth, a point above the reference level, needs an offset that lifts it above
    // zero before it is stored. The offset goes in steps of 100: -3.2 gives 100, -150 gives 200,
    // and 12 needs none.
    EXPECT_EQ(PointExporterGsf::depthOffsetFor(-3.2), 100.0);
    EXPECT_EQ(PointExporterGsf::depthOffsetFor(12.0), 0.0);
    EXPECT_EQ(PointExporterGsf::depthOffsetFor(-150.0), 200.0);
    // The reasons 0x04 and 0x08 count only together with the rejected bit 0x01, so 0x04 alone
    // gives 0. If both are set, 0x04 wins: 0x0D becomes 5, while 0x09 stays 9.
    const struct
    {
        quint8 point;
        quint8 beam;
    } cases[] = { { 0x00, 0 }, { 0x04, 0 }, { 0x01, 1 }, { 0x05, 5 }, { 0x0D, 5 }, { 0x09, 9 } };
    for (const auto &c : cases)
        EXPECT_EQ(PointExporterGsf::beamFlagsFor(c.point), c.beam) << int(c.point);

    PointExporterGsf exporter { QString() };
    Gsf::SwathPing out;
    ASSERT_TRUE(exporter.fillPing(depthPing({ -3.2, 5.0, 7.0 }, { 0, 0, 0 }), out));
    // Array numbers start at 1 and the scale table at 0, hence the minus one. With offset 100 and
    // multiplier 100 a depth of -3.2 is stored as (-3.2 + 100) * 100 = 9680.
    EXPECT_EQ(out.fixedScales[Gsf::ArrayDepth - 1].offset, 100.0);
    EXPECT_EQ(out.fixedScales[Gsf::ArrayDepth - 1].multiplier, 100.0);
    EXPECT_EQ(out.centreBeam, 1);
    // The same output ping is filled a second time, so the offset of 100 from the ping before must
    // not linger.
    ASSERT_TRUE(exporter.fillPing(depthPing({ 12.0, 13.0 }, { 0, 0 }), out));
    EXPECT_EQ(out.fixedScales[Gsf::ArrayDepth - 1].offset, 0.0);
}

// An export into a folder with 4 KiB of quota left gives the system's reason.
TEST(PointExporterGsfTest, AQuotaReachedPartWayIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Tvl::Testing::DiskQuota quota(dir.path(), 4096);
    PointExporterGsf exporter(QStringLiteral("EPSG:32631"));
    ASSERT_TRUE(exporter.open(
        dir.filePath("a.gsf"), IPointExporter::ModeCreate, IPointExporter::SelectAll, true));
    // As with the text files, a refusal met during the writes has to be kept until close, which
    // reports it.
    for (int i = 0; i < 2000; ++i)
        exporter.writePing(depthPing({ -3.2, 5.0, 7.0 }, { 0, 0, 0 }));
    EXPECT_FALSE(exporter.close(IPointExporter::CloseNormal));
    EXPECT_EQ(exporter.errorText(), quotaText());
    EXPECT_GT(quota.refusals(), 0);
}

TEST(PointExporterGsfTest, WrittenFileReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.gsf");
    PointExporterGsf exporter(QStringLiteral("EPSG:32631"));
    EXPECT_EQ(exporter.defaultSuffix(), QStringLiteral("gsf"));
    // The second round opens the same path again with the same exporter. Creating must replace the
    // first file; appending would give four pings where two are expected.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(
            exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectAll, true));
        EXPECT_TRUE(exporter.writePing(depthPing({ -3.2, 5.0, 7.0 }, { 0, 0x0D, 0 })));
        // rejected points only: written, marked to be ignored
        EXPECT_TRUE(exporter.writePing(depthPing({ 12.0, 13.0 }, { 1, 0x09 })));
        EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));
    }
    std::vector<Gsf::SwathPing> pings;
    const Gsf::Records records = readPings(path, pings);
    ASSERT_EQ(pings.size(), 2u);
    ASSERT_EQ(pings[0].numberOfBeams, 3);
    EXPECT_NEAR(pings[0].depth[0], -3.2, 1e-9);
    EXPECT_NEAR(pings[0].depth[2], 7.0, 1e-9);
    EXPECT_EQ(pings[0].beamFlags, (std::vector<quint8> { 0, 5, 0 }));
    EXPECT_EQ(pings[0].pingFlags, 0);
    EXPECT_EQ(pings[1].pingFlags, 1);
    EXPECT_EQ(pings[1].beamFlags, (std::vector<quint8> { 1, 9 }));
    EXPECT_EQ(pings[0].seconds, 1600000000);
    EXPECT_EQ(pings[0].nanoseconds, 250000000);
    ASSERT_EQ(records.parameters.texts.size(), 31u);
    // Both texts are stored with their terminating zero, which is why the lengths are 32 and 23
    // for 31 and 22 characters. The last one carries the reference system given to the exporter's
    // constructor.
    EXPECT_EQ(records.parameters.texts.front(), QByteArray("REFERENCE TIME=1970/001 0:00:00", 32));
    EXPECT_EQ(records.parameters.texts.back(), QByteArray("TIDAL_DATUM=EPSG:32631", 23));

    // accepted only: a ping without accepted points is not written
    ASSERT_TRUE(
        exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectAccepted, true));
    // False means here that nothing was selected. Under SelectAll a ping of rejected points only
    // was written above, with its ping flag set to 1.
    EXPECT_FALSE(exporter.writePing(depthPing({ 12.0 }, { 1 })));
    exporter.close(IPointExporter::CloseNormal);
}

TEST(PointExporterGsfTest, EditsGoBackIntoTheFileInPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("e.gsf");
    PointExporterGsf exporter(QStringLiteral("EPSG:32631"));
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeCreate, IPointExporter::SelectAll, true));
    ASSERT_TRUE(exporter.writePing(depthPing({ 5.0, 6.0, 7.0 }, { 0, 0, 0 })));
    ASSERT_TRUE(exporter.writePing(depthPing({ 8.0, 9.0 }, { 0x01, 0 })));
    ASSERT_TRUE(exporter.close(IPointExporter::CloseNormal));
    const QByteArray before = readAll(path);

    ASSERT_TRUE(exporter.updatesInPlace());
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeUpdate, IPointExporter::SelectAll, true));
    // The first ping: beam 1 rejected with 0x04 and 0x08, beam 3 lowered half a metre by a
    // height edit.
    PingResult first = depthPing({ 5.0, 6.0, 7.0 }, { 0x0D, 0, PingResult::BeamFlagApplyCorrection });
    // The correction is a change of height, positive up, so it is subtracted from the depth: 7.0 -
    // (-0.5) = 7.5. It is applied because the beam carries BeamFlagApplyCorrection, a flag that
    // does not itself end up in the stored beam flags.
    first.beams[2].verticalCorrection = -0.5f;
    // The position is the number of the ping in the file, starting at 1; the file has two, so 3 is
    // refused below.
    first.recordPosition = 1;
    EXPECT_TRUE(exporter.updatePing(first));
    // The second ping: beam 1 accepted again. Its heights doubled on the way into the project
    // are no edit and leave the depths as they are.
    PingResult second = depthPing({ 16.0, 18.0 }, { 0, 0 });
    second.recordPosition = 2;
    EXPECT_TRUE(exporter.updatePing(second));
    // More points than the stored ping has beams, no such ping, and a depth the stored
    // factors cannot hold: refused.
    PingResult wide = depthPing({ 8.0, 9.0, 10.0 }, { 0, 0, 0 });
    wide.recordPosition = 2;
    EXPECT_FALSE(exporter.updatePing(wide));
    PingResult missing = second;
    missing.recordPosition = 3;
    EXPECT_FALSE(exporter.updatePing(missing));
    PingResult tooHigh = depthPing({ 8.0 }, { PingResult::BeamFlagApplyCorrection });
    tooHigh.beams[0].verticalCorrection = 1.0e6f;
    tooHigh.recordPosition = 2;
    EXPECT_FALSE(exporter.updatePing(tooHigh));
    // The refused updates were reported by updatePing one by one and do not make close fail.
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));

    const QByteArray after = readAll(path);
    ASSERT_EQ(after.size(), before.size());
    std::vector<Gsf::SwathPing> pings;
    readPings(path, pings);
    ASSERT_EQ(pings.size(), 2u);
    // An edit keeps 0x08 next to 0x04, whereas a fresh export would reduce 0x0D to 5.
    EXPECT_EQ(pings[0].beamFlags, (std::vector<quint8> { 0x0D, 0, 0 }));
    EXPECT_NEAR(pings[0].depth[0], 5.0, 1e-9);
    EXPECT_NEAR(pings[0].depth[2], 7.5, 1e-9);
    EXPECT_EQ(pings[1].beamFlags, (std::vector<quint8> { 0, 0 }));
    EXPECT_NEAR(pings[1].depth[0], 8.0, 1e-9);
    EXPECT_NEAR(pings[1].depth[1], 9.0, 1e-9);
    // Only flag and depth bytes changed.
    int changed = 0;
    for (int i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    EXPECT_GE(changed, 3);
    // One flag byte in the first ping, up to four bytes of one depth, and one flag byte in the
    // second ping. The lower bound holds because each of these three edits changes at least one
    // byte.
    EXPECT_LE(changed, 1 + 4 + 1);
}

TEST(GsfPingUpdaterTest, BeamFlagsKeepOtherBits)
{
    struct Case
    {
        quint8 stored;
        quint8 point;
        quint8 expected;
    };
    const Case cases[] = {
        { 0x00, 0x01, 0x01 },
        { 0x00, 0x0D, 0x0D },
        { 0x00, 0x09, 0x09 },
        { 0x0D, 0x00, 0x0C }, // accepted clears the ignore bit only
        { 0x20, 0x05, 0x25 },
        { 0x20, 0x04, 0x20 }, // 0x04 on an accepted point is no reason
    };
    // The update works on the bits already stored: 0x20 survives an edit with 0x05 and gives 0x25.
    // Accepting a point clears 0x01 and leaves the old reasons, so 0x0D becomes 0x0C.
    for (const Case &c : cases)
        EXPECT_EQ(Gsf::GsfPingUpdater::updatedBeamFlags(c.stored, c.point), c.expected)
            << int(c.stored) << " " << int(c.point);
}

TEST(PointExporterBBHTest, FileByFileGroupsByLineInTimeOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PointExporterBBHSbe exporter(1);
    EXPECT_TRUE(exporter.namesOwnFiles(false));
    const QString chosen = dir.filePath("export.pts");
    EXPECT_EQ(exporter.outputFileName(chosen, "L1", false, false), dir.path() + "/L1");
    ASSERT_TRUE(
        exporter.open(chosen, IPointExporter::ModeCreate, IPointExporter::SelectAll, false));
    ExportSourceFile onL1;
    onL1.plannedLine = lineNamed("L1", 0.0);
    // Two source files on the same planned line share one output file. The later ping is written
    // first on purpose, so the order in the file can come only from sorting by time.
    exporter.setSourceFile(1, onL1);
    exporter.writePing(numberedPing(5));
    exporter.setSourceFile(2, onL1);
    exporter.writePing(numberedPing(3));
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));

    // When writing file by file, the chosen path supplies just the folder; no export.pts appears
    // in it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "L1" });
    const QList<QByteArray> l1 = readAll(dir.filePath("L1")).split('\n');
    // Two soundings and the empty rest after the last line end: a file named after its line
    // carries no header record.
    ASSERT_EQ(l1.size(), 3);
    EXPECT_TRUE(l1[0].startsWith("1003.00 ")); // the earlier ping first
    EXPECT_TRUE(l1[1].startsWith("1005.00 "));
}

// Both ways of writing, one file and a file by line, into a folder with 4 KiB of quota left:
// the refusal gives the system's reason, which Qt leaves out after a short write.
TEST(PointExporterBBHTest, AQuotaReachedPartWayIsNamed)
{
    for (const bool single : { true, false }) {
        SCOPED_TRACE(single);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const Tvl::Testing::DiskQuota quota(dir.path(), 4096);
        PointExporterBBHSbe exporter(1);
        ASSERT_TRUE(exporter.open(
            dir.filePath("export.pts"), IPointExporter::ModeCreate, IPointExporter::SelectAll, single));
        ExportSourceFile onL1;
        onL1.plannedLine = lineNamed("L1", 0.0);
        exporter.setSourceFile(1, onL1);
        for (int i = 0; i < 2000; ++i)
            exporter.writePing(numberedPing(i));
        EXPECT_FALSE(exporter.close(IPointExporter::CloseNormal));
        // This exporter puts text of its own in front of the system's reason, so only the end is
        // compared.
        EXPECT_TRUE(exporter.errorText().endsWith(quotaText()))
            << exporter.errorText().toStdString();
        EXPECT_GT(quota.refusals(), 0);
    }
}

TEST(PointExporterBBHTest, FilesWithoutLinesAreNumbered)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PointExporterBBHSbe exporter(1);
    ASSERT_TRUE(exporter.open(dir.filePath("x.pts"), 1, IPointExporter::SelectAll, false));
    ExportSourceFile none;
    exporter.setSourceFile(3, none);
    exporter.writePing(numberedPing(7));
    exporter.setSourceFile(4, none);
    exporter.writePing(numberedPing(8));
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));
    // The numbers count the files without a line as they come, and are not the source numbers 3
    // and 4 passed above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList { "NoLine1", "NoLine2" }));
    EXPECT_TRUE(readAll(dir.filePath("NoLine2")).startsWith("1008.00 "));
}

TEST(PointExporterBBHTest, RejectedOnlyAndCancel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        PointExporterBBHSbe exporter(0);
        ASSERT_TRUE(exporter.open(dir.filePath("x.pts"), 1, IPointExporter::SelectRejected, false));
        ExportSourceFile onL1;
        onL1.plannedLine = lineNamed("L1", 0.0);
        exporter.setSourceFile(1, onL1);
        exporter.writePing(numberedPing(1, PingResult::BeamFlagRejected));
        exporter.close(IPointExporter::CloseNormal);
        // With a selection of rejected points the file name gets a suffix of its own, so it
        // differs from the name used for the line otherwise.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "L1.rejected" });
    }
    {
        QTemporaryDir other;
        PointExporterBBHSbe exporter(0);
        ASSERT_TRUE(exporter.open(other.filePath("x.pts"), 1, IPointExporter::SelectAll, false));
        exporter.writePing(numberedPing(1));
        // Cancelling a file-by-file export leaves no files behind, unlike the general exporter,
        // which keeps the records already written.
        exporter.close(IPointExporter::CloseCancelled);
        EXPECT_TRUE(QDir(other.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST(PointExporterBBHTest, LineNamesStayInsideTheFolder)
{
    // Path separators and the characters : * ? each become an underscore, and dots at the end are
    // dropped. Leading dots may stay, since without a separator they no longer lead to another
    // folder. A name of dots and blanks only has nothing left and gives an empty result.
    const struct
    {
        const char *line;
        const char *file;
    } cases[] = { { "L1", "L1" }, { "../../etc/x", ".._.._etc_x" }, { "a\\b:c*?", "a_b_c__" },
        { "..", "" }, { " . ", "" }, { "Kade.", "Kade" } };
    for (const auto &c : cases)
        EXPECT_EQ(PointExporterBBHSbe::lineFileName(c.line), QString(c.file)) << c.line;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The export goes one folder down, so that a file climbing out by "../" would land in the
    // outer temporary folder, where the last check would find it.
    const QString inner = dir.filePath("out");
    ASSERT_TRUE(QDir().mkdir(inner));
    PointExporterBBHSbe exporter(1);
    ASSERT_TRUE(exporter.open(inner + "/x.pts", 1, IPointExporter::SelectAll, false));
    ExportSourceFile escape;
    escape.plannedLine = lineNamed("../escaped", 0.0);
    exporter.setSourceFile(1, escape);
    exporter.writePing(numberedPing(1));
    ExportSourceFile dots;
    dots.plannedLine = lineNamed("..", 0.0);
    exporter.setSourceFile(2, dots);
    exporter.writePing(numberedPing(2));
    // the line of dots only is refused and reported
    EXPECT_FALSE(exporter.close(IPointExporter::CloseNormal));
    // The file name begins with a dot and counts as hidden; without QDir::Hidden the listing would
    // miss it. The refused second line does not keep the first from being written.
    EXPECT_EQ(QDir(inner).entryList(QDir::Files | QDir::Hidden), QStringList { ".._escaped" });
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(PointExporterBBHTest, SingleFileHeadersOnlyBeforeSoundings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PointExporterBBHSbe exporter(0);
    const QString path = dir.filePath("all.pts");
    ASSERT_TRUE(exporter.open(path, 1, IPointExporter::SelectAccepted, true));
    ExportSourceFile a;
    a.plannedLine = lineNamed("A", 0.0);
    exporter.setSourceFile(1, a);
    // The header of a line waits for its first selected sounding. As nothing of line A is
    // selected, its header must not appear and the file begins with that of B.
    exporter.writePing(numberedPing(1, PingResult::BeamFlagRejected)); // nothing selected
    ExportSourceFile b;
    b.plannedLine = lineNamed("B", 0.5);
    exporter.setSourceFile(2, b);
    exporter.writePing(numberedPing(2));
    exporter.close(IPointExporter::CloseNormal);
    EXPECT_TRUE(readAll(path).startsWith("B,28.65\r\n1002.00,2000.00,-5.02,"));
}

// Depths rewritten in place with the scale factors in force at each ping: its own, those of a
// ping before it, after a change mid-file, in a ping with a checksum, and in a file of an
// older version whose ping headers are shorter.
TEST(GsfPingUpdaterTest, DepthsFollowTheScaleFactorsInForce)
{
    using namespace GsfTestRecords;
    // A ping of two beams at the given stored depths; scales: 0 none, 100 the usual five
    // factors, 200 a factor for the depths alone.
    const auto ping = [](bool withHeights, int scales, qint16 first, qint16 second) {
        HandPing p;
        p.withHeights = withHeights;
        p.withScales = scales == 100;
        p.beams = { { first, 10, 20, -500, 4, 0 }, { second, 30, 40, 500, 6, 0 } };
        QByteArray bytes = pingRecord(p);
        if (scales == 200) {
            // The first 8 bytes are the record's own header. Behind them the factors are inserted
            // where the ping header ends, at 56 bytes or at 42 in the shorter layout. The data
            // grows by 20 bytes, so the record is built anew around it.
            QByteArray data = bytes.mid(8);
            QByteArray factor;
            ByteWriter w(factor, QSysInfo::BigEndian);
            // The top byte is the kind of subrecord and the lower three its size: 16 bytes for the
            // four words that follow, a count of one, the array number in a top byte again, the
            // multiplier 200 and the offset 0.
            w.u32((100u << 24) | 16);
            w.u32(1);
            w.u32(1u << 24);
            w.i32(200);
            w.i32(0);
            data.insert(withHeights ? 56 : 42, factor);
            bytes = record(2, data);
        }
        return bytes;
    };
    const auto withChecksum = [](QByteArray bytes) {
        quint32 sum = 0;
        for (int i = 8; i < bytes.size(); ++i)
            sum += quint8(bytes[i]);
        QByteArray word;
        ByteWriter(word, QSysInfo::BigEndian).u32(sum);
        // The top bit of the record's identifier says that a checksum follows. The word goes
        // between the 8-byte header and the data and sums the data bytes only, so neither the
        // header nor the checksum itself is counted.
        bytes[4] = char(quint8(bytes[4]) | 0x80);
        return bytes.left(8) + word + bytes.mid(8);
    };
    struct Case
    {
        const char *version;
        bool withHeights;
    };
    for (const Case &c : { Case { "GSF-v03.07", true }, Case { "GSF-v02.10", false } }) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("f.gsf");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(headerRecord(c.version));
            file.write(ping(c.withHeights, 100, 1000, 2000));
            // A record of another kind between two pings must neither drop the factors in force
            // nor count as a ping when the updater looks for a ping by number.
            file.write(parametersRecord({ "REFERENCE TIME=1970/001 00:00:00" }));
            file.write(ping(c.withHeights, 0, 1500, 2500));
            file.write(ping(c.withHeights, 200, 3000, 4000));
            file.write(ping(c.withHeights, 0, 3000, 4000));
            file.write(withChecksum(ping(c.withHeights, 0, 1500, 2500)));
        }
        const QByteArray before = readAll(path);
        Gsf::GsfPingUpdater updater;
        ASSERT_TRUE(updater.open(path));
        // Beam 2 of each ping half a metre deeper.
        for (int n = 1; n <= 5; ++n) {
            // The zero depths are not taken over: beam 1 has no correction flag, and for beam 2
            // only the correction of half a metre is added to the stored depth.
            PingResult edit = depthPing({ 0.0, 0.0 }, { 0, PingResult::BeamFlagApplyCorrection });
            edit.beams[1].verticalCorrection = -0.5f;
            edit.recordPosition = n;
            EXPECT_TRUE(updater.update(edit)) << c.version << " ping " << n;
        }
        updater.close();
        const QByteArray after = readAll(path);
        ASSERT_EQ(after.size(), before.size());
        // Stored depths by hand: 2000 + 50 and 2500 + 50 at 100 a metre, 4000 + 100 and
        // 2500 + 100 at 200; the last ping's checksum the sum of its data bytes.
        std::vector<Gsf::SwathPing> pings;
        readPings(path, pings);
        ASSERT_EQ(pings.size(), 5u) << c.version;
        // The first depths are untouched and show which factor applies: 1500 is 15.0 in the second
        // ping, still at 100 a metre, but 7.5 in the fifth, where the 200 set by the third is in
        // force. There the second depth goes from 2500 to 2600, thus 13.0.
        const double expected[5][2]
            = { { 10.0, 20.5 }, { 15.0, 25.5 }, { 15.0, 20.5 }, { 15.0, 20.5 }, { 7.5, 13.0 } };
        for (int n = 0; n < 5; ++n) {
            ASSERT_EQ(pings[size_t(n)].depth.size(), 2u) << c.version << " ping " << n + 1;
            EXPECT_DOUBLE_EQ(pings[size_t(n)].depth[0], expected[n][0]) << c.version << " " << n + 1;
            EXPECT_DOUBLE_EQ(pings[size_t(n)].depth[1], expected[n][1]) << c.version << " " << n + 1;
        }
        // Start of the last record, counted back from the end: its size without a checksum plus
        // the four bytes the checksum added. From there the checksum lies at 8 and the data begins
        // at 12.
        const int last = after.size() - int(ping(c.withHeights, 0, 1500, 2500).size()) - 4;
        quint32 sum = 0;
        for (int i = last + 12; i < after.size(); ++i)
            sum += quint8(after[i]);
        EXPECT_EQ(qFromBigEndian<quint32>(after.constData() + last + 8), sum) << c.version;
        int changed = 0;
        for (int i = 0; i < after.size(); ++i)
            changed += after[i] != before[i] ? 1 : 0;
        // At most two bytes for the one depth changed in each of the five pings, and four for the
        // checksum of the last.
        EXPECT_LE(changed, 5 * 2 + 4) << c.version;
    }
}
