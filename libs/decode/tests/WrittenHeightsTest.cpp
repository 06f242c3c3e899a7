#include "decode/sp/WrittenHeights.h"

#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "util/ByteWriter.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tvl::Data::PingResult;
using Tvl::Sp::WrittenHeights;

// A ping of two beams at its place in the point file, raised by shift.
PingResult pingAt(qint64 position, float shift)
{
    PingResult ping;
    ping.recordPosition = position;
    ping.beams.resize(2);
    ping.beams[0].beamNumber = 1;
    ping.beams[1].beamNumber = 2;
    if (shift != 0.0f) {
        ping.verticalCorrection = shift;
        ping.flags |= PingResult::FlagApplyCorrections;
    }
    ping.updateBeamsFromHeader();
    return ping;
}

// The record's checksum as the record keeps it: the first 8 bytes of its SHA-1, read
// little-endian.
quint64 checksum(const QByteArray &record)
{
    const QByteArray hash = QCryptographicHash::hash(record, QCryptographicHash::Sha1);
    return qFromLittleEndian<quint64>(hash.constData());
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a record file of these bytes reads as; false when it does not read.
bool loadFrom(const QByteArray &bytes, WrittenHeights &written)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("line.tvlres.written");
    return writeFile(path, bytes) && written.load(path);
}

// The record saved and read back into loaded.
bool reloaded(const WrittenHeights &written, WrittenHeights &loaded)
{
    QTemporaryDir dir;
    const QString path = WrittenHeights::pathFor(dir.filePath("line.tvlres"));
    return written.save(path, nullptr) && loaded.load(path);
}

float heldShift(const WrittenHeights &written, const PingResult &ping, const QByteArray &record)
{
    const std::optional<WrittenHeights::Heights> held = written.heldBy(ping, record);
    return held ? held->shift : -99.0f;
}

const QByteArray original("record as the sonar wrote it");
const QByteArray raised("record 0.5 m up");
const QByteArray other("record another program wrote");

} // namespace

// Every state an export wrote or found stays known, wherever the record is read; a record of
// none is refused, and the states survive a save and a load.
TEST(WrittenHeightsTest, EachRecordIsJudgedByItsState)
{
    WrittenHeights written;
    const PingResult ping = pingAt(7, 0.5f);
    // Never written: the record holds nothing of the edit.
    EXPECT_EQ(heldShift(written, ping, other), 0.0f);
    written.noteWritten(ping, original, raised);
    EXPECT_EQ(heldShift(written, ping, original), 0.0f);
    EXPECT_EQ(heldShift(written, ping, raised), 0.5f);
    EXPECT_FALSE(written.heldBy(ping, other));
    // Another ping of the file was never written.
    EXPECT_EQ(heldShift(written, pingAt(8, 0.0f), other), 0.0f);

    // What a record holds goes out of the edit.
    PingResult beyond;
    WrittenHeights::beyond(pingAt(7, 0.75f), *written.heldBy(ping, raised), beyond);
    EXPECT_EQ(beyond.verticalCorrection, 0.25f);
    WrittenHeights::beyond(pingAt(7, 0.5f), *written.heldBy(ping, raised), beyond);
    EXPECT_FALSE(beyond.flags & PingResult::FlagApplyCorrections);

    QTemporaryDir dir;
    const QString path = WrittenHeights::pathFor(dir.filePath("line.tvlres"));
    ASSERT_TRUE(written.save(path, nullptr));
    WrittenHeights loaded;
    ASSERT_TRUE(loaded.load(path));
    EXPECT_EQ(heldShift(loaded, ping, original), 0.0f);
    EXPECT_EQ(heldShift(loaded, ping, raised), 0.5f);
    EXPECT_FALSE(loaded.heldBy(ping, other));

    // The edit undone and written back: the record as before, and still the raised one known.
    const QByteArray lowered("record back down");
    loaded.noteWritten(pingAt(7, 0.0f), raised, lowered);
    EXPECT_EQ(heldShift(loaded, ping, lowered), 0.0f);
    EXPECT_EQ(heldShift(loaded, ping, raised), 0.5f);
    EXPECT_EQ(heldShift(loaded, ping, original), 0.0f);

    // A ping whose record a write left as it was, holding no edit, is as if never written:
    // nothing is kept.
    WrittenHeights untouched;
    untouched.noteWritten(pingAt(3, 0.0f), original, original);
    EXPECT_TRUE(untouched.empty());
    ASSERT_TRUE(writeFile(path, "x"));
    ASSERT_TRUE(untouched.save(path, nullptr));
    EXPECT_FALSE(QFile::exists(path));
}

// A write of point states alone changes the record without a height: both records stay known,
// so that a copy made before it is still judged once a height is written.
TEST(WrittenHeightsTest, ARecordChangedWithoutHeightsStaysKnown)
{
    WrittenHeights written;
    const QByteArray rejected("record with a sounding rejected");
    written.noteWritten(pingAt(3, 0.0f), original, rejected);
    EXPECT_FALSE(written.empty());
    written.noteWritten(pingAt(3, 0.5f), rejected, raised);
    WrittenHeights loaded;
    ASSERT_TRUE(reloaded(written, loaded));
    EXPECT_EQ(heldShift(loaded, pingAt(3, 0.5f), original), 0.0f);
    EXPECT_EQ(heldShift(loaded, pingAt(3, 0.5f), rejected), 0.0f);
    EXPECT_EQ(heldShift(loaded, pingAt(3, 0.5f), raised), 0.5f);
    EXPECT_FALSE(loaded.heldBy(pingAt(3, 0.5f), other));
}

// A ping into which only point states were ever written holds no height whatever its record:
// another program's change to it is taken, as for a ping never written. Once a height is
// written, a record of none of its states is refused again.
TEST(WrittenHeightsTest, APingOfPointStatesAloneTakesARecordAnotherProgramChanged)
{
    WrittenHeights written;
    const QByteArray rejected("record with a sounding rejected");
    written.noteWritten(pingAt(3, 0.0f), original, rejected);
    WrittenHeights loaded;
    ASSERT_TRUE(reloaded(written, loaded));
    WrittenHeights::Heights held;
    held.shift = 9.0f;
    EXPECT_EQ(loaded.judge(3, WrittenHeights::checksumOf(other), false, held),
        WrittenHeights::Verdict::Held);
    EXPECT_TRUE(held.isZero());
    EXPECT_EQ(heldShift(loaded, pingAt(3, 0.5f), other), 0.0f);

    loaded.noteWritten(pingAt(3, 0.5f), other, raised);
    EXPECT_EQ(heldShift(loaded, pingAt(3, 0.5f), raised), 0.5f);
    EXPECT_EQ(heldShift(loaded, pingAt(3, 0.5f), rejected), 0.0f);
    EXPECT_FALSE(loaded.heldBy(pingAt(3, 0.5f), QByteArray("yet another record")));
}

namespace {

// A record of two pings, one with a stepped shift and one with float heights of its beams.
QByteArray savedRecord()
{
    WrittenHeights written;
    written.note(7, WrittenHeights::checksumOf(original), WrittenHeights::Heights(),
        WrittenHeights::checksumOf(raised), WrittenHeights::Heights { 0.25f, {} }, 100);
    written.note(9, WrittenHeights::checksumOf(original), WrittenHeights::Heights(),
        WrittenHeights::checksumOf(raised), WrittenHeights::Heights { 0.5f, { 0.0f, 0.125f } }, 0);
    QTemporaryDir dir;
    const QString path = WrittenHeights::pathFor(dir.filePath("line.tvlres"));
    return written.save(path, nullptr) ? readAll(path) : QByteArray();
}

} // namespace

// The record ends in a checksum of all before it: the first 8 bytes, little-endian, of the
// SHA-1 of the SHA-1 of those bytes (a record under 1 MiB is one block). Every record changed
// by one bit is refused, as one cut short is.
TEST(WrittenHeightsTest, ARecordChangedByOneBitIsRefused)
{
    const QByteArray bytes = savedRecord();
    ASSERT_GT(bytes.size(), 16);
    EXPECT_EQ(bytes.left(8), QByteArray("TVLHWR05"));
    const QByteArray content = bytes.left(bytes.size() - 8);
    EXPECT_EQ(content.right(8), QByteArray("TVLHWEND"));
    const QByteArray inner = QCryptographicHash::hash(content, QCryptographicHash::Sha1);
    const QByteArray outer = QCryptographicHash::hash(inner, QCryptographicHash::Sha1);
    EXPECT_EQ(bytes.right(8).toHex().toStdString(), outer.left(8).toHex().toStdString());

    WrittenHeights written;
    ASSERT_TRUE(loadFrom(bytes, written));
    EXPECT_EQ(heldShift(written, pingAt(7, 0.0f), raised), 0.25f);
    int taken = 0;
    for (int at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray changed = bytes;
            changed[at] = char(changed[at] ^ (1 << bit));
            WrittenHeights damaged;
            if (loadFrom(changed, damaged)) {
                ++taken;
                ADD_FAILURE() << "byte " << at << " bit " << bit << " taken";
            }
            EXPECT_TRUE(damaged.empty());
        }
    }
    EXPECT_EQ(taken, 0);
    WrittenHeights cut;
    EXPECT_FALSE(loadFrom(bytes.left(bytes.size() - 1), cut));
}

// A record of the layout before, without the checksum, reads as before.
TEST(WrittenHeightsTest, TheCompactLayoutBeforeTheChecksumIsRead)
{
    QByteArray bytes = savedRecord();
    ASSERT_GT(bytes.size(), 16);
    bytes.chop(8);
    bytes.replace(0, 8, "TVLHWR04");
    WrittenHeights written;
    ASSERT_TRUE(loadFrom(bytes, written));
    EXPECT_EQ(heldShift(written, pingAt(7, 0.0f), raised), 0.25f);
    EXPECT_EQ(heldShift(written, pingAt(9, 0.0f), raised), 0.5f);
    EXPECT_EQ(heldShift(written, pingAt(9, 0.0f), original), 0.0f);
    EXPECT_FALSE(written.heldBy(pingAt(9, 0.0f), other));
}

// A writer that stores heights in steps holds the edit rounded to its step: 6 mm written
// into centimetres holds 1 cm, and 12 mm after it takes nothing more (one write of 12 mm
// moves a centimetre too).
TEST(WrittenHeightsTest, AStepStoredRecordHoldsWhatWasWritten)
{
    const struct
    {
        float first;
        float second;
        float heldAfterFirst;
        float moveOfSecond;
    } cases[] = {
        { 0.006f, 0.012f, 0.01f, 0.0f },
        { 0.004f, 0.016f, 0.0f, 0.02f },
        { 0.5f, 0.25f, 0.5f, -0.25f },
        { -0.006f, 0.0f, -0.01f, 0.01f },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        PingResult beyond;
        const PingResult first = pingAt(7, c.first);
        WrittenHeights::beyond(first, WrittenHeights::Heights(), beyond);
        const WrittenHeights::Heights held
            = WrittenHeights::afterWrite(first, WrittenHeights::Heights(), beyond, 100);
        EXPECT_EQ(held.shift, c.heldAfterFirst);
        EXPECT_TRUE(held.beams.empty());

        // Kept at the step, and read back as written.
        WrittenHeights written;
        written.note(7, WrittenHeights::checksumOf(original), WrittenHeights::Heights(),
            WrittenHeights::checksumOf(raised), held, 100);
        QTemporaryDir dir;
        const QString path = WrittenHeights::pathFor(dir.filePath("line.tvlres"));
        ASSERT_TRUE(written.save(path, nullptr));
        WrittenHeights loaded;
        ASSERT_TRUE(loaded.load(path));
        EXPECT_EQ(heldShift(loaded, first, raised), c.heldAfterFirst);

        WrittenHeights::beyond(pingAt(7, c.second), held, beyond);
        // What a writer in centimetres moves the depth by.
        const float moved = float(std::lround(
                                Tvl::Decode::heightEditOf(beyond.beams[0]) * 100.0))
            / 100.0f;
        EXPECT_EQ(moved, c.moveOfSecond);
    }
}

// The layout of the version before: per ping, every state with its checksum and float
// heights. Laid out by hand: "TVLHWR03", the ping count, per ping its place and its states,
// each a flags byte (1: checked), the checksum, the shift and the beams' own heights.
TEST(WrittenHeightsTest, StatesOfTheVersionBeforeAreRead)
{
    QByteArray bytes("TVLHWR03");
    Tvl::Util::ByteWriter w(bytes);
    w.seek(bytes.size());
    w.u32(1);
    w.i64(7);
    w.u32(2);
    w.u8(1);
    w.u64(checksum(original));
    w.f32(0.0f);
    w.u32(0);
    w.u8(1);
    w.u64(checksum(raised));
    w.f32(0.5f);
    w.u32(2);
    w.f32(0.0f);
    w.f32(0.25f);

    WrittenHeights written;
    ASSERT_TRUE(loadFrom(bytes, written));
    const PingResult ping = pingAt(7, 0.5f);
    EXPECT_EQ(heldShift(written, ping, original), 0.0f);
    const std::optional<WrittenHeights::Heights> held = written.heldBy(ping, raised);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->shift, 0.5f);
    EXPECT_EQ(held->beams, (std::vector<float> { 0.0f, 0.25f }));
    EXPECT_FALSE(written.heldBy(ping, other));
    EXPECT_FALSE(loadFrom(bytes.left(bytes.size() - 1), written));
    EXPECT_FALSE(loadFrom(bytes + "x", written));

    // Saved in the present layout, it judges alike.
    QTemporaryDir dir;
    const QString path = WrittenHeights::pathFor(dir.filePath("line.tvlres"));
    ASSERT_TRUE(loadFrom(bytes, written));
    ASSERT_TRUE(written.save(path, nullptr));
    WrittenHeights again;
    ASSERT_TRUE(again.load(path));
    EXPECT_EQ(heldShift(again, ping, original), 0.0f);
    EXPECT_EQ(again.heldBy(ping, raised)->beams, (std::vector<float> { 0.0f, 0.25f }));
    EXPECT_FALSE(again.heldBy(ping, other));
    // However many states that version kept, each is judged as it judged it.
    QByteArray many("TVLHWR03");
    Tvl::Util::ByteWriter m(many);
    m.seek(many.size());
    m.u32(1);
    m.i64(7);
    m.u32(6);
    for (int i = 0; i < 6; ++i) {
        m.u8(1);
        m.u64(checksum(QByteArray("state ") + QByteArray::number(i)));
        m.f32(0.25f * float(i));
        m.u32(0);
    }
    ASSERT_TRUE(loadFrom(many, written));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(heldShift(written, ping, QByteArray("state ") + QByteArray::number(i)), 0.25f * float(i)) << i;

    // A damaged record is refused whole.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 3));
    file.close();
    EXPECT_FALSE(again.load(path));
}

// Records holding heights are kept for the last few states a ping's record was in; older ones
// are refused, never written twice. Records holding none cost a checksum and all stay.
TEST(WrittenHeightsTest, TheRecordGrowsByTheStatesStillJudgedBy)
{
    WrittenHeights written;
    const auto record = [](int i) { return QByteArray("state ") + QByteArray::number(i); };
    for (int i = 1; i <= 10; ++i)
        written.noteWritten(pingAt(7, 0.25f * float(i)), record(i - 1), record(i));
    EXPECT_EQ(heldShift(written, pingAt(7, 0.0f), record(0)), 0.0f);
    EXPECT_EQ(heldShift(written, pingAt(7, 0.0f), record(10)), 2.5f);
    EXPECT_EQ(heldShift(written, pingAt(7, 0.0f), record(8)), 2.0f);
    EXPECT_FALSE(written.heldBy(pingAt(7, 0.0f), record(5)));
    // The states retired are still known as such, without their heights: the first record,
    // the three last, and the seven retired before them.
    WrittenHeights::Heights judged;
    EXPECT_EQ(written.judge(7, WrittenHeights::checksumOf(record(5)), false, judged),
        WrittenHeights::Verdict::Retired);
    EXPECT_EQ(written.judge(7, WrittenHeights::checksumOf(record(1)), false, judged),
        WrittenHeights::Verdict::Retired);
    EXPECT_EQ(written.judge(7, WrittenHeights::checksumOf(other), false, judged),
        WrittenHeights::Verdict::Changed);
    EXPECT_EQ(written.stateCount(7), 1u + 3u + 7u);
    // Ten writes more: of those retired, the eight last are known.
    for (int i = 11; i <= 20; ++i)
        written.noteWritten(pingAt(7, 0.25f * float(i)), record(i - 1), record(i));
    EXPECT_EQ(written.stateCount(7), 1u + 3u + 8u);
    EXPECT_EQ(written.judge(7, WrittenHeights::checksumOf(record(10)), false, judged),
        WrittenHeights::Verdict::Retired);
    EXPECT_EQ(written.judge(7, WrittenHeights::checksumOf(record(9)), false, judged),
        WrittenHeights::Verdict::Changed);
    QTemporaryDir kept;
    const QString keptPath = WrittenHeights::pathFor(kept.filePath("line.tvlres"));
    ASSERT_TRUE(written.save(keptPath, nullptr));
    WrittenHeights reread;
    ASSERT_TRUE(reread.load(keptPath));
    EXPECT_EQ(reread.judge(7, WrittenHeights::checksumOf(record(12)), false, judged),
        WrittenHeights::Verdict::Retired);
    EXPECT_EQ(heldShift(reread, pingAt(7, 0.0f), record(20)), 5.0f);

    // A per-beam edit of 256 beams in centimetres: a few hundred bytes a state.
    PingResult ping = pingAt(9, 0.0f);
    ping.beams.resize(256);
    for (size_t b = 0; b < ping.beams.size(); ++b) {
        ping.beams[b].beamNumber = int(b + 1);
        ping.beams[b].verticalCorrection = 0.01f * float(b % 50);
        ping.beams[b].flags |= PingResult::BeamFlagApplyCorrection;
    }
    ping.updateBeamsFromHeader();
    WrittenHeights beams;
    PingResult edits;
    WrittenHeights::beyond(ping, WrittenHeights::Heights(), edits);
    beams.note(9, WrittenHeights::checksumOf(original), WrittenHeights::Heights(),
        WrittenHeights::checksumOf(raised),
        WrittenHeights::afterWrite(ping, WrittenHeights::Heights(), edits, 100), 100);
    QTemporaryDir dir;
    const QString path = WrittenHeights::pathFor(dir.filePath("line.tvlres"));
    ASSERT_TRUE(beams.save(path, nullptr));
    EXPECT_LT(QFileInfo(path).size(), 400);
    WrittenHeights loaded;
    ASSERT_TRUE(loaded.load(path));
    const std::optional<WrittenHeights::Heights> held = loaded.heldBy(ping, raised);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->beams.size(), 256u);
    EXPECT_EQ(held->beams[49], 0.49f);
}

// The layout of the version before: per file written into, each ping's record before the
// first write and after the last. Both states are known for every copy.
TEST(WrittenHeightsTest, RecordsPerFileOfTheVersionBeforeAreRead)
{
    QByteArray bytes("TVLHWR02");
    Tvl::Util::ByteWriter w(bytes);
    w.seek(bytes.size());
    w.u32(1); // files
    const QByteArray key("/survey/src/line.gsf");
    w.u32(quint32(key.size()));
    w.write(key);
    w.u32(1); // pings
    w.i64(7);
    w.u8(1 | 2); // checksums, and the record before
    w.u64(checksum(original));
    w.u64(checksum(raised));
    w.f32(0.5f);
    w.u32(0);
    w.u32(0); // pings of no known file

    WrittenHeights written;
    ASSERT_TRUE(loadFrom(bytes, written));
    const PingResult ping = pingAt(7, 0.5f);
    EXPECT_EQ(heldShift(written, ping, original), 0.0f);
    EXPECT_EQ(heldShift(written, ping, raised), 0.5f);
    EXPECT_FALSE(written.heldBy(ping, other));
    EXPECT_FALSE(loadFrom(bytes.left(bytes.size() - 1), written));
}

// The first layout kept no checksum: its heights stand for the record exported into next,
// which then becomes their state.
TEST(WrittenHeightsTest, HeightsWithoutChecksumsGoToTheNextRecordWritten)
{
    QByteArray bytes("TVLHWR01");
    Tvl::Util::ByteWriter w(bytes);
    w.seek(bytes.size());
    w.u32(1);
    w.i64(7);
    w.f32(0.5f);
    w.u32(2);
    w.f32(0.0f);
    w.f32(0.0f);

    WrittenHeights written;
    ASSERT_TRUE(loadFrom(bytes, written));
    const PingResult ping = pingAt(7, 0.5f);
    EXPECT_EQ(heldShift(written, ping, other), 0.5f);
    written.noteWritten(ping, raised, raised);
    EXPECT_EQ(heldShift(written, ping, raised), 0.5f);
    EXPECT_FALSE(written.heldBy(ping, original));
    // A format that gives no record: the state last written.
    EXPECT_EQ(heldShift(written, ping, QByteArray()), 0.5f);
}

// A record of the version before in which a copy made after an export took the edit again:
// the copy's record before that write is the original's record after the first. What the
// export wrote there holds, whichever file the record names first.
TEST(WrittenHeightsTest, ARecordWrittenIntoOneFileHoldsWhatWasWrittenThoughACopyNamesItAsBefore)
{
    // Laid out with python3 struct: "TVLHWR02", two files, each one ping at 7 with both
    // checksums and a shift of 0.5 m: /survey/src/line.gsf from original to raised, then
    // /survey/srccopy/line.gsf from raised to the record raised twice.
    const QByteArray bytes = QByteArray::fromHex(
        "54564c485752303202000000140000002f7375727665792f7372632f6c696e65"
        "2e67736601000000070000000000000003ef7bfe564cbc325cbd1b5b520c31d0"
        "0f0000003f00000000180000002f7375727665792f737263636f70792f6c696e"
        "652e67736601000000070000000000000003bd1b5b520c31d00fd4dcbe3d8b8c"
        "8f5f0000003f0000000000000000");
    ASSERT_EQ(bytes.size(), 142);
    WrittenHeights written;
    ASSERT_TRUE(loadFrom(bytes, written));
    const PingResult ping = pingAt(7, 0.5f);
    EXPECT_EQ(heldShift(written, ping, original), 0.0f);
    EXPECT_EQ(heldShift(written, ping, raised), 0.5f);

    // The same files in the other order.
    QByteArray swapped("TVLHWR02");
    Tvl::Util::ByteWriter w(swapped);
    w.seek(swapped.size());
    w.u32(2);
    const auto file = [&w](const QByteArray &key, const QByteArray &before, const QByteArray &after) {
        w.u32(quint32(key.size()));
        w.write(key);
        w.u32(1);
        w.i64(7);
        w.u8(1 | 2);
        w.u64(checksum(before));
        w.u64(checksum(after));
        w.f32(0.5f);
        w.u32(0);
    };
    file("/survey/backup/line.gsf", raised, "record 1 m up");
    file("/survey/src/line.gsf", original, raised);
    w.u32(0);
    ASSERT_TRUE(loadFrom(swapped, written));
    EXPECT_EQ(heldShift(written, ping, original), 0.0f);
    EXPECT_EQ(heldShift(written, ping, raised), 0.5f);
}

// A beam takes the same heights whether its neighbours share its edit or not: each beam of
// pings whose beams' own heights come in runs, held in part, as the beam alone in its ping.
TEST(WrittenHeightsTest, ABeamTakesWhatItTakesAloneWhateverItsNeighbours)
{
    const float own[] = { 0.0f, 0.0f, 0.013f, 0.013f, -0.0f, 0.0f, 0.013f, -0.027f, -0.027f };
    const float heldOwn[] = { 0.0f, 0.01f, 0.01f, 0.0f, -0.0f };
    const struct
    {
        int units;
        int beamStep;
    } writers[] = { { 0, 1 }, { 100, 1 }, { 100, 5 } };
    const auto pingOf = [](const float *beams, size_t count) {
        PingResult ping = pingAt(7, 0.036f);
        ping.beams.resize(count);
        for (size_t b = 0; b < count; ++b) {
            ping.beams[b].beamNumber = int(b) + 1;
            ping.beams[b].verticalCorrection = beams[b];
            if (beams[b] != 0.0f)
                ping.beams[b].flags |= PingResult::BeamFlagApplyCorrection;
        }
        ping.updateBeamsFromHeader();
        return ping;
    };
    for (const auto &writer : writers) {
        SCOPED_TRACE(writer.units * 10 + writer.beamStep);
        WrittenHeights::Heights held;
        held.shift = 0.02f;
        held.beams.assign(std::begin(heldOwn), std::end(heldOwn));
        const PingResult ping = pingOf(own, std::size(own));
        PingResult out = ping;
        WrittenHeights::setBeyond(ping, held, out, writer.units, writer.beamStep);
        const WrittenHeights::Heights after
            = WrittenHeights::afterWrite(ping, held, out, writer.units, writer.beamStep);
        ASSERT_EQ(after.beams.size(), std::size(own));
        for (size_t b = 0; b < std::size(own); ++b) {
            SCOPED_TRACE(b);
            const PingResult alone = pingOf(&own[b], 1);
            WrittenHeights::Heights heldAlone;
            heldAlone.shift = held.shift;
            if (b < held.beams.size())
                heldAlone.beams = { held.beams[b] };
            PingResult outAlone = alone;
            WrittenHeights::setBeyond(alone, heldAlone, outAlone, writer.units, writer.beamStep);
            EXPECT_EQ(out.beams[b].verticalCorrection, outAlone.beams[0].verticalCorrection);
            EXPECT_EQ(std::signbit(out.beams[b].verticalCorrection),
                std::signbit(outAlone.beams[0].verticalCorrection));
            EXPECT_EQ(out.beams[b].flags, outAlone.beams[0].flags);
            const WrittenHeights::Heights afterAlone = WrittenHeights::afterWrite(
                alone, heldAlone, outAlone, writer.units, writer.beamStep);
            EXPECT_EQ(after.beams[b], afterAlone.beams.empty() ? 0.0f : afterAlone.beams[0]);
        }
    }
}
