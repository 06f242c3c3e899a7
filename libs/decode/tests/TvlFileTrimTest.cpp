#include "decode/files/TvlFileTrim.h"

#include "decode/files/TvlFileHeader.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/RawReadResult.h"
#include "decode/registry/ResultFileReader.h"
#include "decode/tvlraw/ReaderTvlRaw.h"

#include "util/MappedFile.h"

#include "TestBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using Tvl::Decode::TvlFileHeader;
namespace TvlFileKind = Tvl::Decode::TvlFileKind;

namespace {

constexpr qint64 mapStep = 8 * 1024 * 1024;

QByteArray headerOf(int kind)
{
    QByteArray bytes;
    TvlFileHeader::encode(kind, bytes, TvlFileHeader());
    return bytes;
}

// A record framed by hand: total length, type, version 1, header size, filler up to the
// header size, then the payload.
QByteArray record(quint8 type, quint16 headerSize, const QByteArray &payload)
{
    QByteArray bytes(headerSize, '\x11');
    TestBytes::putU32(bytes, 0, quint32(headerSize + payload.size()));
    bytes[4] = char(type);
    bytes[5] = 1;
    TestBytes::putU16(bytes, 6, headerSize);
    return bytes + payload;
}

QByteArray zerosTo(QByteArray bytes, qint64 size)
{
    bytes.append(QByteArray(int(size - bytes.size()), '\0'));
    return bytes;
}

QByteArray withLength(QByteArray bytes, quint32 length)
{
    TestBytes::putU32(bytes, 0, length);
    return bytes;
}

} // namespace

TEST(TvlFileTrimTest, OnlyWhatACrashLeftBehindTheLastRecordGoes)
{
    const QByteArray raw = headerOf(TvlFileKind::Raw);
    const QByteArray packet = record(3, 30, QByteArray(50, 'p')); // 80 bytes
    const QByteArray zeroEnded = record(3, 30, QByteArray(20, '\0')); // 50 bytes
    const QByteArray fix = record(8, 128, QByteArray()); // 128 bytes
    // A mapped record whose copy stopped before its length was stored.
    const QByteArray unfinished = withLength(packet, 0).left(60);
    QByteArray manyPackets;
    for (int i = 0; i < 250; ++i)
        manyPackets += packet;
    constexpr qint64 all = -1;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        qint64 kept; // all: nothing goes
    };
    const Case cases[] = {
        { "a closed file", raw + packet + zeroEnded, all },
        { "the zero tail of a mapping", zerosTo(raw + packet + zeroEnded, mapStep), 256 + 80 + 50 },
        { "an unfinished mapped record and the zeros", zerosTo(raw + packet + unfinished, mapStep),
            256 + 80 },
        { "a frame cut short at the end", raw + packet + packet.left(5), 256 + 80 },
        { "a write cut off at the end", raw + packet + fix.left(60), 256 + 80 },
        { "a result file's zero tail", zerosTo(headerOf(TvlFileKind::Result) + fix + fix, 65536),
            256 + 128 + 128 },
        { "an empty recording's zero tail", zerosTo(raw, 65536), 256 },
        // A record whose length reaches into the zeros is whole: it is not cut into.
        { "a record reaching into the zeros",
            zerosTo(raw + packet + withLength(record(3, 30, "q"), 1000), mapStep),
            256 + 80 + 1000 },
        // What no writer leaves could be data that a resynchronising reader finds.
        { "a frame shorter than a frame", zerosTo(raw + packet + withLength(packet, 5), mapStep),
            all },
        { "a zeroed length before more records",
            zerosTo(raw + packet + withLength(packet, 0) + manyPackets, mapStep), all },
        { "records behind a broken frame", raw + packet + withLength(packet, 3) + packet, all },
        { "a file without an own header", zerosTo(QByteArray(300, 'x'), 65536), all },
    };
    for (const Case &c : cases) {
        const qint64 expected = c.kept == all ? c.bytes.size() : c.kept;
        EXPECT_EQ(expected, Tvl::Decode::tvlTrimmedSize(c.bytes.constData(), c.bytes.size()))
            << c.name;
    }
}

namespace {

constexpr qint64 pingLength = 94 + 30 * 21; // header and 30 beams
constexpr qint64 packetLength = 30 + 80;

void writeFile(const QString &path, bool raw, int records)
{
    Tvl::Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path, raw));
    Tvl::Data::PingResult ping;
    ping.beams.resize(30);
    for (int i = 0; i < records; ++i) {
        ping.pingNumber = i + 1;
        ping.time = 1700000000.0 + i;
        const qint64 written = raw
            ? writer.writeRawPacket(1, i, 107, ping.time, 2.0, QByteArray(80, 'p'))
            : writer.writePingResult(ping);
        ASSERT_EQ(raw ? packetLength : pingLength, written);
    }
    writer.close();
}

// What a power cut can leave of a page: zeros.
void zeroBytes(const QString &path, qint64 at, qint64 count)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(count, file.write(QByteArray(int(count), '\0')));
}

int recordsRead(const QString &path, bool raw)
{
    int count = 0;
    if (raw) {
        Tvl::Decode::ReaderTvlRaw reader;
        if (!reader.open(path))
            return -1;
        Tvl::Decode::RawReadResult result;
        for (reader.readNext(result); result.status == Tvl::Decode::RawReadResult::StatusRecord;
             reader.readNext(result))
            ++count;
        return count;
    }
    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
    if (!reader.open(path))
        return -1;
    Tvl::Data::PingResult ping;
    while (reader.readNextPing(ping))
        ++count;
    return count;
}

} // namespace

// A result file is written length first, so a zero length in it is damage with whole records
// behind it, which its reader steps over; the raw reader stops there.
TEST(TvlFileTrimTest, ARecordTheReaderReadsStaysAfterAZeroedPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *name;
        bool raw;
        int records;
        int zeroedFrom; // the record whose start the zeros begin at
        qint64 zeros;
        int read; // by hand: the records starting inside the zeros are lost
    };
    const Case cases[] = {
        // 4096 / 724 = 5.7: six pings start inside the zeros.
        { "a page in a result file", false, 200, 188, 4096, 194 },
        // 8192 / 724 = 11.3: twelve pings lost, 16 of the 40 lie behind the page's start.
        { "two pages in a small result file", false, 40, 24, 8192, 28 },
        { "a page in a raw file", true, 300, 225, 4096, 225 },
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.raw ? "z.tvlraw" : "z.tvlres"));
        writeFile(path, c.raw, c.records);
        const qint64 length = c.raw ? packetLength : pingLength;
        zeroBytes(path, 256 + c.zeroedFrom * length, c.zeros);
        EXPECT_EQ(c.read, recordsRead(path, c.raw)) << c.name;
        const Tvl::Decode::TvlTrimResult trimmed = Tvl::Decode::trimTvlFile(path);
        EXPECT_TRUE(trimmed.ok) << c.name;
        EXPECT_EQ(c.read, recordsRead(path, c.raw)) << c.name;
        if (!c.raw) {
            EXPECT_FALSE(trimmed.trimmed()) << c.name;
        }
    }
}

// Another program cuts the file shorter while it is scanned, inside a record whose frame was
// read before the cut: the bytes behind the cut read as zeros, the scan finds the end of that
// record beyond the file's new end, and a cut to it would grow the file back with zeros. The
// rest of a page cut inside reads as zeros without a fault, in the last page as in any.
TEST(TvlFileTrimTest, AFileCutShorterWhileScannedIsLeftAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    const QByteArray packet = record(3, 30, QByteArray(70, 'p')); // 100 bytes
    QByteArray bytes = headerOf(TvlFileKind::Raw);
    while (bytes.size() < 3 * page + 1000)
        bytes += packet;
    // A mapping's zero tail, so that there is something to trim.
    bytes = zerosTo(bytes, 4 * page);
    // Inside a record: half-way through the one that starts after the point given.
    const auto insideRecordAfter = [](qint64 at) { return 256 + (at - 256) / 100 * 100 + 150; };
    for (const qint64 cut : { page, insideRecordAfter(page + 500), insideRecordAfter(3 * page) }) {
        SCOPED_TRACE(cut);
        const QString path = dir.filePath(QStringLiteral("cut.tvlraw"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        Tvl::Util::MappedFile mapped;
        ASSERT_TRUE(mapped.openMappedOrRead(path));
        ASSERT_TRUE(mapped.isMapped());
        ASSERT_TRUE(QFile::resize(path, cut));

        const Tvl::Decode::TvlTrimResult result = Tvl::Decode::trimTvlFile(path, mapped);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error,
            QStringLiteral("The file \"%1\" changed while it was read: another program cut it "
                           "shorter, or its disk went away. It was left as it is.")
                .arg(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.size(), cut);
        EXPECT_EQ(file.readAll(), bytes.left(int(cut)));
    }
}
