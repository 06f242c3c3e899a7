/*
 * Pins down the bytes of the ping and line records that CodecTvlResult writes and reads. A ping
 * record is a 94-byte head, 21 bytes for each beam and then optional blocks with one value or pair
 * for each beam; a line record is a 312-byte head and 48 bytes for each vertex. Many tests build a
 * ping with makePing, encode it, and check raw offsets or decode it again. Others damage a length,
 * count or type and check how far the decoder tells its caller to move on and what it leaves in
 * the result.
 */
#include "decode/files/CodecTvlResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlResultRecords.h"

#include "data/results/PingResult.h"

#include <gtest/gtest.h>

#include "TestBytes.h"

#include <QtEndian>

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;
using Tvl::Decode::CodecTvlResult;
using Tvl::Decode::LineRecordInfo;
using Tvl::Decode::PlannedLine;

namespace {

// Values chosen to be exact in single precision relative to the reference position.
PingResult makePing(int beamCount, quint16 flags)
{
    PingResult ping;
    ping.time = 1700000000.125;
    ping.tdEasting = 500000.0;
    ping.tdNorthing = 5800000.0;
    ping.tdHeight = 2.0;
    ping.pitch = 1.5;
    ping.roll = -0.25;
    ping.heading = 270.5;
    ping.heave = 0.125;
    ping.pingValueA = 3.5f;
    ping.pingValueB = -1.0f;
    ping.verticalCorrection = 0.75f;
    ping.systemId = 12;
    ping.pingNumber = 123456;
    // This position and length are plain payload that the layout test finds again at bytes 84 and
    // 88. They are not worked out from beamCount: 3430 is the true length only for 100 beams with
    // the flags 0x20 | 0x100.
    ping.recordPosition = 4096;
    ping.recordLength = 3430;
    ping.flags = flags;
    ping.beams.resize(static_cast<size_t>(beamCount));
    for (int i = 0; i < beamCount; ++i) {
        PingBeam &beam = ping.beams[static_cast<size_t>(i)];
        beam.beamNumber = i + 1;
        // The record keeps a beam as float offsets from the td position. Steps of 0.5, 0.25 and
        // 0.125 have exact binary forms, so 100 beams reach from -25.0 to 24.5 in easting and come
        // back equal, without a tolerance.
        beam.easting = ping.tdEasting + (i - 50) * 0.5;
        beam.northing = ping.tdNorthing + i * 0.25;
        beam.height = ping.tdHeight - 20.0 - i * 0.125;
        // Every third beam, starting with index 0, is accepted and has 0x10 set; the others have
        // the rejected bit 0x01. The correction in the next line is stored only with 0x10, so it
        // is given only to those beams, otherwise a round trip would lose it.
        beam.flags = (i % 3 == 0) ? 0x10 : 0x01;
        beam.verticalCorrection = (i % 3 == 0) ? 0.5f : 0.0f;
        beam.intensity = -30.0f + i;
        beam.value16 = static_cast<qint16>(i * 7);
        beam.value32 = i * 1000;
        beam.thu = 0.25f * i;
        beam.tvu = 0.125f * i;
    }
    ping.updateBeamsFromHeader();
    return ping;
}

// Mode 3 takes accepted and rejected beams alike, so index i in the ping is also entry i in the
// bytes. Tests that compute offsets from an index rely on this.
QByteArray encode(const PingResult &ping)
{
    CodecTvlResult codec;
    QByteArray bytes;
    codec.encodePing(bytes, ping, 3);
    return bytes;
}

} // namespace

TEST(CodecTvlResultTest, OnlyTheChosenBeamsAreEncoded)
{
    // Of 100 beams every third is accepted (34), the others rejected (66); the record of n
    // beams with intensities and pairs is 94 + 21n + (18 + 4n) + (18 + 8n) bytes long.
    const PingResult ping = makePing(100, 0x20 | 0x100);
    // The first accepted beam is index 0, number 1, and the first rejected one is index 1, number
    // 2. The lengths checked below come to 1252 bytes for 34 beams, 2308 for 66 and 3430 for 100.
    const struct
    {
        int mode;
        int beams;
        int firstNumber;
    } cases[] = { { CodecTvlResult::AcceptedBeams, 34, 1 }, { CodecTvlResult::RejectedBeams, 66, 2 },
        { CodecTvlResult::AcceptedBeams | CodecTvlResult::RejectedBeams, 100, 1 } };
    for (const auto &c : cases) {
        CodecTvlResult codec;
        QByteArray bytes;
        codec.encodePing(bytes, ping, c.mode);
        ASSERT_EQ(bytes.size(), 94 + 21 * c.beams + 18 + 4 * c.beams + 18 + 8 * c.beams) << c.mode;
        PingResult read;
        ASSERT_EQ(codec.decodePing(read, bytes.constData(), bytes.size()), bytes.size());
        ASSERT_EQ(int(read.beams.size()), c.beams);
        EXPECT_EQ(read.beams.front().beamNumber, c.firstNumber);
        for (const PingBeam &beam : read.beams) {
            const bool rejected = (beam.flags & 0x01) != 0;
            EXPECT_TRUE(rejected ? (c.mode & CodecTvlResult::RejectedBeams)
                                 : (c.mode & CodecTvlResult::AcceptedBeams))
                << beam.beamNumber;
            // Filtering shifts the indices but keeps the numbers. makePing numbers from 1 without
            // gaps, so number - 1 leads back to the source beam.
            const PingBeam &source = ping.beams[size_t(beam.beamNumber - 1)];
            EXPECT_NEAR(beam.easting, source.easting, 1e-3);
            EXPECT_EQ(beam.intensity, source.intensity);
        }
    }
    // A ping with none of the chosen beams leaves no record.
    CodecTvlResult codec;
    // The buffer starts with old content to show that it is emptied even when nothing is written.
    // The single beam has flags 0x10 and is therefore accepted, while only rejected ones are asked
    // for.
    QByteArray bytes("stale");
    codec.encodePing(bytes, makePing(1, 0), CodecTvlResult::RejectedBeams);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(CodecTvlResultTest, InterfaceAnswers)
{
    CodecTvlResult codec;
    EXPECT_EQ(1, codec.fileType());
    EXPECT_EQ(1, codec.contentKind(QStringLiteral("any.tvlres")));
    EXPECT_TRUE(codec.hasSystemHeads());
    EXPECT_FALSE(codec.formatOptionFlag());
    EXPECT_FALSE(codec.needsGeoTransform());
    EXPECT_EQ(256, codec.headerSize(true));
}

TEST(CodecTvlResultTest, RecordLengthFollowsBeamsAndFlags)
{
    // What a flag adds for 100 beams: 0x20 a block of 18 + 400 bytes, 0x40 one of 18 + 200, 0x200
    // one of 18 + 400 and 0x100 one of 18 + 800. The flags in the last case add no block.
    const struct
    {
        quint16 flags;
        qint64 length;
    } cases[] = {
        { 0, 94 + 2100 },
        { 0x20 | 0x100, 3430 },
        { 0x40, 94 + 2100 + 18 + 200 },
        { 0x200, 94 + 2100 + 18 + 400 },
        { 0x20 | 0x40 | 0x100 | 0x200, 94 + 2100 + 418 + 218 + 418 + 818 },
        { 0x01 | 0x04 | 0x80, 94 + 2100 },
    };
    for (const auto &c : cases) {
        const PingResult ping = makePing(100, c.flags);
        // The length is computed in one function and the bytes are written by another. Both are
        // held against the same number, so a new block has to be added to both.
        EXPECT_EQ(c.length, Tvl::Decode::pingRecordLength(ping)) << c.flags;
        EXPECT_EQ(c.length, encode(ping).size()) << c.flags;
    }
}

TEST(CodecTvlResultTest, PingLayout)
{
    const PingResult ping = makePing(100, 0x20 | 0x100);
    const QByteArray bytes = encode(ping);
    ASSERT_EQ(3430, bytes.size());
    EXPECT_EQ(3430u, TestBytes::u32(bytes, 0));
    EXPECT_EQ(2, bytes.at(4));
    EXPECT_EQ(1, bytes.at(5));
    EXPECT_EQ(94, TestBytes::u16(bytes, 6));
    EXPECT_EQ(12, TestBytes::u16(bytes, 8));
    EXPECT_EQ(123456, TestBytes::i32(bytes, 10));
    EXPECT_EQ(ping.time, TestBytes::f64(bytes, 14));
    EXPECT_EQ(100u, TestBytes::u32(bytes, 22));
    // The reference position is kept in doubles. The beam entries hold only float offsets from it,
    // which would be too coarse for full coordinates such as 5800000.25.
    EXPECT_EQ(500000.0, TestBytes::f64(bytes, 26));
    EXPECT_EQ(5800000.0, TestBytes::f64(bytes, 34));
    EXPECT_EQ(2.0, TestBytes::f64(bytes, 42));
    EXPECT_EQ(3.5f, TestBytes::f32(bytes, 50));
    EXPECT_EQ(-1.0f, TestBytes::f32(bytes, 54));
    EXPECT_EQ(0.75f, TestBytes::f32(bytes, 58));
    EXPECT_EQ(1.5f, TestBytes::f32(bytes, 62));
    EXPECT_EQ(-0.25f, TestBytes::f32(bytes, 66));
    EXPECT_EQ(270.5f, TestBytes::f32(bytes, 70));
    EXPECT_EQ(0.125f, TestBytes::f32(bytes, 74));
    EXPECT_EQ(0x20, TestBytes::u16(bytes, 78)); // 0x100 is not stored
    // The number of blocks behind the beams. The pair block is counted here although its flag
    // 0x100 is missing from the stored flags, so a reader has to find it by walking the blocks.
    EXPECT_EQ(2u, TestBytes::u32(bytes, 80));
    EXPECT_EQ(4096, TestBytes::i32(bytes, 84));
    EXPECT_EQ(3430, TestBytes::i32(bytes, 88));
    // The size of a beam entry and the size of a block head are stored in the record itself.
    EXPECT_EQ(21, bytes.at(92));
    EXPECT_EQ(18, bytes.at(93));

    // Beam 1 (index 0) at 94 + 21.
    const int beam = 94 + 21;
    EXPECT_EQ(2, TestBytes::u16(bytes, beam));
    // Offsets from the reference, for index 1: (1 - 50) * 0.5 = -24.5, 1 * 0.25 = 0.25 and -20 -
    // 0.125 = -20.125.
    EXPECT_EQ(-24.5f, TestBytes::f32(bytes, beam + 3));
    EXPECT_EQ(0.25f, TestBytes::f32(bytes, beam + 7));
    EXPECT_EQ(-20.125f, TestBytes::f32(bytes, beam + 11));
    EXPECT_EQ(0x01, bytes.at(beam + 19));
    EXPECT_EQ(0, bytes.at(beam + 20));

    // Intensity block right behind the beams, then the uncertainty pair block.
    const int first = 94 + 2100;
    // A block starts with its own length, 18 + 100 * 4 = 418, then a type byte at 4 and the number
    // of values at 6. The values begin at 18.
    EXPECT_EQ(418u, TestBytes::u32(bytes, first));
    EXPECT_EQ(2, bytes.at(first + 4));
    EXPECT_EQ(7, bytes.at(first + 5));
    EXPECT_EQ(100u, TestBytes::u32(bytes, first + 6));
    EXPECT_EQ(-30.0f, TestBytes::f32(bytes, first + 18));
    const int second = first + 418;
    EXPECT_EQ(818u, TestBytes::u32(bytes, second));
    EXPECT_EQ(4, bytes.at(second + 4));
    EXPECT_EQ(10, bytes.at(second + 5));
    EXPECT_EQ(100u, TestBytes::u32(bytes, second + 6));
    // The two uncertainties of a beam lie side by side, 8 bytes a pair, so index 1 has thu at 18 +
    // 8 and tvu 4 bytes further.
    EXPECT_EQ(0.25f, TestBytes::f32(bytes, second + 18 + 8));
    EXPECT_EQ(0.125f, TestBytes::f32(bytes, second + 18 + 12));
    // 94 + 2100 + 418 = 2612, and 818 more is 3430: the last block ends exactly with the record.
    EXPECT_EQ(3430, second + 818);

    PingResult back;
    ASSERT_EQ(3430, CodecTvlResult().decodePing(back, bytes.constData(), bytes.size()));
    ASSERT_EQ(100u, back.beams.size());
    EXPECT_EQ(0x20, back.flags);
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(ping.beams[i].intensity, back.beams[i].intensity) << i;
        EXPECT_EQ(ping.beams[i].thu, back.beams[i].thu) << i;
        EXPECT_EQ(ping.beams[i].tvu, back.beams[i].tvu) << i;
        EXPECT_EQ(ping.beams[i].easting, back.beams[i].easting) << i;
        EXPECT_EQ(0, back.beams[i].value16) << i;
    }
}

TEST(CodecTvlResultTest, BlocksInTheirFixedOrder)
{
    const QByteArray bytes = encode(makePing(3, 0x20 | 0x40 | 0x100 | 0x200));
    int offset = 94 + 63;
    // Type byte, the byte after it, and length for three beams. The order does not follow the flag
    // bits: 0x20 comes first, then 0x40, 0x200 and last 0x100. The lengths show values of 4, 2, 4
    // and 8 bytes.
    const int expected[][3]
        = { { 2, 7, 18 + 12 }, { 1, 4, 18 + 6 }, { 3, 9, 18 + 12 }, { 4, 10, 18 + 24 } };
    for (const auto &e : expected) {
        EXPECT_EQ(e[0], bytes.at(offset + 4));
        EXPECT_EQ(e[1], bytes.at(offset + 5));
        EXPECT_EQ(static_cast<quint32>(e[2]), TestBytes::u32(bytes, offset));
        // The walk goes by the expected lengths alone, so ending at bytes.size() proves that there
        // is no gap between the blocks and nothing behind them.
        offset += e[2];
    }
    EXPECT_EQ(bytes.size(), offset);
}

TEST(CodecTvlResultTest, PingRoundTrip)
{
    PingResult ping = makePing(100, 0x20 | 0x40 | 0x100 | 0x200 | 0x01);
    // Two heads, their beam numbers repeating.
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        ping.beams[i].headNumber = i < 50 ? 1 : 2;
        // Numbers run from 1 to 50 twice, so a beam is identified only by head and number
        // together. Entry 60 belongs to the second head, which the byte at offset 2 of the entry
        // must show.
        ping.beams[i].beamNumber = qint32(i % 50) + 1;
    }
    const QByteArray bytes = encode(ping);
    EXPECT_EQ(2, bytes.at(94 + 60 * 21 + 2));
    CodecTvlResult codec;
    PingResult back;
    ASSERT_EQ(bytes.size(), codec.decodePing(back, bytes.constData(), bytes.size()));
    EXPECT_EQ(ping.time, back.time);
    EXPECT_EQ(ping.tdEasting, back.tdEasting);
    EXPECT_EQ(ping.tdNorthing, back.tdNorthing);
    EXPECT_EQ(ping.tdHeight, back.tdHeight);
    EXPECT_EQ(ping.pitch, back.pitch);
    EXPECT_EQ(ping.roll, back.roll);
    EXPECT_EQ(ping.heading, back.heading);
    EXPECT_EQ(ping.heave, back.heave);
    EXPECT_EQ(ping.pingValueA, back.pingValueA);
    EXPECT_EQ(ping.pingValueB, back.pingValueB);
    EXPECT_EQ(ping.verticalCorrection, back.verticalCorrection);
    EXPECT_EQ(ping.systemId, back.systemId);
    EXPECT_EQ(ping.pingNumber, back.pingNumber);
    EXPECT_EQ(ping.recordPosition, back.recordPosition);
    EXPECT_EQ(ping.recordLength, back.recordLength);
    // 0x100 is the one flag that does not come back, though the thu and tvu values it stands for
    // do. Code that encodes a decoded ping again cannot take the flag from here.
    EXPECT_EQ(0x20 | 0x40 | 0x200 | 0x01, back.flags);
    ASSERT_EQ(ping.beams.size(), back.beams.size());
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        const PingBeam &a = ping.beams[i];
        const PingBeam &b = back.beams[i];
        EXPECT_EQ(a.beamNumber, b.beamNumber) << i;
        EXPECT_EQ(a.headNumber, b.headNumber) << i;
        EXPECT_EQ(a.easting, b.easting) << i;
        EXPECT_EQ(a.northing, b.northing) << i;
        EXPECT_EQ(a.height, b.height) << i;
        EXPECT_EQ(a.flags, b.flags) << i;
        EXPECT_EQ(a.verticalCorrection, b.verticalCorrection) << i;
        EXPECT_EQ(a.intensity, b.intensity) << i;
        EXPECT_EQ(a.value16, b.value16) << i;
        EXPECT_EQ(a.value32, b.value32) << i;
        EXPECT_EQ(a.thu, b.thu) << i;
        EXPECT_EQ(a.tvu, b.tvu) << i;
        // Time, ping pointer and system id are not part of a beam entry; decoding sets them from
        // the ping. The pointer leads to the very object that was passed to decodePing.
        EXPECT_EQ(ping.time, b.time) << i;
        EXPECT_EQ(&back, b.ping) << i;
        EXPECT_EQ(12, b.systemId) << i;
    }
}

// The byte after each beam's flags holds the beam's class; files written before held 0 there,
// which reads as no class.
TEST(CodecTvlResultTest, BeamClassesAreKeptInTheByteAfterTheFlags)
{
    // Classes and flags are mixed so that neither can be mistaken for the other. 255 uses the
    // whole byte: read as a signed char it would come out as -1.
    const struct
    {
        quint8 classification;
        quint8 flags;
    } cases[] = { { 0, 0x00 }, { 1, 0x01 }, { 2, 0x10 }, { 7, 0x03 }, { 31, 0x09 }, { 255, 0x00 } };
    PingResult ping = makePing(int(std::size(cases)), 0x20);
    for (size_t i = 0; i < std::size(cases); ++i) {
        ping.beams[i].classification = cases[i].classification;
        ping.beams[i].flags = cases[i].flags;
        ping.beams[i].verticalCorrection = (cases[i].flags & 0x10) ? 0.5f : 0.0f;
    }
    QByteArray bytes = encode(ping);
    PingResult back;
    ASSERT_EQ(bytes.size(), CodecTvlResult().decodePing(back, bytes.constData(), bytes.size()));
    ASSERT_EQ(std::size(cases), back.beams.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int entry = 94 + 21 * int(i);
        EXPECT_EQ(cases[i].flags, quint8(bytes.at(entry + 19))) << i;
        EXPECT_EQ(cases[i].classification, quint8(bytes.at(entry + 20))) << i;
        EXPECT_EQ(cases[i].classification, back.beams[i].classification) << i;
        EXPECT_EQ(cases[i].flags, back.beams[i].flags) << i;
        EXPECT_EQ(ping.beams[i].intensity, back.beams[i].intensity) << i;
    }

    // A record of an older writer: every class byte 0, all else the same.
    for (size_t i = 0; i < std::size(cases); ++i)
        bytes[94 + 21 * int(i) + 20] = 0;
    PingResult old;
    ASSERT_EQ(bytes.size(), CodecTvlResult().decodePing(old, bytes.constData(), bytes.size()));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(0, old.beams[i].classification) << i;
        EXPECT_EQ(cases[i].flags, old.beams[i].flags) << i;
        EXPECT_EQ(ping.beams[i].height, old.beams[i].height) << i;
    }
}

TEST(CodecTvlResultTest, OptionalValuesStayZeroWithoutTheirBlocks)
{
    PingResult ping = makePing(4, 0);
    ping.beams[1].flags = 0x01;
    ping.beams[1].verticalCorrection = 9.0f; // not stored: flag 0x10 is clear
    const QByteArray bytes = encode(ping);
    PingResult back;
    // Ten beams are put in beforehand to show that decoding replaces the list, leaving four, and
    // does not add to it.
    back.beams.resize(10);
    CodecTvlResult codec;
    ASSERT_EQ(94 + 84, codec.decodePing(back, bytes.constData(), bytes.size()));
    ASSERT_EQ(4u, back.beams.size());
    for (const PingBeam &beam : back.beams) {
        EXPECT_EQ(0.0f, beam.intensity);
        EXPECT_EQ(0, beam.value16);
        EXPECT_EQ(0, beam.value32);
        EXPECT_EQ(0.0f, beam.thu);
    }
    // The 9.0 given to this beam is gone because its flag 0x10 is clear. Beam 0 has the flag and
    // keeps 0.5.
    EXPECT_EQ(0.0f, back.beams[1].verticalCorrection);
    EXPECT_EQ(0.5f, back.beams[0].verticalCorrection);
}

TEST(CodecTvlResultTest, ShortForeignAndOverlongRecords)
{
    CodecTvlResult codec;
    const QByteArray good = encode(makePing(10, 0x20));

    PingResult untouched = makePing(2, 0);
    // 93 bytes cannot hold the 94-byte head. The answer is 0, and the result object is left as it
    // was, with its two beams.
    EXPECT_EQ(0, codec.decodePing(untouched, good.constData(), 93));
    EXPECT_EQ(2u, untouched.beams.size());

    // A record of a type that is not a ping, with a valid length. Its length of 110 is returned so
    // that the caller can step over it, and the result object is emptied, unlike in the case
    // above.
    QByteArray foreign(110, '\0');
    TestBytes::putU32(foreign, 0, 110);
    foreign[4] = 9;
    PingResult cleared = makePing(2, 0);
    EXPECT_EQ(110, codec.decodePing(cleared, foreign.constData(), foreign.size()));
    EXPECT_TRUE(cleared.beams.empty());
    EXPECT_EQ(0, cleared.pingNumber);

    PingResult cut = makePing(2, 0);
    // The record is 94 + 210 + 58 = 362 bytes long, but only 200 are handed over. The return value
    // is what was given, and no beam is taken from the part that is there.
    EXPECT_EQ(200, codec.decodePing(cut, good.constData(), 200));
    EXPECT_TRUE(cut.beams.empty());
}

TEST(CodecTvlResultTest, CountsThatDoNotFitTheRecordAreRejected)
{
    CodecTvlResult codec;
    const QByteArray good = encode(makePing(10, 0));

    // A beam count far beyond the record: no allocation, no read past the record; the caller
    // is asked to skip to the next record, which is read.
    QByteArray huge = good;
    // Byte 22 holds the beam count. Times 21 this value no longer fits 32 bits, so the check
    // against the record length must not wrap around. The negative result is the distance to the
    // next record, here 94 + 210 = 304.
    TestBytes::putU32(huge, 22, 0xFFFFFFFFu);
    huge += good;
    PingResult ping = makePing(1, 0);
    EXPECT_EQ(-good.size(), codec.decodePing(ping, huge.constData(), huge.size()));
    EXPECT_TRUE(ping.beams.empty());
    EXPECT_EQ(good.size(), codec.decodePing(ping, good.constData(), good.size()));
    EXPECT_EQ(10u, ping.beams.size());

    // Eleven beams need 94 + 231 = 325 bytes and the record has 304. The second record behind it
    // makes 608 bytes available, so a check against the buffer instead of the record's own length
    // would let this pass.
    QByteArray oneTooMany = good;
    TestBytes::putU32(oneTooMany, 22, 11);
    oneTooMany += good;
    EXPECT_EQ(-good.size(), codec.decodePing(ping, oneTooMany.constData(), oneTooMany.size()));
    EXPECT_TRUE(ping.beams.empty());
}

TEST(CodecTvlResultTest, DamagedBlocksStayInsideTheRecord)
{
    CodecTvlResult codec;
    const QByteArray good = encode(makePing(10, 0x20 | 0x40));
    const int firstBlock = 94 + 210;
    const int secondBlock = firstBlock + 18 + 40;

    // One damaged field of a record with two blocks: where a 32-bit value is overwritten, and
    // which of the two blocks must still be read afterwards.
    struct Case
    {
        const char *name;
        int offset;
        quint32 value;
        bool intensityRead;
        bool value16Read;
    };
    // A wrong block length also loses the block behind it, as its start is no longer known. A
    // wrong count loses only its own block: 11 values need 18 + 44 = 62 bytes of 58, but the
    // length still leads to the next one. In the second block, 39 is one byte more than the 38
    // left in the record. A block count that is too high ends at the end of the record.
    const Case cases[] = {
        { "zero block length", firstBlock, 0, false, false },
        { "block past the record", firstBlock, 10000, false, false },
        { "block count beyond its length", firstBlock + 6, 11, false, true },
        { "huge block count", firstBlock + 6, 0xFFFFFFFFu, false, true },
        { "second block too long", secondBlock, 39, true, false },
        { "many blocks announced", 80, 0x7FFFFFFFu, true, true },
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        TestBytes::putU32(bytes, c.offset, c.value);
        PingResult ping;
        // Damage in a block does not spoil the ping: the whole record is consumed and its ten
        // beams stay.
        EXPECT_EQ(good.size(), codec.decodePing(ping, bytes.constData(), bytes.size())) << c.name;
        ASSERT_EQ(10u, ping.beams.size()) << c.name;
        // Index 3 is looked at because its values are not zero: -30 + 3 = -27 and 3 * 7 = 21. A
        // block that was not read leaves 0.
        EXPECT_EQ(c.intensityRead, ping.beams[3].intensity == -27.0f) << c.name;
        EXPECT_EQ(c.value16Read, ping.beams[3].value16 == 21) << c.name;
    }

    // An unknown block is stepped over and the next one still read.
    QByteArray unknown = good;
    unknown[firstBlock + 4] = 77;
    PingResult ping;
    EXPECT_EQ(good.size(), codec.decodePing(ping, unknown.constData(), unknown.size()));
    EXPECT_EQ(0.0f, ping.beams[3].intensity);
    EXPECT_EQ(21, ping.beams[3].value16);
}

TEST(CodecTvlResultTest, LineRecordWithoutVertices)
{
    CodecTvlResult codec;
    QByteArray bytes;
    PlannedLine line;
    line.lineId = 4;
    line.name = QStringLiteral("L1");
    ASSERT_TRUE(codec.encodeLineRecord(bytes, 1700000000.0, line));
    ASSERT_EQ(312, bytes.size());
    EXPECT_EQ(312u, TestBytes::u32(bytes, 0));
    EXPECT_EQ(5, bytes.at(4));
    EXPECT_EQ(1, bytes.at(5));
    EXPECT_EQ(312, TestBytes::u16(bytes, 6));
    EXPECT_EQ(4, TestBytes::i32(bytes, 10));
    EXPECT_EQ(1700000000.0, TestBytes::f64(bytes, 14));
    EXPECT_EQ(0, TestBytes::i32(bytes, 42));
    // The name is UTF-16 with the low byte first. The literal is split because \0 followed by the
    // digit 1 would be read as one octal escape, and the size is given because the text contains
    // zero bytes.
    EXPECT_EQ(QByteArray("L\0"
                         "1\0"
                         "\0\0",
                  6),
        bytes.mid(110, 6));

    LineRecordInfo info;
    codec.decodeLineRecord(info, bytes.constData(), bytes.size());
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(312, info.recordLength);
    EXPECT_EQ(4, info.lineId);
    EXPECT_EQ(QStringLiteral("L1"), info.name);
    EXPECT_TRUE(info.vertices.isEmpty());
}

TEST(CodecTvlResultTest, LineRecordWithVertices)
{
    PlannedLine line;
    line.lineId = -7;
    line.name = QStringLiteral("Line Ä");
    line.bearingRadians = M_PI / 2.0;
    line.totalLength = 150.0;
    line.vertices.addPoint({ 0.0, 0.0, 1.0 });
    line.vertices.addPoint({ 100.0, 0.0, 2.0 });
    line.vertices.addPoint({ 100.0, 50.0, 3.0 });
    // Chainages are given for each vertex and need not start at 0; here they begin at 1000.
    line.chainages = { 1000.0, 1100.0, 1150.0 };
    CodecTvlResult codec;
    QByteArray bytes;
    ASSERT_TRUE(codec.encodeLineRecord(bytes, 5.0, line));
    // A vertex takes 48 bytes, with x, y and z first and the chainage at 24. Three of them make
    // 312 + 144 = 456 bytes.
    ASSERT_EQ(312 + 3 * 48, bytes.size());
    // The bearing is handed over in radians but written in degrees: pi / 2 becomes 90.
    EXPECT_DOUBLE_EQ(90.0, TestBytes::f64(bytes, 26));
    EXPECT_EQ(150.0, TestBytes::f64(bytes, 34));
    EXPECT_EQ(3, TestBytes::i32(bytes, 42));
    EXPECT_EQ(0xC4, TestBytes::u16(bytes, 110 + 10)); // Ä as UTF-16LE
    EXPECT_EQ(100.0, TestBytes::f64(bytes, 312 + 48));
    EXPECT_EQ(1100.0, TestBytes::f64(bytes, 312 + 48 + 24));

    LineRecordInfo info;
    codec.decodeLineRecord(info, bytes.constData(), bytes.size());
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(-7, info.lineId);
    EXPECT_EQ(0, info.value8);
    EXPECT_EQ(line.name, info.name);
    ASSERT_EQ(3u, info.vertices.count());
    EXPECT_EQ(50.0, info.vertices.at(2).y);
    EXPECT_EQ(3.0, info.vertices.at(2).z);
    EXPECT_EQ(line.chainages, info.chainages);
}

TEST(CodecTvlResultTest, LineNamesKeepAHundredCharacters)
{
    PlannedLine line;
    line.name = QString(120, QLatin1Char('n'));
    CodecTvlResult codec;
    QByteArray bytes;
    codec.encodeLineRecord(bytes, 0.0, line);
    LineRecordInfo info;
    codec.decodeLineRecord(info, bytes.constData(), bytes.size());
    EXPECT_EQ(QString(100, QLatin1Char('n')), info.name);
    // The name field starts at 110 and holds 100 units of 2 bytes, so byte 310 is the closing zero
    // that ends the 312-byte head. It has to stay zero even when the name fills the field.
    EXPECT_EQ(0, TestBytes::u16(bytes, 310));

    // A character made of two UTF-16 units is never cut in half.
    line.name
        = QString(99, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F30A") + QStringLiteral("b");
    // The wave character needs units 100 and 101, of which only the first would fit. It is dropped
    // whole, and the b behind it does not move up, so 99 characters remain.
    codec.encodeLineRecord(bytes, 0.0, line);
    codec.decodeLineRecord(info, bytes.constData(), bytes.size());
    EXPECT_EQ(QString(99, QLatin1Char('a')), info.name);
}

TEST(CodecTvlResultTest, OneVertexMakesAnEmptyLine)
{
    PlannedLine line;
    line.vertices.addPoint({ 1.0, 2.0, 3.0 });
    CodecTvlResult codec;
    QByteArray bytes;
    // A single point makes no line, so the vertex is left out and the record has 312 bytes instead
    // of 360.
    codec.encodeLineRecord(bytes, 0.0, line);
    EXPECT_EQ(312, bytes.size());
}

TEST(CodecTvlResultTest, DamagedLineRecordsAreInvalid)
{
    PlannedLine line;
    line.vertices.addPoint({ 0.0, 0.0, 0.0 });
    line.vertices.addPoint({ 1.0, 0.0, 0.0 });
    CodecTvlResult codec;
    QByteArray good;
    codec.encodeLineRecord(good, 0.0, line);

    LineRecordInfo info;
    codec.decodeLineRecord(info, good.constData(), good.size() - 1);
    EXPECT_FALSE(info.valid);
    EXPECT_EQ(good.size(), info.recordLength); // the caller may fetch the rest

    // Byte 42 holds the vertex count. Three vertices need 312 + 144 = 456 bytes and the record has
    // 408, so none is taken, not even the two that are there.
    QByteArray tooMany = good;
    TestBytes::putI32(tooMany, 42, 3);
    codec.decodeLineRecord(info, tooMany.constData(), tooMany.size());
    EXPECT_FALSE(info.valid);
    EXPECT_TRUE(info.vertices.isEmpty());

    QByteArray negative = good;
    TestBytes::putI32(negative, 42, -1);
    codec.decodeLineRecord(info, negative.constData(), negative.size());
    EXPECT_FALSE(info.valid);

    // A length of 100 is shorter than the 312-byte head, so the record is refused even though the
    // buffer itself is long enough.
    QByteArray shortLength = good;
    TestBytes::putU32(shortLength, 0, 100);
    codec.decodeLineRecord(info, shortLength.constData(), shortLength.size());
    EXPECT_FALSE(info.valid);

    // Type 2 is a ping. The length field is still correct, but recordLength is 0 here, so a caller
    // can tell a foreign record from a line record that is merely cut short.
    QByteArray otherType = good;
    otherType[4] = 2;
    codec.decodeLineRecord(info, otherType.constData(), otherType.size());
    EXPECT_FALSE(info.valid);
    EXPECT_EQ(0, info.recordLength);
    codec.decodeLineRecord(info, good.constData(), 7);
    EXPECT_FALSE(info.valid);
}

TEST(CodecTvlResultTest, HeaderSystems)
{
    Tvl::Decode::TvlFileHeader header;
    header.systems.addSystemInfo(3, QStringLiteral("EM"), 4);
    QByteArray bytes;
    Tvl::Decode::TvlFileHeader::encode(0, bytes, header);
    CodecTvlResult codec;
    Tvl::Decode::FileHeaderInfo info;
    codec.decodeHeader(info, bytes.constData(), bytes.size());
    EXPECT_EQ(256, info.headerSize);
    EXPECT_EQ(header.systems, info.systems);
    // One byte less than the header: the size is still 256, but the systems found by the call
    // before are cleared and not kept.
    codec.decodeHeader(info, bytes.constData(), 255);
    EXPECT_EQ(256, info.headerSize);
    EXPECT_TRUE(info.systems.isEmpty());
}

// A record laid out by hand, of exactly its length: each beam field from its place (number,
// head, three offsets from the transducer, correction, flags, class: 21 bytes from byte 94).
TEST(CodecTvlResultTest, BeamsAreReadFromTheirPlacesInTheRecord)
{
    // The array has no byte to spare, 94 + 42 = 136. It starts as zeros, so the fields not set
    // below, such as the number of blocks at byte 80, read as 0.
    std::array<char, 94 + 2 * 21> record {};
    char *p = record.data();
    // The bits are copied into an integer because the byte order is set on integers. The target
    // may lie at an odd address, such as the 21-byte entries give, so it is written through
    // qToLittleEndian and not through a float pointer.
    const auto putF32 = [](char *at, float value) {
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian<quint32>(bits, at);
    };
    const auto putF64 = [](char *at, double value) {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian<quint64>(bits, at);
    };
    qToLittleEndian<quint32>(quint32(record.size()), p);
    p[4] = 2; // a ping
    qToLittleEndian<quint32>(2, p + 22);
    putF64(p + 26, 1000.0);
    putF64(p + 34, 2000.0);
    putF64(p + 42, -5.0);
    // Input and expected result side by side. First beam: 1000 + 1.5, 2000 - 2.25 and -5 - 10. The
    // second one has a correction of 0.5 in its bytes but no flag 0x10, so 0 is expected.
    const struct
    {
        quint16 number;
        float dx, dy, dz, correction;
        quint8 flags, classification;
        double easting, northing, height;
        float verticalCorrection;
    } beams[] = {
        { 7, 1.5f, -2.25f, -10.0f, 0.25f, 0x10, 3, 1001.5, 1997.75, -15.0, 0.25f },
        { 8, 0.5f, 0.75f, -1.0f, 0.5f, 0x00, 9, 1000.5, 2000.75, -6.0, 0.0f },
    };
    for (size_t i = 0; i < std::size(beams); ++i) {
        char *beam = p + 94 + 21 * int(i);
        qToLittleEndian<quint16>(beams[i].number, beam);
        beam[2] = 1;
        putF32(beam + 3, beams[i].dx);
        putF32(beam + 7, beams[i].dy);
        putF32(beam + 11, beams[i].dz);
        putF32(beam + 15, beams[i].correction);
        beam[19] = char(beams[i].flags);
        beam[20] = char(beams[i].classification);
    }
    const QByteArray bytes(record.data(), int(record.size()));
    PingResult ping;
    ASSERT_EQ(bytes.size(), CodecTvlResult().decodePing(ping, bytes.constData(), bytes.size()));
    ASSERT_EQ(2u, ping.beams.size());
    for (size_t i = 0; i < std::size(beams); ++i) {
        const auto &beam = ping.beams[i];
        EXPECT_EQ(beams[i].number, beam.beamNumber) << i;
        EXPECT_EQ(beams[i].easting, beam.easting) << i;
        EXPECT_EQ(beams[i].northing, beam.northing) << i;
        EXPECT_EQ(beams[i].height, beam.height) << i;
        EXPECT_EQ(beams[i].verticalCorrection, beam.verticalCorrection) << i;
        EXPECT_EQ(beams[i].flags, beam.flags) << i;
        EXPECT_EQ(beams[i].classification, beam.classification) << i;
    }
    // One byte short of the record: nothing of it is read.
    EXPECT_EQ(bytes.size() - 1, CodecTvlResult().decodePing(ping, bytes.constData(), bytes.size() - 1));
    // ping still held the two beams of the call before. With at least the 94 bytes of the head
    // given, a record that cannot be read empties the result, whereas fewer bytes leave it
    // untouched.
    EXPECT_TRUE(ping.beams.empty());
}

TEST(CodecTvlResultTest, PatchingNeedsTheRecordOfThePing)
{
    CodecTvlResult codec;
    const PingResult ping = makePing(3, 0x20);
    const QByteArray record = encode(ping);
    // A record of another type, 8, with a correct length: 128 in the lowest byte of the length
    // field, the other three being zero.
    QByteArray fix(128, '\0');
    fix[0] = char(128);
    fix[4] = 8;
    fix[5] = 1;
    QByteArray longer = record;
    longer.append('\0');
    // In patch mode the buffer is also input: it must hold the record of this ping. Refused are an
    // empty buffer, less than a head, a record with two beams instead of three, another record
    // type, and the right record with one byte too many.
    const QByteArray cases[] = { QByteArray(), record.left(93), encode(makePing(2, 0x20)), fix,
        longer };
    for (const QByteArray &given : cases) {
        // A copy is patched because encodePing empties a buffer that does not fit, and the cases
        // are const.
        QByteArray bytes = given;
        codec.encodePing(bytes, ping, CodecTvlResult::patchMode);
        EXPECT_TRUE(bytes.isEmpty()) << given.size();
    }
    QByteArray same = record;
    // The ping has not changed since it was encoded, so patching must give back the same bytes.
    codec.encodePing(same, ping, CodecTvlResult::patchMode);
    EXPECT_EQ(same, record);
}
