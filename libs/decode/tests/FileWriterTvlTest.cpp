/*
 * Exercises the recording file writer by writing to real files in a temporary folder and checking
 * the bytes, sizes and return values that result. A test opens a writer, sends records through it,
 * closes it, then reads the file back raw, through the header decoder or through the raw reader.
 * Two ways of writing are covered: plain, and through a memory mapping that reserves space ahead
 * of the records. Both put a 256-byte header first and the records behind it, so 256 recurs in the
 * expected offsets. Further tests cover refused input, failing devices, limited space and file
 * permissions.
 */
#include "decode/files/FileWriterTvl.h"
#include "decode/files/RawReadResult.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlFileTrim.h"

#include "data/results/PingResult.h"

#include <gtest/gtest.h>

#include "TestBytes.h"
#include "testing/FileSizeLimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using Tvl::Decode::FileWriterTvl;
using Tvl::Decode::TvlFileHeader;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers check
// the size or compare whole contents before they rely on single bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every test gets a fresh instance and so its own folder, which is removed with the fixture; file
// names may therefore repeat between tests without one seeing another's data.
class FileWriterTvlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileWriterTvlTest, NewFileStartsWithAnEmptyHeaderOfItsKind)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("a.tvlraw"), true));
    EXPECT_TRUE(writer.isOpen());
    EXPECT_EQ(256, writer.position());
    EXPECT_EQ(path("a.tvlraw"), writer.fileName());
    writer.close();
    const QByteArray bytes = readAll(path("a.tvlraw"));
    ASSERT_EQ(256, bytes.size());
    // The literal is split as 8 + 4 + 1 + 1 bytes, 14 in all. The last one, at offset 13, depends
    // on the kind of file: 2 here, 1 for the kinds in the loop below.
    EXPECT_EQ(QByteArray::fromHex("54564C2052415700"
                                  "00010000"
                                  "01"
                                  "02"),
        bytes.left(14));

    ASSERT_TRUE(writer.openFile(path("a.tvlres"), false));
    writer.close();
    EXPECT_EQ(QByteArray("TVL RES\0", 8), readAll(path("a.tvlres")).left(8));

    // Each pair holds the kind passed to open() and the byte then expected at offset 13. Both
    // rounds use the same path, which works because opening without append discards the previous
    // round's header.
    const int kinds[][2] = { { 2, 1 }, { 3, 1 } };
    for (const auto &k : kinds) {
        ASSERT_TRUE(writer.open(false, path("k.bin"), k[0]));
        writer.close();
        EXPECT_EQ(k[1], readAll(path("k.bin")).at(13));
    }
}

TEST_F(FileWriterTvlTest, EmptyRawPacketIsItsHeaderAlone)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("p.tvlraw"), true));
    // A null pointer is accepted when the length is 0. The record is then 30 bytes, which moves
    // the position from 256 to 286.
    EXPECT_EQ(30, writer.writeRawPacket(3, 10100, 107, 1700000000.0, 12.5, nullptr, 0));
    EXPECT_EQ(286, writer.position());
    writer.close();
    // The pieces are 4 + 1 + 1 + 2 + 2 + 2 + 2 + 8 + 8 = 30 bytes, with numbers stored low byte
    // first: the argument 10100 is 0x2774 and appears as 74 27. This pins the layout on disk, so a
    // reordered or widened field fails here.
    EXPECT_EQ(QByteArray::fromHex("1e000000"
                                  "03"
                                  "01"
                                  "1e00"
                                  "0300"
                                  "7427"
                                  "6b00"
                                  "00000040fc54d941"
                                  "0000000000002940"),
        readAll(path("p.tvlraw")).mid(256));
}

TEST_F(FileWriterTvlTest, RecordsFollowOneAnother)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("r.tvlraw"), true));
    const QByteArray packet("$GPGGA,1*00\r\n");
    // The packet is 13 bytes long, so this record takes 43. The sums below are likewise a fixed
    // part plus the payload, and the offset of the heave record further down depends on them.
    EXPECT_EQ(30 + packet.size(), writer.writeRawPacket(1, 2, 107, 1.0, 2.0, packet));
    EXPECT_EQ(30 + 3, writer.writeDataRecord(-1, 0, 5.0, QByteArray("xyz")));
    EXPECT_EQ(60 + 104, writer.writeClockRecord(1, 5.0, 6.0, QByteArray(104, '\x01')));
    EXPECT_EQ(96, writer.writeStateRecord(1, 5.0, 6.0, 1, 1, 0, 3.0f, 3.0f));
    EXPECT_EQ(42, writer.writeDelayedHeaveRecord(2, 7.0, 0.5, 0.25, 1.5));
    Tvl::Decode::PlannedLine line;
    EXPECT_EQ(312, writer.writeRecord(line, 5.0));
    Tvl::Data::PingResult ping;
    ping.beams.resize(2);
    EXPECT_EQ(94 + 42, writer.writePingResult(ping));
    EXPECT_EQ(128, writer.writeEncodedRecord(Tvl::Decode::TvlFixRecord()));
    EXPECT_EQ(110, writer.writeVehiclePosResult(Tvl::Decode::TvlVehiclePosRecord()));
    // append() puts the bytes in the file as they are, without a record header. Appending nothing
    // returns 0, the same value a refused write gives, so a caller cannot tell the two apart by
    // the result.
    EXPECT_EQ(3, writer.append(QByteArray("abc")));
    EXPECT_EQ(2, writer.append(std::vector<char> { 'd', 'e' }));
    EXPECT_EQ(0, writer.append(QByteArray()));
    const qint64 end = writer.position();
    writer.close();

    const QByteArray bytes = readAll(path("r.tvlraw"));
    EXPECT_EQ(end, bytes.size());
    // Type codes in the order of the calls above, which is not numeric order.
    const int types[] = { 3, 4, 6, 7, 10, 5, 2, 8, 9 };
    int offset = 256;
    for (int type : types) {
        ASSERT_LT(offset + 8, bytes.size());
        EXPECT_EQ(type, bytes.at(offset + 4)) << offset;
        // The first four bytes of a record hold its whole length, header included, so adding it
        // leads to the next record: 256, 299, 332, 496, 592 and so on. A wrong length would make
        // the next type check read from the wrong place.
        offset += static_cast<int>(TestBytes::u32(bytes, offset));
    }
    EXPECT_EQ(QByteArray("abcde"), bytes.mid(offset));
    EXPECT_EQ(packet, bytes.mid(256 + 30, packet.size()));
    // The delayed heave at 22, the two passed-through values at 18 and 26.
    const int heave = 256 + 43 + 33 + 164 + 96;
    // The call passed 0.5, 0.25, 1.5, but the file holds 0.25, 0.5, 1.5, each as a 4-byte float:
    // the first two change places on the way to disk.
    EXPECT_EQ(QByteArray::fromHex("0000803e"
                                  "0000003f"
                                  "0000c03f"),
        bytes.mid(heave + 18, 12));
}

TEST_F(FileWriterTvlTest, HeaderRewriteLeavesThePositionBehindIt)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("h.tvlres"), false));
    writer.writeRawPacket(1, 0, 0, 0.0, 0.0, QByteArray(100, 'x'));
    TvlFileHeader header;
    header.recordCount = 1;
    // In plain mode the position stays at 256 after a header rewrite, in front of the records
    // already written. The rewrite therefore belongs after the last record, just before closing.
    EXPECT_EQ(256, writer.writeHeader(header));
    EXPECT_EQ(256, writer.position());
    writer.close();
    const QByteArray bytes = readAll(path("h.tvlres"));
    // 256 + 30 + 100 bytes: going back to the header must not cut off the record behind it.
    EXPECT_EQ(256 + 130, bytes.size());
    EXPECT_EQ(1, TvlFileHeader::decode(bytes.constData(), bytes.size()).recordCount);
    EXPECT_EQ(QByteArray("TVL RES\0", 8), bytes.left(8));
}

TEST_F(FileWriterTvlTest, OpeningTruncatesOrAppends)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("t.tvlraw"), true));
    TvlFileHeader header;
    header.recordCount = 9;
    writer.writeHeader(header);
    writer.writeRawPacket(1, 0, 0, 0.0, 0.0, QByteArray(10, 'a'));
    writer.close();

    // Appending keeps the old header until the caller rewrites it.
    ASSERT_TRUE(writer.open(true, path("t.tvlraw"), 1));
    // Appending starts at the old end, 256 + 30 + 10, and adds no second header; after another
    // packet of the same size the file is 256 + 80 bytes.
    EXPECT_EQ(256 + 40, writer.position());
    writer.writeRawPacket(1, 0, 0, 0.0, 0.0, QByteArray(10, 'b'));
    writer.close();
    QByteArray bytes = readAll(path("t.tvlraw"));
    EXPECT_EQ(256 + 80, bytes.size());
    EXPECT_EQ(9, TvlFileHeader::decode(bytes.constData(), bytes.size()).recordCount);

    // The closing header rewrite lands at the start, not at the end.
    ASSERT_TRUE(writer.open(true, path("t.tvlraw"), 1));
    header.recordCount = 2;
    // A file opened in the system's append mode would put these bytes at the end whatever the seek
    // said, and the size would become 592 instead of 336.
    EXPECT_EQ(256, writer.writeHeader(header));
    writer.close();
    bytes = readAll(path("t.tvlraw"));
    EXPECT_EQ(256 + 80, bytes.size());
    EXPECT_EQ(2, TvlFileHeader::decode(bytes.constData(), bytes.size()).recordCount);

    // Without append the file starts over.
    ASSERT_TRUE(writer.open(false, path("t.tvlraw"), 1));
    writer.close();
    bytes = readAll(path("t.tvlraw"));
    EXPECT_EQ(256, bytes.size());
    EXPECT_EQ(0, TvlFileHeader::decode(bytes.constData(), bytes.size()).recordCount);
}

// On a writer that was never opened, the write calls return 0 and flush() returns false, so
// callers need no check of their own before each record.
TEST_F(FileWriterTvlTest, ClosedWriterWritesNothing)
{
    FileWriterTvl writer;
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(0, writer.position());
    EXPECT_TRUE(writer.fileName().isEmpty());
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(0, writer.writeHeader(TvlFileHeader()));
    EXPECT_EQ(0, writer.writeRawPacket(1, 0, 0, 0.0, 0.0, QByteArray("x")));
    EXPECT_EQ(0, writer.writeDataRecord(-1, 0, 0.0, QByteArray("x")));
    EXPECT_EQ(0, writer.writeClockRecord(1, 0.0, 0.0, QByteArray()));
    EXPECT_EQ(0, writer.writeStateRecord(1, 0.0, 0.0, 0, 0, 0, 3.0f, 3.0f));
    EXPECT_EQ(0, writer.writeDelayedHeaveRecord(1, 0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(0, writer.writeRecord(Tvl::Decode::PlannedLine(), 0.0));
    EXPECT_EQ(0, writer.writePingResult(Tvl::Data::PingResult()));
    EXPECT_EQ(0, writer.writeEncodedRecord(Tvl::Decode::TvlFixRecord()));
    EXPECT_EQ(0, writer.writeVehiclePosResult(Tvl::Decode::TvlVehiclePosRecord()));
    EXPECT_EQ(0, writer.append(QByteArray("x")));
    // close() has to be harmless without an open file, and when repeated.
    writer.close();
    writer.close();
}

TEST_F(FileWriterTvlTest, FailedOpenLeavesTheWriterClosed)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("ok.tvlraw"), true));
    // The writer still has ok.tvlraw open at this point. A failed open does not fall back to that
    // file: the writer ends up closed, and later records cannot slip into the earlier recording.
    EXPECT_FALSE(writer.openFile(m_dir.filePath(QStringLiteral("missing/dir/x.tvlraw")), true));
    EXPECT_FALSE(writer.isOpen());
}

TEST_F(FileWriterTvlTest, InvalidPacketArgumentsWriteNothing)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path("i.tvlraw"), true));
    // A negative length and a null pointer with a positive length are both refused before any byte
    // is written, which the unchanged position shows. Null with length 0 is valid, as the empty
    // packet test checks.
    EXPECT_EQ(0, writer.writeRawPacket(1, 0, 0, 0.0, 0.0, "abc", -1));
    EXPECT_EQ(0, writer.writeRawPacket(1, 0, 0, 0.0, 0.0, nullptr, 5));
    EXPECT_EQ(256, writer.position());
}

TEST_F(FileWriterTvlTest, FailedWritesAreReported)
{
    // /dev/full is a device that accepts being opened but fails writes with "no space left"; not
    // every platform has it.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    FileWriterTvl writer;
    // A new file whose header cannot be written is not opened.
    EXPECT_FALSE(writer.open(false, QStringLiteral("/dev/full"), 1));
    EXPECT_FALSE(writer.isOpen());
    // Opening to append writes no header, so it succeeds where the new file above failed, and the
    // first failure comes with the record. At 40 bytes that record would fit in a write buffer;
    // the expected 0 means the failure has to be noticed within the call itself.
    ASSERT_TRUE(writer.open(true, QStringLiteral("/dev/full"), 1));
    EXPECT_EQ(0, writer.writeRawPacket(1, 0, 0, 0.0, 0.0, QByteArray(10, 'x')));
    EXPECT_EQ(0, writer.writeHeader(TvlFileHeader()));
}

TEST_F(FileWriterTvlTest, HeaderRewriteReportsAFailedSeek)
{
    // A pipe cannot seek: the final header is lost, and the writer must say so.
    const QByteArray fifo = path("pipe").toLocal8Bit();
    ASSERT_EQ(0, mkfifo(fifo.constData(), 0600));
    FileWriterTvl writer;
    // Nothing reads from the pipe in this test. An ordinary write-only open of a pipe would wait
    // here for a reader, so a change to the open mode can make the test hang rather than fail.
    ASSERT_TRUE(writer.open(true, path("pipe"), 1));
    EXPECT_EQ(0, writer.writeHeader(TvlFileHeader()));
    EXPECT_EQ(30, writer.writeRawPacket(1, 0, 0, 0.0, 0.0, nullptr, 0));
}

namespace {

// Small packets past several 64 KiB boundaries, a record larger than the mapped window and an
// appended tail; the same calls in either mode.
qint64 writeMixedRecords(FileWriterTvl &writer)
{
    // Payloads of 80 to 86 bytes make records of 110 to 116, about 339,000 bytes in all, so they
    // cross the 64 KiB boundaries at uneven places. The changing letter makes shifted or swapped
    // data visible in a comparison.
    for (int i = 0; i < 3000; ++i)
        writer.writeRawPacket(1, i, 107, 1.0 + i, 2.0, QByteArray(80 + i % 7, char('a' + i % 26)));
    // The odd length also leaves the records that follow at odd offsets.
    writer.writeDataRecord(-1, 0, 5.0, QByteArray(5 * 1024 * 1024 + 3, 'z'));
    Tvl::Data::PingResult ping;
    ping.beams.resize(3);
    writer.writePingResult(ping);
    writer.writeStateRecord(1, 5.0, 6.0, 1, 1, 0, 3.0f, 3.0f);
    writer.append(QByteArray("ab"));
    return writer.position();
}

// Returns -1 for a file that cannot be opened, to keep that apart from 0 for a file without
// records.
int rawRecordCount(const QString &path)
{
    Tvl::Decode::ReaderTvlRaw reader;
    if (!reader.open(path))
        return -1;
    Tvl::Decode::RawReadResult result;
    int count = 0;
    for (;;) {
        reader.readNext(result);
        // Whatever is not a record stops the count, be it the end of the data or an error, so the
        // number is that of the records readable in one run from the start.
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            return count;
        ++count;
    }
}

} // namespace

TEST_F(FileWriterTvlTest, AppendingThroughAMappingWritesTheSameFile)
{
    FileWriterTvl plain;
    ASSERT_TRUE(plain.openFile(path("plain.tvlraw"), true));
    const qint64 plainEnd = writeMixedRecords(plain);
    plain.close();
    FileWriterTvl mapped;
    mapped.setAppendThroughMapping(true);
    ASSERT_TRUE(mapped.openFile(path("mapped.tvlraw"), true));
    EXPECT_EQ(plainEnd, writeMixedRecords(mapped));
    TvlFileHeader header;
    // 3000 packets plus the data, ping and state records. The two appended bytes are no record and
    // do not count.
    header.recordCount = 3003;
    EXPECT_EQ(256, mapped.writeHeader(header));
    // The records go on at the end.
    EXPECT_EQ(plainEnd, mapped.position());
    mapped.close();
    const QByteArray bytes = readAll(path("mapped.tvlraw"));
    // Equal to the last write position, so closing must have removed the space reserved ahead.
    ASSERT_EQ(plainEnd, bytes.size());
    EXPECT_EQ(3003, TvlFileHeader::decode(bytes.constData(), bytes.size()).recordCount);
    // The first 256 bytes are left out because the header was rewritten with a count in the mapped
    // file and not in the plain one. Comparing inside EXPECT_TRUE keeps a mismatch from printing
    // megabytes.
    EXPECT_TRUE(bytes.mid(256) == readAll(path("plain.tvlraw")).mid(256));
}

// What a killed process leaves: every record so far, then the reserved tail of zeros, where
// reading ends.
TEST_F(FileWriterTvlTest, MappedRecordsAreInTheFileWhileItIsOpen)
{
    FileWriterTvl writer;
    writer.setAppendThroughMapping(true);
    ASSERT_TRUE(writer.openFile(path("open.tvlraw"), true));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(110, writer.writeRawPacket(1, i, 107, 1.0, 2.0, QByteArray(80, 'p')));
    EXPECT_EQ(256 + 110000, writer.position());
    // While the mapping is in use the file on disk is longer than what has been written, so its
    // size is no measure of the recorded data; position() is.
    EXPECT_GT(QFileInfo(path("open.tvlraw")).size(), writer.position());
    EXPECT_EQ(1000, rawRecordCount(path("open.tvlraw")));
    const QByteArray bytes = readAll(path("open.tvlraw"));
    EXPECT_EQ(QByteArray(bytes.size() - 110256, '\0'), bytes.mid(110256));

    // That file, left so by a crash, is trimmed at the next start: to the header and 1000
    // packets of 30 + 80 bytes, all still read.
    const QString crash = path("crash.tvlraw");
    ASSERT_TRUE(QFile::copy(path("open.tvlraw"), crash));
    const Tvl::Decode::TvlTrimResult trimmed = Tvl::Decode::trimTvlFile(crash);
    EXPECT_TRUE(trimmed.trimmed()) << trimmed.error.toStdString();
    EXPECT_EQ(bytes.size(), trimmed.sizeBefore);
    EXPECT_EQ(110256, trimmed.sizeAfter);
    EXPECT_EQ(110256, QFileInfo(crash).size());
    EXPECT_EQ(1000, rawRecordCount(crash));
    // Trimming can be repeated: the second run finds nothing to cut and still succeeds. ok reports
    // whether it worked, trimmed() whether the file changed; for a missing file ok is false.
    const Tvl::Decode::TvlTrimResult again = Tvl::Decode::trimTvlFile(crash);
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.trimmed());

    writer.close();
    EXPECT_EQ(110256, QFileInfo(path("open.tvlraw")).size());
    EXPECT_EQ(1000, rawRecordCount(path("open.tvlraw")));
    EXPECT_FALSE(Tvl::Decode::trimTvlFile(path("none.tvlraw")).ok);
}

#if defined(__linux__)

namespace {

// Packet i: its number, dotted out to 80 bytes.
QByteArray numberedPacket(int i)
{
    // For example, 42 becomes 78 dots followed by "42". The fixed width keeps every record at 110
    // bytes, and the number tells afterwards which packets landed.
    return QByteArray::number(i).rightJustified(80, '.');
}

// The packets of a raw file by their number, in file order; -1 for a record of another type.
std::vector<int> packetNumbers(const QString &path)
{
    std::vector<int> numbers;
    Tvl::Decode::ReaderTvlRaw reader;
    // recordBytes() is read below, so the reader is told to keep the bytes. Packet decoding is
    // off, since the payloads are only dotted numbers.
    reader.keepRecordBytes = true;
    reader.decodePackets = false;
    if (!reader.open(path))
        return numbers;
    Tvl::Decode::RawReadResult result;
    for (;;) {
        reader.readNext(result);
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            return numbers;
        const bool packet = result.recordType == Tvl::Decode::TvlRecordType::RawPacket;
        // Skips the 30-byte record header and strips the dots, which leaves the digits.
        numbers.push_back(packet ? reader.recordBytes().mid(30).replace('.', "").toInt() : -1);
    }
}

struct FullDiskCase
{
    const char *name;
    qint64 limit; // bytes the file may reach
    int firstPackets;
    int landedFirst; // (limit - 256) / 110, rounded down, at most firstPackets
};

} // namespace

// Recording through a mapping into a disk with little room: each record of 30 + 80 bytes that
// fits lands, the others are refused, cheaply; with 4 MiB more, the next 20,000 land, a state
// record after them, and the closed file ends with its last record.
TEST_F(FileWriterTvlTest, MappedRecordingOnAFullDiskWritesEveryRecordThatFits)
{
    constexpr qint64 mib = 1024 * 1024;
    // For 3 MiB, (3145728 - 256) / 110 gives 28595 whole records of the 30000 tried. For 4 MiB the
    // room would do for 38127, so all 20000 land and nothing is refused.
    const FullDiskCase cases[] = {
        { "4 MiB free", 4 * mib, 20000, 20000 },
        { "3 MiB free", 3 * mib, 30000, 28595 },
        // The first window fits, the second does not.
        { "fills after a window", 9 * mib, 90000, 85790 },
    };
    for (const FullDiskCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name).append(".tvlraw");
        FileWriterTvl writer;
        writer.setAppendThroughMapping(true);
        const FileSizeLimit limit(rlim_t(c.limit));
        ASSERT_TRUE(limit.isActive());
        ASSERT_TRUE(writer.openFile(file, true));
        int landed = 0;
        QElapsedTimer refused;
        qint64 refusedNs = 0;
        for (int i = 0; i < c.firstPackets; ++i) {
            refused.start();
            const qint64 written = writer.writeRawPacket(1, 0, 0, 1.0, 2.0, numberedPacket(i));
            if (written == 110) {
                ++landed;
            } else {
                refusedNs += refused.nsecsElapsed();
                // A record goes in whole or not at all; any result other than 110 or 0 would mean
                // a torn record, which ends the test.
                ASSERT_EQ(0, written) << i;
            }
        }
        EXPECT_EQ(c.landedFirst, landed);
        const qint64 full = 256 + 110 * qint64(c.landedFirst);
        // Refusals must not move the position. With 3 MiB it stays at 3145706, 22 bytes short of
        // the limit, so the next record that fits follows the last good one directly.
        EXPECT_EQ(full, writer.position());
        // A refused record costs a failed write call, not a reservation of a window.
        const int refusals = c.firstPackets - landed;
        // The first case has no refusals, and the mean below would divide by zero. The bound is
        // 100,000 ns, or 0.1 ms, per refused record.
        if (refusals > 0) {
            EXPECT_LT(refusedNs / refusals, 100000) << refusals << " refusals";
        }

        {
            const FileSizeLimit more(rlim_t(c.limit + 4 * mib));
            ASSERT_TRUE(more.isActive());
            // The same writer carries on without being reopened. Numbers continue from
            // firstPackets, not from landed, so refused packets show as a gap: with 3 MiB, 28594
            // is followed by 30000.
            for (int i = 0; i < 20000; ++i)
                ASSERT_EQ(110,
                    writer.writeRawPacket(1, 0, 0, 1.0, 2.0, numberedPacket(c.firstPackets + i)));
            EXPECT_EQ(96, writer.writeStateRecord(3, 5.0, 6.0, 1, 1, 0, 3.0f, 3.0f));
            TvlFileHeader header;
            header.recordCount = landed + 20000;
            EXPECT_EQ(256, writer.writeHeader(header));
            // Closing happens inside this block, while the higher limit is still held.
            writer.close();
        }
        const qint64 end = full + 110 * 20000 + 96;
        EXPECT_EQ(end, QFileInfo(file).size());
        const QByteArray bytes = readAll(file);
        EXPECT_EQ(landed + 20000,
            TvlFileHeader::decode(bytes.constData(), bytes.size()).recordCount);
        std::vector<int> expected;
        for (int i = 0; i < c.landedFirst; ++i)
            expected.push_back(i);
        for (int i = 0; i < 20000; ++i)
            expected.push_back(c.firstPackets + i);
        expected.push_back(-1);
        EXPECT_TRUE(packetNumbers(file) == expected);
        QFile::remove(file);
    }
}

#endif

// A recording or result file made in a folder its group shares (setgid, group-writable) is the
// group's to write too under the umask 022; in a private folder the umask alone decides, and a
// file that was there keeps its rights.
TEST_F(FileWriterTvlTest, ANewFileTakesItsFoldersGroupAccess)
{
    const QString shared = path("shared");
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0700), 0);
    // The umask takes bits away from the mode given to mkdir() but not from chmod(), so the shared
    // folder gets its exact rights in a second step.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02775), 0);
    // The umask belongs to the whole process, so the old value is kept and put back at the end.
    const mode_t before = ::umask(022);
    // Gives the permission bits including setgid, without the file type, or 0 if the file cannot
    // be examined.
    const auto modeOf = [](const QString &file) {
        struct stat status { };
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    // A new file asked for with 0666 under the umask 022 comes out as 0644, the private case. In
    // the shared folder the group's write bit is expected on top, giving 0664.
    for (const auto &[folder, mode] : { std::pair<QString, mode_t> { shared, 0664 }, { m_dir.path(), 0644 } }) {
        const QString file = folder + QStringLiteral("/line.tvlres");
        FileWriterTvl writer;
        ASSERT_TRUE(writer.open(false, file, Tvl::Decode::TvlFileKind::Result));
        writer.close();
        EXPECT_EQ(modeOf(file), mode) << folder.toStdString();
        // 0640 differs from both modes expected for a new file, so the check after reopening shows
        // whether the rights were kept, even though the contents are started over.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        ASSERT_TRUE(writer.open(false, file, Tvl::Decode::TvlFileKind::Result));
        writer.close();
        EXPECT_EQ(modeOf(file), mode_t(0640));
    }
    ::umask(before);
}
