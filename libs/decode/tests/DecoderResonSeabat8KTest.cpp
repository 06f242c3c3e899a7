/*
 * Tests the Seabat 8K support on two levels. The parser tests pass raw big-endian packets to
 * Parser and read its public fields: accepted lengths, beam fans, ranges, qualities and times. The
 * decoder tests send whole packets through DecoderResonSeabat8K and check the resulting ping,
 * including angle sign, latency and message id. A Parser can be used for several packets in turn,
 * so one test also checks that nothing stays behind from the packet before.
 */
#include "decode/decoders/DecoderResonSeabat8K.h"

#include "Seabat8KTestPackets.h"
#include "data/raw/RawDataMbe.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/parsers/Seabat8KParser.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderResonSeabat8K;
using Tvl::Decode::Seabat8K::Parser;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace Seabat8KTestPackets;

namespace {

constexpr double timeTag = 1700000100.0;

// Holds a pointer into bytes and no copy, so the array has to outlive the decode call.
DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 2;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

// Uses a new parser each time, so the answer depends on these bytes alone.
bool parses(const QByteArray &bytes)
{
    Parser parser;
    return parser.parsePacket(bytes.constData(), bytes.size());
}

// Builds a packet of the given size with just the sync word, type and subtype set. The rest is
// zero, so tests need to write only the fields they care about, in big-endian order.
QByteArray typed(quint8 type, quint8 subType, int size)
{
    QByteArray bytes(size, '\0');
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.u32(0xFFFF0000u);
    w.u8(type);
    w.u8(subType);
    return bytes;
}

} // namespace

TEST(Seabat8KParserTest, LengthsFollowTheBeamCount)
{
    EXPECT_FALSE(parses(QByteArray(9, '\xFF')));
    const Beams ten { std::vector<quint16>(10, 4), std::vector<quint8>(5, 0x44), {} };
    // Ten ranges take 20 bytes and ten 4-bit qualities take 5. With the fixed part that makes 96
    // bytes the least size accepted, and 95 is refused.
    EXPECT_TRUE(parses(bathymetry(23, ten, 180, 120, 1, 96)));
    EXPECT_FALSE(parses(bathymetry(23, ten, 180, 120, 1, 95)));

    QByteArray tooMany = bathymetry(24, { std::vector<quint16>(481, 1), {}, {} });
    EXPECT_FALSE(parses(tooMany));
    QByteArray negative = threeBeams();
    Tvl::Util::ByteWriter w(negative, QSysInfo::BigEndian);
    // Overwrites the beam count at byte 66. A negative count would lower the length required, so a
    // length check alone would let it through.
    w.seek(66);
    w.i16(-1);
    EXPECT_FALSE(parses(negative));

    // Types with a fixed fan have a fixed least size: 140 bytes for type 1, and 210 for types 2
    // and 4.
    EXPECT_TRUE(parses(typed(1, 0, 140)));
    EXPECT_FALSE(parses(typed(1, 0, 139)));
    EXPECT_TRUE(parses(typed(2, 1, 210)));
    EXPECT_FALSE(parses(typed(4, 0, 209)));
    EXPECT_FALSE(parses(typed(21, 0, 400)));
    EXPECT_FALSE(parses(QByteArray(20, '\x07')));
}

// These packets carry no beam count or spacing; both follow from type and subtype. The 210 bytes
// are enough for each of the types listed.
TEST(Seabat8KParserTest, OldTypesHaveFixedFans)
{
    struct Case
    {
        quint8 type;
        quint8 subType;
        qint32 beams;
        float spacing;
    };
    // The last case is accepted as a packet but has no beams, so code that reads the first beam
    // must check beamCount.
    const Case cases[] = { { 4, 7, 60, 1.5f }, { 2, 0, 60, 1.5f }, { 1, 1, 40, 3.0f },
        { 2, 2, 20, 4.5f }, { 1, 3, 0, 0.0f } };
    for (const Case &c : cases) {
        Parser parser;
        const QByteArray bytes = typed(c.type, c.subType, 210);
        ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size()));
        EXPECT_EQ(parser.beamCount, c.beams);
        EXPECT_FLOAT_EQ(parser.beamSpacing, c.spacing);
        if (c.beams == 60) {
            // The fan is centred on 0: the outer beam lies (60 - 1) / 2 x 1.5 = 44.25 degrees out.
            EXPECT_FLOAT_EQ(parser.beamAngles.front(), -44.25f);
            EXPECT_FLOAT_EQ(parser.beamAngles.back(), 44.25f);
        }
    }
    // Word 0x0193: quality 3, range 0x64 plus 10000 x 0.085 / 1500 samples.
    QByteArray bytes = typed(2, 0, 210);
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.seek(12);
    w.i16(1500);
    w.i16(33);
    w.i16(10000);
    w.u16(0x0193);
    // Ranges start at byte 18 and 60 words of two bytes follow, so the first intensity is at byte
    // 138.
    w.seek(18 + 120);
    w.u8(77);
    Parser parser;
    ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size()));
    EXPECT_EQ(parser.latencyMs, 33);
    EXPECT_EQ(parser.qualities[0], 3);
    EXPECT_NEAR(parser.ranges[0], 100 + 10000 * 0.085 / 1500, 1e-4);
    EXPECT_FLOAT_EQ(parser.intensities[0], 77.0f);
    // Nothing written above holds 455; the frequency comes from the packet type.
    EXPECT_EQ(parser.frequencyKHz, 455);
}

TEST(Seabat8KParserTest, Type17CodesWithoutDetectionBitsAreInvalid)
{
    // The fixed part is 36 bytes, then come two ranges of two bytes and one byte with a 4-bit code
    // for each beam.
    QByteArray bytes = typed(17, 0, 36 + 4 + 1);
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.seek(6);
    w.u32(1700000000u);
    w.i32(500);
    w.seek(31);
    w.u8(15);
    w.i16(2);
    w.i16(400);
    w.i16(800);
    // The low half belongs to the first beam. Its code 3 counts as no detection, so quality and
    // range both become 0. The high half, 4, keeps the second beam, with 800 / 4 = 200 samples.
    w.u8(0x43);
    Parser parser;
    ASSERT_TRUE(parser.parsePacket(bytes.constData(), bytes.size()));
    EXPECT_DOUBLE_EQ(parser.time, 1700000000.5);
    EXPECT_EQ(parser.frequencyKHz, 240);
    EXPECT_FLOAT_EQ(parser.beamSpacing, 1.5f);
    EXPECT_EQ(parser.qualities[0], 0);
    EXPECT_FLOAT_EQ(parser.ranges[0], 0.0f);
    EXPECT_EQ(parser.qualities[1], 4);
    EXPECT_FLOAT_EQ(parser.ranges[1], 200.0f);
}

// 180 / 120 and 150 / 100 both give 1.5 degrees, yet they select opposite orders of the halves in
// 0x21. The raw spacing words therefore matter, not just their quotient.
TEST(Seabat8KParserTest, QualityHalvesFollowTheSpacingWord)
{
    Parser parser;
    QByteArray lowFirst = bathymetry(23, { { 4, 4 }, { 0x21 }, {} }, 180, 120);
    ASSERT_TRUE(parser.parsePacket(lowFirst.constData(), lowFirst.size()));
    EXPECT_EQ(parser.qualities[0], 1);
    EXPECT_EQ(parser.qualities[1], 2);
    QByteArray highFirst = bathymetry(23, { { 4, 4 }, { 0x21 }, {} }, 150, 100);
    ASSERT_TRUE(parser.parsePacket(highFirst.constData(), highFirst.size()));
    EXPECT_EQ(parser.qualities[0], 2);
    EXPECT_EQ(parser.qualities[1], 1);
    EXPECT_FLOAT_EQ(parser.beamSpacing, 1.5f);

    // Intensities of a type 24 do not stay for the next type 23.
    const QByteArray with = threeBeams(24);
    // The parser is reused on purpose: a new one would start without intensities and could not
    // show a leftover 300.
    ASSERT_TRUE(parser.parsePacket(with.constData(), with.size()));
    EXPECT_FLOAT_EQ(parser.intensities[2], 300.0f);
    const QByteArray without = threeBeams(23);
    ASSERT_TRUE(parser.parsePacket(without.constData(), without.size()));
    EXPECT_FLOAT_EQ(parser.intensities[2], 0.0f);
}

TEST(DecoderResonSeabat8KTest, BathymetryBecomesAPingDatedBackByTheLatency)
{
    DecoderResonSeabat8K decoder;
    EXPECT_EQ(decoder.kind(), 113);
    EXPECT_EQ(decoder.groupingMode(), 0);
    ASSERT_TRUE(Tvl::Decode::createDecoder(113));

    const DecodeResult result = decoder.decode(packetOf(threeBeams()));
    EXPECT_EQ(result.messageId, 10045);
    EXPECT_EQ(result.decoderKind, 113);
    EXPECT_EQ(result.status, 0);
    EXPECT_DOUBLE_EQ(result.timeTag, timeTag);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &ping = dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items[0]);
    EXPECT_EQ(ping.getSource().first, 2);
    // The ping is dated back by the latency of 0.25 s, while result.timeTag above keeps the time
    // of the packet.
    EXPECT_DOUBLE_EQ(ping.getTimeTag(), timeTag - 0.25);
    EXPECT_DOUBLE_EQ(ping.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(ping.pingNumber(), 4321u);
    EXPECT_EQ(ping.txFrequency(), 400000);
    EXPECT_DOUBLE_EQ(ping.soundVelocity(), 1500.0);

    // A fan of 1.5 degrees around 0, negated.
    const float angles[] = { 1.5f, 0.0f, -1.5f };
    const quint16 flags[] = { 0x000, 0x700, 0x100 };
    ASSERT_EQ(ping.beams().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Tvl::Data::MbeBeam &beam = ping.beams()[i];
        EXPECT_EQ(beam.beamNumber, qint32(i + 1));
        EXPECT_FLOAT_EQ(beam.beamAngle, angles[i]);
        EXPECT_FLOAT_EQ(beam.tiltAngle, 2.5f);
        EXPECT_NEAR(beam.travelTime, 0.01 * (i + 1), 1e-12);
        EXPECT_FLOAT_EQ(beam.intensity, 100.0f * (i + 1));
        EXPECT_EQ(beam.flags, flags[i]) << i;
    }
    // The quality field keeps the full 13. The flags hold 0x700 for this beam, not 13 shifted by
    // eight bits, which would be 0xD00.
    EXPECT_FLOAT_EQ(ping.beams()[1].quality, 13.0f);

    // Without a sample rate the ranges stand as they are.
    const QByteArray noRate
        = bathymetry(23, { { 400, 800, 1200 }, { 0xD3, 0x01 }, {} }, 180, 120, 0);
    const DecodeResult raw = decoder.decode(packetOf(noRate));
    EXPECT_EQ(raw.messageId, 10044);
    ASSERT_EQ(raw.items.size(), 1u);
    // The raw 1200 is in quarter samples, so 1200 / 4 = 300. With a sample rate of 0 there is no
    // division into seconds, and travelTime holds the sample number.
    EXPECT_DOUBLE_EQ(
        dynamic_cast<const Tvl::Data::RawDataMbe &>(*raw.items[0]).beams()[2].travelTime, 300.0);
}

// Type 17 is one the parser can read, but the decoder gives neither an item nor a message id for
// it. A ping cut to 83 bytes and an empty packet get the same answer.
TEST(DecoderResonSeabat8KTest, OtherPacketTypesGiveNothing)
{
    QByteArray type17 = typed(17, 0, 36);
    for (const QByteArray &bytes : { type17, threeBeams().left(83), QByteArray() }) {
        const DecodeResult result = DecoderResonSeabat8K().decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
    }
}
