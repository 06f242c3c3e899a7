#include "decode/files/CodecFau.h"

#include "data/results/PingResult.h"
#include "decode/files/FileHeaderInfo.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ResultFileReader.h"

#include "testing/ChangedWhileReadText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;
using Tvl::Decode::CodecFau;

namespace {

// Two records made with Python's struct ("iiiih2xBbxB"): northing 6543210.12 m, easting
// 123456.78 m, depth 12.34 m, 1600000000 s + 50 hundredths, angle -45.25, bits 0x85 (rejected,
// value 5), intensity -20; then 6543211.12, 123457.78, 13.00 m, + 99 hundredths, 8.50, bits 3,
// intensity 7.
const QByteArray bigRecords
    = QByteArray::fromHex("2700257400bc614e000004d25f5e1000ee53000085ec0032"
                          "270025d800bc61b2000005145f5e10000352000003070063");
const QByteArray littleRecords
    = QByteArray::fromHex("742500274e61bc00d204000000105e5f53ee000085ec0032"
                          "d8250027b261bc001405000000105e5f5203000003070063");

// The records repeated to a length that is checked (768 bytes and more).
QByteArray repeated(const QByteArray &records, int times)
{
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += records;
    return bytes;
}

void expectFirstRecord(const PingBeam &beam)
{
    EXPECT_DOUBLE_EQ(6543210.12, beam.northing);
    EXPECT_DOUBLE_EQ(123456.78, beam.easting);
    EXPECT_DOUBLE_EQ(-12.34, beam.height);
    EXPECT_DOUBLE_EQ(1600000000.5, beam.time);
    EXPECT_FLOAT_EQ(-45.25f, beam.beamAngle);
    EXPECT_EQ(5, beam.value16);
    EXPECT_EQ(0x03, beam.flags);
    EXPECT_EQ(-20.0f, beam.intensity);
}

} // namespace

TEST(CodecFauTest, HeaderlessByteOrderIsSettledByTheRecords)
{
    CodecFau codec;
    Tvl::Decode::FileHeaderInfo info;
    const QByteArray big = repeated(bigRecords, 16);
    codec.decodeHeader(info, big.constData(), big.size());
    EXPECT_TRUE(codec.isBigEndian());
    EXPECT_EQ(0, info.headerSize);
    PingBeam beam;
    QString name;
    ASSERT_EQ(24, codec.decodePoint(beam, name, 0, big.constData(), big.size()));
    expectFirstRecord(beam);

    const QByteArray little = repeated(littleRecords, 16);
    codec.decodeHeader(info, little.constData(), little.size());
    EXPECT_FALSE(codec.isBigEndian());
    ASSERT_EQ(24, codec.decodePoint(beam, name, 0, little.constData(), little.size()));
    expectFirstRecord(beam);

    // Too short to check: the order stays.
    codec.decodeHeader(info, big.constData(), 100);
    EXPECT_FALSE(codec.isBigEndian());
    EXPECT_EQ(0, codec.decodePoint(beam, name, 0, big.constData(), 23));
}

TEST(CodecFauTest, SignedHeaderMeansLittleEndianRecords)
{
    for (const QByteArray &signature :
        { QByteArray("fau__uaf"), QByteArray::fromHex("6600610075005f00") }) {
        QByteArray file = signature + QByteArray(760, '\xff') + littleRecords;
        CodecFau codec;
        Tvl::Decode::FileHeaderInfo info;
        codec.decodeHeader(info, file.constData(), file.size());
        EXPECT_EQ(768, info.headerSize);
        EXPECT_FALSE(codec.isBigEndian());
    }
}

TEST(CodecFauTest, PingOfFiftyBytes)
{
    CodecFau codec;
    PingResult ping;
    const QByteArray bytes = bigRecords + "xy";
    ASSERT_EQ(50, codec.decodePing(ping, bytes.constData(), bytes.size()));
    ASSERT_EQ(2u, ping.beams.size());
    EXPECT_EQ(2, ping.beams[1].beamNumber);
    EXPECT_DOUBLE_EQ(1600000000.5, ping.time);
    EXPECT_DOUBLE_EQ(1600000000.99, ping.beams[1].time);
    EXPECT_EQ(0x60, ping.flags & 0x60);
    EXPECT_EQ(0, codec.decodePing(ping, bytes.constData(), 23));
}

// The depth field's whole range reads, its lowest value too (which has no int32 negative).
TEST(CodecFauTest, DepthAtTheEndsOfItsRange)
{
    const std::pair<const char *, double> cases[]
        = { { "80000000", 21474836.48 }, { "7fffffff", -21474836.47 }, { "ffffffff", 0.01 } };
    for (const auto &[depth, height] : cases) {
        SCOPED_TRACE(depth);
        QByteArray record = bigRecords.left(24);
        record.replace(8, 4, QByteArray::fromHex(depth));
        CodecFau codec;
        PingBeam beam;
        QString text;
        ASSERT_EQ(24, codec.decodePoint(beam, text, 0, record.constData(), record.size()));
        EXPECT_DOUBLE_EQ(height, beam.height);
        EXPECT_DOUBLE_EQ(6543210.12, beam.northing);
    }
}

TEST(CodecFauTest, SmallAnglesAreScaled)
{
    CodecFau codec;
    PingResult ping;
    ping.beams.resize(2);
    ping.beams[0].beamAngle = 8.9f;
    ping.beams[1].beamAngle = -8.9f;
    EXPECT_TRUE(codec.markPingContent(ping));
    EXPECT_FLOAT_EQ(-89.0f, ping.beams[0].beamAngle);
    EXPECT_FLOAT_EQ(89.0f, ping.beams[1].beamAngle);
    ping.beams[0].beamAngle = 9.0f;
    ping.beams[1].beamAngle = 1.0f;
    codec.markPingContent(ping);
    EXPECT_FLOAT_EQ(9.0f, ping.beams[0].beamAngle);
}

TEST(CodecFauTest, EncodesTheRecordsItReads)
{
    CodecFau codec;
    PingResult ping;
    ASSERT_EQ(48, codec.decodePing(ping, bigRecords.constData(), bigRecords.size()));
    // decodePing scaled nothing: the angles are not both below 9.
    QByteArray bytes;
    codec.encodePing(bytes, ping, 3);
    EXPECT_EQ(bigRecords.toHex(), bytes.toHex());
    codec.encodePing(bytes, ping, 1);
    EXPECT_EQ(bigRecords.mid(24).toHex(), bytes.toHex());

    // Patching sets the depth of corrected beams and the rejected bits, nothing else.
    QByteArray patched = bigRecords;
    ping.beams[0].flags = 0x10;
    ping.beams[0].height = -1.0;
    ping.beams[0].verticalCorrection = -0.5f;
    ping.beams[1].flags = 0x03;
    codec.encodePing(patched, ping, CodecFau::patchMode);
    ASSERT_EQ(48, patched.size());
    EXPECT_EQ(QByteArray::fromHex("00000096"), patched.mid(8, 4)); // 1.5 m
    EXPECT_EQ(char(0x05), patched.at(20));
    EXPECT_EQ(char(0x83), patched.at(44));
    EXPECT_EQ(bigRecords.mid(32, 12), patched.mid(32, 12));
}

TEST(CodecFauTest, ReaderGroupsPointsByTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.fau"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(repeated(bigRecords, 20));
    }
    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::Fau, false);
    ASSERT_TRUE(reader.open(path));
    PingResult ping;
    int pings = 0;
    while (reader.readNextPing(ping)) {
        ++pings;
        EXPECT_EQ(1u, ping.beams.size());
    }
    // The two times alternate, 0.49 s apart: every point is a ping.
    EXPECT_EQ(40, pings);
}

// Another program cuts a point file shorter while it is read: on a page boundary, inside a page
// where a record starts, and inside the last page. The rest of a page cut inside reads as zeros
// without a fault, which decode as points; none is handed out, and the reader names the first
// record it did not read.
TEST(CodecFauTest, AFileCutWhileReadGivesOnlyItsWholePointsAndNamesTheCut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cut.fau"));
    const struct
    {
        qint64 cutAt;
        int whole; // by hand: cutAt / 24
    } cases[] = {
        { 8192, 341 },
        { 9192, 383 },
        { 24000 - 230, 990 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cutAt);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(repeated(bigRecords, 500)), 24000);
        }
        Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::Fau, false);
        ASSERT_TRUE(reader.open(path));
        PingResult ping;
        ASSERT_TRUE(reader.readNextPing(ping));
        int points = int(ping.beams.size());
        ASSERT_TRUE(QFile::resize(path, c.cutAt));
        while (reader.readNextPing(ping)) {
            for (const PingBeam &beam : ping.beams) {
                EXPECT_GT(beam.northing, 6543210.0);
                EXPECT_GT(beam.easting, 123456.0);
                EXPECT_LT(beam.recordPosition + beam.recordLength, c.cutAt + 1);
            }
            points += int(ping.beams.size());
        }
        EXPECT_EQ(points, c.whole);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "pings", c.whole * 24));
    }
}
