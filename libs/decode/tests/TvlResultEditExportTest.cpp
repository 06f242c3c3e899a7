// Edits exported into the suite's own result files, on files built here from the record layout.

#include "decode/export/PointExporterFactory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IPointExporter.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlResultRecords.h"
#include "decode/registry/ResultFileReader.h"
#include "decode/sp/PingEditList.h"

#include "data/results/PingResult.h"
#include "util/ByteWriter.h"

#include <gtest/gtest.h>

#include "EditExportCalls.h"
#include "TestBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Tvl::Decode;
using Tvl::Data::PingResult;

namespace {

constexpr double referenceEasting = 512345.678;
constexpr double referenceNorthing = 6123456.789;
constexpr double referenceHeight = 1.25;
constexpr quint16 intensityBlock = tvlPingIntensityFlag;
constexpr quint16 value16Block = tvlPingValue16Flag;
constexpr quint16 value32Block = tvlPingValue32Flag;
constexpr quint8 beamRejected = PingResult::BeamFlagRejected;
constexpr quint8 beamOwnCorrection = PingResult::BeamFlagApplyCorrection;
constexpr quint8 beamEdited = Tvl::Sp::PingEditList::EditedFlag;
constexpr quint8 beamRejectedBySource = 0x02;

struct BeamEntry
{
    quint16 number;
    quint8 head;
    float dx, dy, dz;
    float correction;
    quint8 flags;
    quint8 classification;
};

struct PingRecord
{
    qint32 pingNumber;
    quint16 flags; // as stored: the value-pair block never shows here
    float correction;
    bool valuePairs;
    std::vector<BeamEntry> beams;
};

// Offsets of a few millimetres from a reference far from the origin do not survive a trip
// through double precision: a writer that re-encodes the beams changes their bits.
std::vector<BeamEntry> fourBeams()
{
    return {
        { 1, 1, 0.00123f, -0.0031f, -20.25f, 0.0f, 0x00, 0 },
        { 2, 1, 3.0f, 0.0057f, -21.0f, 0.0f, beamRejected, 4 },
        { 3, 2, -4.5f, 1.25f, -19.5f, 0.5f, beamOwnCorrection, 0 },
        { 4, 2, 6.25f, -0.75f, -22.0f, 0.0f, beamRejectedBySource, 1 },
    };
}

int blockCount(const PingRecord &ping)
{
    int count = ping.valuePairs ? 1 : 0;
    for (quint16 flag : { intensityBlock, value16Block, value32Block })
        count += (ping.flags & flag) ? 1 : 0;
    return count;
}

void writeBlockHeader(Tvl::Util::ByteWriter &out, int elementSize, quint8 type, quint8 code, int n)
{
    out.u32(quint32(18 + elementSize * n));
    out.u8(type);
    out.u8(code);
    out.u32(quint32(n));
    out.zeros(8);
}

// A ping record (type 2, version 1) as its layout gives it.
QByteArray pingRecord(const PingRecord &ping)
{
    const int n = int(ping.beams.size());
    QByteArray bytes;
    Tvl::Util::ByteWriter out(bytes);
    out.u32(0); // the length, filled in below
    out.u8(2);
    out.u8(1);
    out.u16(94);
    out.u16(7); // system id
    out.i32(ping.pingNumber);
    out.f64(1700000000.5 + ping.pingNumber);
    out.u32(quint32(n));
    out.f64(referenceEasting);
    out.f64(referenceNorthing);
    out.f64(referenceHeight);
    out.f32(3.5f);
    out.f32(-1.0f);
    out.f32(ping.correction);
    out.f32(1.5f);
    out.f32(-0.25f);
    out.f32(270.5f);
    out.f32(0.125f);
    out.u16(ping.flags);
    out.u32(quint32(blockCount(ping)));
    out.i32(4096 + ping.pingNumber); // where the ping came from
    out.i32(1234);
    out.u8(21);
    out.u8(18);
    for (const BeamEntry &beam : ping.beams) {
        out.u16(beam.number);
        out.u8(beam.head);
        out.f32(beam.dx);
        out.f32(beam.dy);
        out.f32(beam.dz);
        out.f32(beam.correction);
        out.u8(beam.flags);
        out.u8(beam.classification);
    }
    if (ping.flags & intensityBlock) {
        writeBlockHeader(out, 4, 2, 7, n);
        for (int i = 0; i < n; ++i)
            out.f32(-30.5f + float(i));
    }
    if (ping.flags & value16Block) {
        writeBlockHeader(out, 2, 1, 4, n);
        for (int i = 0; i < n; ++i)
            out.i16(qint16(-7 * i));
    }
    if (ping.flags & value32Block) {
        writeBlockHeader(out, 4, 3, 9, n);
        for (int i = 0; i < n; ++i)
            out.i32(100000 + i);
    }
    if (ping.valuePairs) {
        writeBlockHeader(out, 8, 4, 10, n);
        for (int i = 0; i < n; ++i) {
            out.f32(0.25f * float(i + 1));
            out.f32(0.125f * float(i + 1));
        }
    }
    TestBytes::putU32(bytes, 0, quint32(bytes.size()));
    return bytes;
}

// A fix record (type 8) between the pings, which no edit touches.
QByteArray fixRecord()
{
    QByteArray bytes(128, '\0');
    Tvl::Util::ByteWriter out(bytes);
    out.u32(128);
    out.u8(8);
    out.u8(1);
    out.u16(128);
    out.seek(8);
    out.f64(1700000001.0);
    out.seek(52);
    out.f64(referenceEasting);
    out.f64(referenceNorthing);
    return bytes;
}

struct FileLayout
{
    QByteArray bytes;
    std::vector<int> pingOffsets;
};

// The file header, the first ping, a fix record, the second ping.
FileLayout resultFile(const PingRecord &first, const PingRecord &second)
{
    FileLayout file;
    TvlFileHeader header;
    TvlFileHeader::encode(TvlFileKind::Result, file.bytes, header);
    file.pingOffsets.push_back(file.bytes.size());
    file.bytes += pingRecord(first);
    file.bytes += fixRecord();
    file.pingOffsets.push_back(file.bytes.size());
    file.bytes += pingRecord(second);
    return file;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// Where two files first differ, -1 when they are the same.
qint64 firstDifference(const QByteArray &a, const QByteArray &b)
{
    const qint64 common = std::min(a.size(), b.size());
    for (qint64 i = 0; i < common; ++i) {
        if (a.at(int(i)) != b.at(int(i)))
            return i;
    }
    return a.size() == b.size() ? -1 : common;
}

// The pings as the suite reads them, each knowing its record's place in the file.
std::vector<PingResult> readPings(const QString &path)
{
    ResultFileReader reader(FileType::TvlResult, true);
    return EditExportCalls::readPings(reader, path, true);
}

// As Export Edits runs an exporter over one file; every ping must be written.
void exportEdits(const QString &path, const std::vector<PingResult> &pings)
{
    std::unique_ptr<IPointExporter> exporter
        = createPointExporter(FileType::TvlResult, Tvl::Math::CRSDef());
    ASSERT_TRUE(exporter);
    ASSERT_TRUE(exporter->checkAccess().isEmpty());
    EXPECT_EQ(EditExportCalls::updatePings(*exporter, path, pings), 0);
}

struct Case
{
    const char *name;
    quint16 flags;
    float correction;
    bool valuePairs;
};

// The edits made to the first ping: beam 1 rejected, beam 2 accepted, beam 3's height
// changed, beam 4 given a height of its own, and the ping's correction switched (on when it
// was off, off as a reset leaves it when it was on).
struct BeamEdit
{
    quint8 set;
    quint8 cleared;
    bool newHeight;
    float correction;
};

constexpr BeamEdit beamEdits[] = {
    { beamRejected | beamEdited, 0, false, 0.0f },
    { beamEdited, beamRejected, false, 0.0f },
    { beamEdited, 0, true, -1.75f },
    { beamOwnCorrection | beamEdited, 0, true, 0.375f },
};
constexpr float editedPingCorrection = -0.5f;

void editBeam(size_t index, quint8 &flags, float &correction)
{
    const BeamEdit &edit = beamEdits[index];
    flags = quint8((flags & ~edit.cleared) | edit.set);
    if (edit.newHeight)
        correction = edit.correction;
}

void switchCorrection(quint16 &flags, float &correction)
{
    const bool wasOn = flags & PingResult::FlagApplyCorrections;
    flags ^= PingResult::FlagApplyCorrections;
    correction = wasOn ? 0.0f : editedPingCorrection;
}

void edit(PingRecord &ping, bool withCorrection)
{
    for (size_t b = 0; b < ping.beams.size(); ++b)
        editBeam(b, ping.beams[b].flags, ping.beams[b].correction);
    if (withCorrection)
        switchCorrection(ping.flags, ping.correction);
}

void edit(PingResult &ping)
{
    for (size_t b = 0; b < ping.beams.size(); ++b)
        editBeam(b, ping.beams[b].flags, ping.beams[b].verticalCorrection);
    switchCorrection(ping.flags, ping.verticalCorrection);
}

} // namespace

TEST(TvlResultEditExportTest, EditsChangeTheirFieldsAndUndoRestoresTheFile)
{
    const Case cases[] = {
        { "plain", 0x0000, 0.125f, false },
        { "value pairs", 0x0000, 0.125f, true },
        { "every block", intensityBlock | value16Block | value32Block, 0.0f, true },
        { "blocks, correction on", 0x0001 | intensityBlock | value16Block, 0.75f, false },
        { "value pairs, correction on", 0x0001 | value32Block, 0.75f, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PingRecord first { 11, c.flags, c.correction, c.valuePairs, fourBeams() };
        const PingRecord second { 12, c.flags, c.correction, c.valuePairs, fourBeams() };
        const FileLayout original = resultFile(first, second);

        PingRecord corrected = first;
        edit(corrected, true);
        PingRecord beamsOnly = first;
        edit(beamsOnly, false);
        const QByteArray withCorrection = resultFile(corrected, second).bytes;
        const QByteArray withoutCorrection = resultFile(beamsOnly, second).bytes;

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("survey.tvlres");
        ASSERT_TRUE(writeAll(path, original.bytes));

        const std::vector<PingResult> read = readPings(path);
        ASSERT_EQ(read.size(), 2u);
        for (size_t i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i].recordPosition, original.pingOffsets[i]);
            ASSERT_EQ(read[i].storedRecordPosition, original.pingOffsets[i]);
            ASSERT_EQ(read[i].beams.size(), 4u);
        }

        // No edit: not a byte changes.
        exportEdits(path, read);
        EXPECT_EQ(firstDifference(readAll(path), original.bytes), -1);

        std::vector<PingResult> edited = read;
        edit(edited[0]);
        exportEdits(path, edited);
        const QByteArray afterEdits = readAll(path);
        EXPECT_EQ(firstDifference(afterEdits, withCorrection), -1);

        // A plain look at the edited record: its length, flags and blocks as before.
        const int at = original.pingOffsets[0];
        EXPECT_EQ(TestBytes::u32(afterEdits, at), TestBytes::u32(original.bytes, at));
        EXPECT_EQ(TestBytes::u16(afterEdits, at + 78),
            c.flags ^ PingResult::FlagApplyCorrections);
        EXPECT_EQ(TestBytes::u32(afterEdits, at + 80), quint32(blockCount(first)));
        EXPECT_EQ(quint8(afterEdits.at(at + 94 + 19)), beamRejected | beamEdited);
        EXPECT_EQ(quint8(afterEdits.at(at + 94 + 21 + 19)), beamEdited);
        EXPECT_EQ(TestBytes::f32(afterEdits, at + 94 + 2 * 21 + 15), beamEdits[2].correction);
        EXPECT_EQ(TestBytes::f32(afterEdits, at + 94 + 3 * 21 + 15), beamEdits[3].correction);

        // And as the suite reads it back.
        const std::vector<PingResult> back = readPings(path);
        ASSERT_EQ(back.size(), 2u);
        const PingResult &ping = back[0];
        EXPECT_EQ(ping.flags & PingResult::FlagApplyCorrections,
            ~c.flags & PingResult::FlagApplyCorrections);
        EXPECT_EQ(ping.verticalCorrection, corrected.correction);
        ASSERT_EQ(ping.beams.size(), 4u);
        for (size_t b = 0; b < 4; ++b) {
            EXPECT_EQ(ping.beams[b].flags, corrected.beams[b].flags) << b;
            EXPECT_EQ(ping.beams[b].easting, read[0].beams[b].easting) << b;
            EXPECT_EQ(ping.beams[b].northing, read[0].beams[b].northing) << b;
            EXPECT_EQ(ping.beams[b].thu, c.valuePairs ? 0.25f * float(b + 1) : 0.0f) << b;
        }
        EXPECT_EQ(ping.beams[2].verticalCorrection, beamEdits[2].correction);
        EXPECT_EQ(ping.beams[3].verticalCorrection, beamEdits[3].correction);

        // The correction undone, the beam edits kept.
        std::vector<PingResult> undone = edited;
        undone[0].flags = read[0].flags;
        undone[0].verticalCorrection = read[0].verticalCorrection;
        exportEdits(path, undone);
        EXPECT_EQ(firstDifference(readAll(path), withoutCorrection), -1);

        // Everything undone.
        exportEdits(path, read);
        EXPECT_EQ(firstDifference(readAll(path), original.bytes), -1);
    }
}

TEST(TvlResultEditExportTest, BeamsAreFoundByTheirNumberNotTheirPlace)
{
    // A file written without its rejected beam 3: the beams numbered 1, 2, 4, 5, 6, 7.
    std::vector<BeamEntry> beams;
    for (const quint16 number : { 1, 2, 4, 5, 6, 7 })
        beams.push_back({ number, 1, 0.5f * number, 0.0f, -20.0f, 0.0f, 0x00, 0 });
    const PingRecord first { 21, 0x0000, 0.0f, false, beams };
    const PingRecord second { 22, 0x0000, 0.0f, false, beams };
    const FileLayout original = resultFile(first, second);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("gaps.tvlres");
    ASSERT_TRUE(writeAll(path, original.bytes));

    std::vector<PingResult> pings = readPings(path);
    ASSERT_EQ(pings.size(), 2u);
    ASSERT_EQ(pings[0].beams.size(), 6u);
    // Beam 4 (the third entry) and the last beam, 7, rejected.
    pings[0].beams[2].flags |= beamRejected | beamEdited;
    pings[0].beams[5].flags |= beamRejected | beamEdited;
    exportEdits(path, pings);

    PingRecord expected = first;
    expected.beams[2].flags = beamRejected | beamEdited;
    expected.beams[5].flags = beamRejected | beamEdited;
    EXPECT_EQ(firstDifference(readAll(path), resultFile(expected, second).bytes), -1);

    // A point whose number the record does not hold fails the ping, which stays as it was.
    std::vector<PingResult> stray = readPings(path);
    stray[1].beams[0].beamNumber = 3;
    stray[1].beams[0].flags |= beamRejected;
    std::unique_ptr<IPointExporter> exporter
        = createPointExporter(FileType::TvlResult, Tvl::Math::CRSDef());
    ASSERT_TRUE(exporter);
    EXPECT_EQ(EditExportCalls::updatePings(*exporter, path, stray), 1);
    EXPECT_EQ(firstDifference(readAll(path), resultFile(expected, second).bytes), -1);
}

TEST(TvlResultEditExportTest, AnEditOfTheSecondHeadLandsOnItsBeam)
{
    // A dual-head ping whose beam numbers repeat per head: 1, 2, 3 of head 1, then of head 2.
    std::vector<BeamEntry> beams;
    for (const quint8 head : { 1, 2 }) {
        for (const quint16 number : { 1, 2, 3 })
            beams.push_back({ number, head, 0.5f * number, head * 1.0f, -20.0f, 0.0f, 0x00, 0 });
    }
    const PingRecord first { 31, 0x0000, 0.0f, false, beams };
    const PingRecord second { 32, 0x0000, 0.0f, false, beams };
    const FileLayout original = resultFile(first, second);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("heads.tvlres");
    ASSERT_TRUE(writeAll(path, original.bytes));

    std::vector<PingResult> pings = readPings(path);
    ASSERT_EQ(pings.size(), 2u);
    ASSERT_EQ(pings[0].beams.size(), 6u);
    // The project's copy lost beams 2 and 3 of head 1 and beams 1 and 3 of head 2; beam 2 of
    // head 2 rejected.
    std::vector<Tvl::Data::PingBeam> &kept = pings[0].beams;
    kept = { kept[0], kept[4] };
    pings[0].updateBeamsFromHeader();
    kept[1].flags |= beamRejected | beamEdited;
    exportEdits(path, pings);

    PingRecord expected = first;
    expected.beams[4].flags = beamRejected | beamEdited;
    EXPECT_EQ(firstDifference(readAll(path), resultFile(expected, second).bytes), -1);
}
