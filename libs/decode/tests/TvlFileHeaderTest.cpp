/*
 * Checks the 256-byte header at the start of the program's data files. Most tests fill a header
 * object, encode it for a file kind and then either compare bytes at fixed offsets or decode the
 * bytes and compare fields. Others damage the encoded bytes to see what decoding does with them.
 * The last test writes headers to temporary files and reads them back by path, one at a time and
 * as a list.
 */
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlFileHeaderFiles.h"

#include <gtest/gtest.h>

#include "TestBytes.h"
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using Tvl::Decode::TvlFileHeader;

namespace {

QByteArray encoded(int kind, const TvlFileHeader &header)
{
    QByteArray bytes;
    TvlFileHeader::encode(kind, bytes, header);
    return bytes;
}

// The range includes from and excludes to, so neighbouring checks can share a boundary. The caller
// keeps to within the size of the array.
bool allZero(const QByteArray &bytes, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (bytes.at(i) != '\0')
            return false;
    }
    return true;
}

} // namespace

TEST(TvlFileHeaderTest, NewRawFileHeaderBytes)
{
    const QByteArray bytes = encoded(Tvl::Decode::TvlFileKind::Raw, TvlFileHeader());
    ASSERT_EQ(256, bytes.size());
    // In order: the 8-byte tag, the header size 256 as a little-endian 32-bit number, the mark 1
    // at offset 12 and the format version 2 at offset 13.
    EXPECT_EQ(QByteArray::fromHex("54564C2052415700"
                                  "00010000"
                                  "01"
                                  "02"),
        bytes.left(14));
    EXPECT_TRUE(allZero(bytes, 14, 256));
}

TEST(TvlFileHeaderTest, TagAndVersionByKind)
{
    struct Case
    {
        int kind;
        const char *tag;
        int version;
    };
    // Kinds outside 0 to 3 get an empty tag and version 0, but the size and the mark are still
    // written.
    const Case cases[] = {
        { 0, "TVL RES", 2 },
        { 1, "TVL RAW", 2 },
        { 2, "TVL HVE", 1 },
        { 3, "TVL EDT", 1 },
        { 4, "", 0 },
        { -1, "", 0 },
    };
    for (const Case &c : cases) {
        const QByteArray bytes = encoded(c.kind, TvlFileHeader());
        QByteArray tag(c.tag);
        // Shorter tags are padded with zeros to the full 8 bytes, so stray bytes after the text
        // would fail the comparison.
        tag.append(QByteArray(8 - tag.size(), '\0'));
        EXPECT_EQ(tag, bytes.left(8)) << c.kind;
        EXPECT_EQ(256, TestBytes::i32(bytes, 8)) << c.kind;
        EXPECT_EQ(1, bytes.at(12)) << c.kind;
        EXPECT_EQ(c.version, bytes.at(13)) << c.kind;
        EXPECT_EQ(c.version, TvlFileHeader::decode(bytes.constData(), bytes.size()).formatVersion);
    }
}

TEST(TvlFileHeaderTest, FieldsAtTheirOffsets)
{
    TvlFileHeader header;
    // Every byte of this value is different, so a wrong byte order or a shifted offset shows up.
    header.soundingCount = 0x0102030405060708LL;
    header.recordCount = 77;
    header.firstTime = 1700000000.5;
    header.lastTime = 1700003600.25;
    header.value79 = -3;
    header.fileCounter = 12;
    header.sequenceNumber = 2;
    header.value237 = 513;
    header.sessionId = QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    header.versionMajor = 2026;
    header.versionMinor = 1;
    header.versionPatch = 4;
    header.versionBuild = 9;
    header.systems.addSystemInfo(7, QStringLiteral("MBES"), 4);
    const QByteArray bytes = encoded(0, header);

    EXPECT_EQ(0x0102030405060708LL, TestBytes::i64(bytes, 14));
    EXPECT_EQ(77, TestBytes::i64(bytes, 22));
    EXPECT_EQ(1700000000.5, TestBytes::f64(bytes, 30));
    EXPECT_EQ(1700003600.25, TestBytes::f64(bytes, 38));
    // The year is stored as its distance from 2000: 2026 becomes 26, or 1a in hex. Minor, patch
    // and build follow with one byte each.
    EXPECT_EQ(QByteArray::fromHex("1a010409"), bytes.mid(46, 4));
    EXPECT_TRUE(allZero(bytes, 50, 79));
    EXPECT_EQ(-3, TestBytes::i16(bytes, 79));
    // The system count is at 81 and the entries start at 83. An entry takes 25 bytes: a 4-byte id,
    // a type byte and 20 bytes for the name. With one system, the area from 108 up to 233 is
    // therefore zero.
    EXPECT_EQ(1, TestBytes::u16(bytes, 81));
    EXPECT_EQ(7, TestBytes::i32(bytes, 83));
    EXPECT_EQ(4, bytes.at(87));
    EXPECT_EQ(QByteArray("MBES\0", 5), bytes.mid(88, 5));
    EXPECT_TRUE(allZero(bytes, 108, 233));
    EXPECT_EQ(12, TestBytes::i16(bytes, 233));
    EXPECT_EQ(2, TestBytes::i16(bytes, 235));
    // 513 is 0x0201, so both bytes of the field must be right.
    EXPECT_EQ(513, TestBytes::i16(bytes, 237));
    // The id is stored in the order in which it is printed, without swapping the bytes of its
    // first three groups.
    EXPECT_EQ(QByteArray::fromHex("00112233445566778899aabbccddeeff"), bytes.mid(239, 16));
    EXPECT_EQ(0, bytes.at(255));
}

TEST(TvlFileHeaderTest, RoundTrip)
{
    TvlFileHeader header;
    // Larger than 32 bits can hold, so a narrowed count would not survive the round trip.
    header.soundingCount = 123456789012LL;
    header.recordCount = 42;
    header.firstTime = 1.5;
    header.lastTime = 2.5;
    header.value79 = 79;
    header.fileCounter = 3;
    header.sequenceNumber = 4;
    header.value237 = 237;
    header.sessionId = QUuid::createUuid();
    header.versionMajor = 2030;
    header.versionMinor = 12;
    header.versionPatch = 3;
    header.versionBuild = 200;
    header.systems.addSystemInfo(1, QStringLiteral("Port"), 4);
    header.systems.addSystemInfo(2, QStringLiteral("Starboard"), 4);
    const QByteArray bytes = encoded(0, header);
    const TvlFileHeader back = TvlFileHeader::decode(bytes.constData(), bytes.size());
    EXPECT_EQ(2, back.formatVersion);
    EXPECT_EQ(header.soundingCount, back.soundingCount);
    EXPECT_EQ(header.recordCount, back.recordCount);
    EXPECT_EQ(header.firstTime, back.firstTime);
    EXPECT_EQ(header.lastTime, back.lastTime);
    EXPECT_EQ(header.value79, back.value79);
    EXPECT_EQ(header.fileCounter, back.fileCounter);
    EXPECT_EQ(header.sequenceNumber, back.sequenceNumber);
    EXPECT_EQ(header.value237, back.value237);
    EXPECT_EQ(header.sessionId, back.sessionId);
    EXPECT_EQ(2030, back.versionMajor);
    EXPECT_EQ(12, back.versionMinor);
    EXPECT_EQ(3, back.versionPatch);
    EXPECT_EQ(200, back.versionBuild);
    EXPECT_EQ(header.systems, back.systems);
}

TEST(TvlFileHeaderTest, EmptyHeaderReadsBackEmpty)
{
    const QByteArray bytes = encoded(1, TvlFileHeader());
    const TvlFileHeader back = TvlFileHeader::decode(bytes.constData(), bytes.size());
    EXPECT_EQ(2, back.formatVersion);
    EXPECT_EQ(0, back.recordCount);
    EXPECT_EQ(0.0, back.firstTime);
    EXPECT_EQ(0.0, back.lastTime);
    // A header whose session id was never set must come back with a null id, not with a made-up
    // one.
    EXPECT_TRUE(back.sessionId.isNull());
    EXPECT_TRUE(back.systems.isEmpty());
}

TEST(TvlFileHeaderTest, UnreadableHeadersAreAllZero)
{
    TvlFileHeader header;
    header.recordCount = 5;
    header.fileCounter = 9;
    const QByteArray good = encoded(1, header);
    QByteArray badMark = good;
    // Offset 12 holds the mark, which is 1 in an encoded header. Any of these three faults must
    // give an empty header, even though the record count and file counter are intact in the first
    // two cases.
    badMark[12] = 2;
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "255 bytes", good.left(255) },
        { "mark 2", badMark },
        { "empty", QByteArray() },
    };
    for (const Case &c : cases) {
        const TvlFileHeader back = TvlFileHeader::decode(c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(0, back.formatVersion) << c.name;
        EXPECT_EQ(0, back.recordCount) << c.name;
        EXPECT_EQ(0, back.fileCounter) << c.name;
    }
    // A null pointer gives an empty header even when the length passed with it claims a full 256
    // bytes.
    EXPECT_EQ(0, TvlFileHeader::decode(nullptr, 256).formatVersion);
}

TEST(TvlFileHeaderTest, AtMostSixSystemsWithShortNames)
{
    TvlFileHeader header;
    for (int id = 1; id <= 8; ++id)
        header.systems.addSystemInfo(id, QStringLiteral("System %1").arg(id), 4);
    // Adding id 3 again replaces its name and type instead of making a ninth entry.
    header.systems.addSystemInfo(3, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), 5); // 25 letters
    const QByteArray bytes = encoded(0, header);
    EXPECT_EQ(6, TestBytes::u16(bytes, 81));
    // Six entries of 25 bytes fill the area exactly, 83 + 150 = 233, which is where the file
    // counter starts.
    EXPECT_TRUE(allZero(bytes, 83 + 6 * 25, 233));
    const TvlFileHeader back = TvlFileHeader::decode(bytes.constData(), bytes.size());
    ASSERT_EQ(6, back.systems.size());
    // Entries are sorted by id, so the six that are kept are ids 1 to 6, and 7 and 8 are dropped.
    EXPECT_EQ(1, back.systems.entries().begin()->first);
    EXPECT_EQ(6, back.systems.entries().rbegin()->first);
    const auto &third = back.systems.entries().at(3);
    // Of the 25 letters 19 remain, because the last of the 20 name bytes is kept for the closing
    // zero.
    EXPECT_EQ(QStringLiteral("ABCDEFGHIJKLMNOPQRS"), third.name);
    EXPECT_EQ(5, third.type);
}

TEST(TvlFileHeaderTest, DamagedSystemCountStopsAtTheEntryArea)
{
    TvlFileHeader header;
    // The counter lies directly behind the entry area, so a reader that ran past the sixth entry
    // would take these bytes for part of a seventh.
    header.fileCounter = 0x4141;
    for (int id = 1; id <= 6; ++id)
        header.systems.addSystemInfo(id, QStringLiteral("S"), 4);
    QByteArray bytes = encoded(0, header);
    // A count of 40 would need 1000 bytes, far more than the header has. Decoding stops after six
    // entries and still reads the fields behind them correctly.
    TestBytes::putU16(bytes, 81, 40);
    const TvlFileHeader back = TvlFileHeader::decode(bytes.constData(), bytes.size());
    EXPECT_EQ(6, back.systems.size());
    EXPECT_EQ(0x4141, back.fileCounter);
}

TEST(TvlFileHeaderTest, VersionBytes)
{
    struct Case
    {
        int major, minor, patch, build;
        const char *stored;
        int readMajor, readMinor;
    };
    // Years of 2000 and earlier are stored as 0 and read back as major 0, not 2000. Minor, patch
    // and build are limited to 255, so 300 becomes ff. The year is not limited: 2300 gives 300,
    // whose low 8 bits are 44 (2c in hex), and it reads back as 2044.
    const Case cases[] = {
        { 2022, 5, 1, 2, "16050102", 2022, 5 }, { 2000, 1, 0, 0, "00010000", 0, 1 },
        { 1999, 1, 0, 0, "00010000", 0, 1 }, { 2026, 300, 256, 1000, "1affffff", 2026, 255 },
        { 2300, 1, 0, 0, "2c010000", 2044, 1 }, // 300 kept in 8 bits
    };
    for (const Case &c : cases) {
        TvlFileHeader header;
        header.versionMajor = c.major;
        header.versionMinor = c.minor;
        header.versionPatch = c.patch;
        header.versionBuild = c.build;
        const QByteArray bytes = encoded(1, header);
        EXPECT_EQ(QByteArray::fromHex(c.stored), bytes.mid(46, 4)) << c.major;
        const TvlFileHeader back = TvlFileHeader::decode(bytes.constData(), bytes.size());
        EXPECT_EQ(c.readMajor, back.versionMajor) << c.major;
        EXPECT_EQ(c.readMinor, back.versionMinor) << c.major;
    }
}

TEST(TvlFileHeaderTest, VersionText)
{
    struct Case
    {
        int major, minor, patch, build;
        const char *text;
    };
    // A patch of 0 marks a beta, and the text then shows the build without the patch. A minor
    // version of 0 makes the whole version unknown, even when the other numbers are set.
    const Case cases[] = {
        { 2026, 1, 3, 7, "2026.1.3.7" },
        { 2026, 1, 0, 7, "2026.1 BETA 7" },
        { 2026, 0, 3, 7, "<Unknown>" },
    };
    for (const Case &c : cases) {
        TvlFileHeader header;
        header.versionMajor = c.major;
        header.versionMinor = c.minor;
        header.versionPatch = c.patch;
        header.versionBuild = c.build;
        EXPECT_EQ(QString::fromLatin1(c.text), header.versionText());
    }
}

TEST(TvlFileHeaderTest, ProgramVersionComesFromTheBuild)
{
    TvlFileHeader header;
    header.setProgramVersion();
    EXPECT_EQ(TVL_TEST_VERSION_MAJOR, header.versionMajor);
    EXPECT_EQ(TVL_TEST_VERSION_MINOR, header.versionMinor);
    EXPECT_EQ(TVL_TEST_VERSION_PATCH, header.versionPatch);
    EXPECT_EQ(TVL_TEST_VERSION_BUILD, header.versionBuild);
    // A year of 2000 or less would be stored as 0 and could not be read back, so the build must
    // supply a full four-digit year.
    EXPECT_GT(header.versionMajor, 2000);
}

TEST(TvlFileHeaderTest, ReadingHeadersFromFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TvlFileHeader header;
    header.recordCount = 11;
    const QByteArray good = encoded(1, header);
    // The file closes when the lambda returns, so the content is written out before a header is
    // read from the returned path.
    const auto writeFile = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The ten bytes after the header stand for file content and must not disturb the reading.
    const QString raw = writeFile(QStringLiteral("a.tvlraw"), good + QByteArray(10, 'x'));
    // These bytes are a valid header, so only the file name can be the reason for refusing it.
    const QString notOwn = writeFile(QStringLiteral("a.dat"), good);
    const QString shortFile = writeFile(QStringLiteral("b.tvlres"), good.left(200));
    // The mixed case in the extension shows that it is matched without regard to case.
    const QString hve = writeFile(QStringLiteral("c.TvlHve"), encoded(2, header));

    EXPECT_EQ(11, Tvl::Decode::readFileHeader(raw).recordCount);
    EXPECT_EQ(0, Tvl::Decode::readFileHeader(notOwn).formatVersion);
    EXPECT_EQ(0, Tvl::Decode::readFileHeader(shortFile).formatVersion);
    // A missing file gives an empty header, just as a short one does.
    EXPECT_EQ(
        0, Tvl::Decode::readFileHeader(dir.filePath(QStringLiteral("none.tvlraw"))).formatVersion);

    // The list leaves out files without a readable header instead of adding empty ones, and keeps
    // the order of the paths. The first result is therefore the raw file with version 2 and the
    // second the other kind with version 1.
    const auto headers = Tvl::Decode::readFileHeaders({ raw, notOwn, shortFile, hve });
    ASSERT_EQ(2u, headers.size());
    EXPECT_EQ(2, headers[0].formatVersion);
    EXPECT_EQ(1, headers[1].formatVersion);
}
