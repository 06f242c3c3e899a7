#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerEchoLogger.h"
#include "acquisition/packetizers/PacketizerHMS.h"
#include "acquisition/packetizers/PacketizerInnomar.h"
#include "acquisition/packetizers/PacketizerKnudsen.h"
#include "acquisition/packetizers/PacketizerTritech.h"

#include <gtest/gtest.h>

#include <functional>

using Tvl::Decode::PacketizerKnudsen;
using Tvl::IO::ByteVector;
using Tvl::IO::IPacketizer;
using Tvl::IO::PacketizerEchoLogger;
using Tvl::IO::PacketizerHMS;
using Tvl::IO::PacketizerInnomar;
using Tvl::IO::PacketizerTritech;
using namespace PacketTestBytes;

namespace {

ByteVector le32(qint32 value)
{
    const auto v = static_cast<quint32>(value);
    return bytes({ int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24) });
}

// Frame bytes after the header: a counting pattern that holds none of the
// markers.
ByteVector body(std::size_t count)
{
    ByteVector result;
    for (std::size_t i = 0; i < count; ++i)
        result.push_back(static_cast<uint8_t>(0x80 + i % 0x30));
    return result;
}

// int32 length L, "HEADERSTART", then up to L bytes.
ByteVector knudsenFrame(qint32 length, qint32 declared)
{
    return concat(
        { le32(declared), bytes("HEADERSTART"), body(static_cast<std::size_t>(length - 15)) });
}
ByteVector knudsenFrame(qint32 length)
{
    return knudsenFrame(length, length);
}

// "@", four hex digits, uint16 LE, then the rest of L + 6 bytes.
ByteVector tritechFrame(const std::string &digits, int binary, std::size_t length)
{
    return concat({ bytes("@" + digits), bytes({ binary & 0xFF, binary >> 8 }), body(length - 7) });
}

ByteVector hmsFrame(qint32 payload, qint32 declared)
{
    return concat({ bytes({ 0xDD, 0xCC, 0xBB, 0xAA, 1, 2, 3, 4 }), le32(declared),
        body(static_cast<std::size_t>(payload) + 4) });
}

ByteVector innomarFrame(qint32 length, qint32 declared)
{
    return concat({ bytes("$SES2000****"), bytes({ 7 }), le32(declared),
        body(static_cast<std::size_t>(length - 17)) });
}

ByteVector echoLoggerFrame(qint32 length, qint32 declared)
{
    return concat({ bytes("ECHOLOGG"), bytes({ 1, 2 }), le32(declared),
        body(static_cast<std::size_t>(length - 14)) });
}

ByteVector echoLoggerText(const std::string &values)
{
    return bytes("#DeviceID=EL-1\r\n" + values + "\r\n##DataEnd\r\n");
}

std::vector<ByteVector> cut(IPacketizer &packetizer, const ByteVector &stream)
{
    packetizer.init(1, 0.0);
    return packetBytes(packetizer.packetize(stream, 0.0, 0.0));
}

TEST(PacketizerSingleBeamTest, KindsAndBounds)
{
    EXPECT_EQ(PacketizerKnudsen().kind(), 1);
    EXPECT_EQ(PacketizerEchoLogger(true).kind(), 12);
    EXPECT_EQ(PacketizerEchoLogger(false).kind(), 12);
    EXPECT_EQ(PacketizerInnomar().kind(), 14);
    EXPECT_EQ(PacketizerHMS().kind(), 20);
    EXPECT_EQ(PacketizerTritech().kind(), 22);
    EXPECT_EQ(PacketizerKnudsen().bufferLimit(), 327712);
    EXPECT_EQ(PacketizerEchoLogger(true).bufferLimit(), 70000);
    EXPECT_EQ(PacketizerEchoLogger(false).bufferLimit(), 10000);
    EXPECT_EQ(PacketizerInnomar().bufferLimit(), 2097152);
    EXPECT_EQ(PacketizerHMS().bufferLimit(), 2097152);
    EXPECT_EQ(PacketizerTritech().bufferLimit(), 65536);
}

TEST(PacketizerSingleBeamTest, TritechLengthTextAndBinaryMustAgree)
{
    struct Case
    {
        const char *digits;
        int binary;
        std::size_t frameBytes;
    };
    // 0x38 + 6 = 62, 0x3A + 6 = 64.
    for (const Case c :
        { Case { "0038", 0x38, 62 }, Case { "003A", 0x3A, 64 }, Case { "003a", 0x3A, 64 } }) {
        PacketizerTritech packetizer;
        const ByteVector frame = tritechFrame(c.digits, c.binary, c.frameBytes);
        EXPECT_EQ(cut(packetizer, concat({ bytes("xy"), frame, bytes({ 0x40 }) })),
            std::vector<ByteVector> { frame })
            << c.digits;
        EXPECT_EQ(packetizer.bufferedBytes(), bytes({ 0x40 })) << c.digits;
    }
}

TEST(PacketizerSingleBeamTest, TritechSkipsDisagreeingAndZeroLengths)
{
    const ByteVector good = tritechFrame("0038", 0x38, 62);
    // The text says 0x38, the binary 0x39: the next "@" is tried.
    PacketizerTritech disagreeing;
    EXPECT_EQ(cut(disagreeing, concat({ tritechFrame("0038", 0x39, 62), good })),
        std::vector<ByteVector> { good });

    PacketizerTritech zero;
    const ByteVector zeros = concat({ bytes("@0000"), bytes({ 0, 0 }), body(40) });
    EXPECT_TRUE(cut(zero, zeros).empty());
    EXPECT_EQ(zero.packetize(good, 0.0, 0.0).size(), 1u);
    // Not hexadecimal.
    PacketizerTritech notHex;
    EXPECT_EQ(cut(notHex, concat({ bytes("@00G8"), bytes({ 0x38, 0 }), body(60), good })),
        std::vector<ByteVector> { good });
}

TEST(PacketizerSingleBeamTest, TritechWaitsUntilTenBytesFollowTheStart)
{
    // L = 5: an 11-byte frame, judged once 11 bytes are in.
    const ByteVector frame = tritechFrame("0005", 5, 11);
    PacketizerTritech packetizer;
    packetizer.init(1, 0.0);
    EXPECT_TRUE(packetizer.packetize(ByteVector(frame.begin(), frame.end() - 1), 0.0, 0.0).empty());
    EXPECT_EQ(packetBytes(packetizer.packetize(bytes({ frame.back() }), 0.0, 0.0)),
        std::vector<ByteVector> { frame });
    // Same with noise in front: the start at s = 3 waits while s + 10 >= buffered.
    PacketizerTritech shifted;
    shifted.init(1, 0.0);
    const ByteVector stream = concat({ bytes("abc"), frame });
    EXPECT_TRUE(
        shifted.packetize(ByteVector(stream.begin(), stream.begin() + 13), 0.0, 0.0).empty());
    EXPECT_EQ(
        packetBytes(shifted.packetize(ByteVector(stream.begin() + 13, stream.end()), 0.0, 0.0)),
        std::vector<ByteVector> { frame });
}

TEST(PacketizerSingleBeamTest, HmsFrameIsPayloadPlusSixteen)
{
    PacketizerHMS packetizer;
    const ByteVector frame = hmsFrame(100, 100);
    ASSERT_EQ(frame.size(), 116u);
    EXPECT_EQ(cut(packetizer, concat({ bytes("zz"), frame, bytes({ 0xDD }) })),
        std::vector<ByteVector> { frame });

    // An empty payload makes a 16-byte frame, cut only once 17 bytes are in.
    PacketizerHMS empty;
    empty.init(1, 0.0);
    const ByteVector shortest = hmsFrame(0, 0);
    ASSERT_EQ(shortest.size(), 16u);
    EXPECT_TRUE(empty.packetize(shortest, 0.0, 0.0).empty());
    EXPECT_EQ(packetBytes(empty.packetize(bytes({ 0x00 }), 0.0, 0.0)),
        std::vector<ByteVector> { shortest });
}

TEST(PacketizerSingleBeamTest, KnudsenCutsTwoFramesAfterNoiseInOneCall)
{
    PacketizerKnudsen packetizer;
    const ByteVector first = knudsenFrame(40);
    const ByteVector second = knudsenFrame(60);
    EXPECT_EQ(cut(packetizer, concat({ bytes("noise\x01\x02"), first, second })),
        (std::vector<ByteVector> { first, second }));
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

TEST(PacketizerSingleBeamTest, KnudsenFrameThatCannotBeOneGivesWayToTheNext)
{
    const ByteVector good = knudsenFrame(40);
    struct Case
    {
        const char *what;
        ByteVector broken;
    };
    const std::vector<Case> cases = {
        // The marker within the first four bytes: its length is lost.
        { "truncated", concat({ bytes({ 0x10, 0x00 }), bytes("HEADERSTART"), body(10) }) },
        { "zero", knudsenFrame(40, 0) },
        { "negative", knudsenFrame(40, -8) },
        { "shorter than its marker", knudsenFrame(40, 14) },
        { "longer than the buffer", knudsenFrame(40, 327713) },
    };
    for (const Case &c : cases) {
        PacketizerKnudsen packetizer;
        EXPECT_EQ(cut(packetizer, concat({ c.broken, good })), std::vector<ByteVector> { good })
            << c.what;
        EXPECT_EQ(packetizer.brokenFrames(), 1) << c.what;
    }
    // The shortest frame ends with its marker.
    PacketizerKnudsen shortest;
    EXPECT_EQ(cut(shortest, knudsenFrame(15)), std::vector<ByteVector> { knudsenFrame(15) });
}

TEST(PacketizerSingleBeamTest, CorruptLengthAboveTheBoundIsGivenUpAtOnce)
{
    struct Case
    {
        const char *what;
        std::function<std::unique_ptr<IPacketizer>()> make;
        ByteVector broken;
        ByteVector good;
    };
    const std::vector<Case> cases = {
        { "Innomar", [] { return std::make_unique<PacketizerInnomar>(); },
            innomarFrame(40, 0x200001), innomarFrame(40, 40) },
        { "Innomar zero", [] { return std::make_unique<PacketizerInnomar>(); }, innomarFrame(40, 0),
            innomarFrame(40, 40) },
        { "HMS", [] { return std::make_unique<PacketizerHMS>(); }, hmsFrame(20, 0x7FFFFFF0),
            hmsFrame(20, 20) },
        { "HMS negative", [] { return std::make_unique<PacketizerHMS>(); }, hmsFrame(20, -20),
            hmsFrame(20, 20) },
        { "EchoLogger", [] { return std::make_unique<PacketizerEchoLogger>(true); },
            echoLoggerFrame(40, 70001), echoLoggerFrame(40, 40) },
        { "EchoLogger short", [] { return std::make_unique<PacketizerEchoLogger>(true); },
            echoLoggerFrame(40, 13), echoLoggerFrame(40, 40) },
    };
    for (const Case &c : cases) {
        const auto packetizer = c.make();
        EXPECT_EQ(
            cut(*packetizer, concat({ c.broken, c.good })), std::vector<ByteVector> { c.good })
            << c.what;
    }
    // At the bound itself a frame can still be whole.
    PacketizerEchoLogger atBound(true);
    const ByteVector largest = echoLoggerFrame(70000, 70000);
    EXPECT_EQ(cut(atBound, largest), std::vector<ByteVector> { largest });
}

TEST(PacketizerSingleBeamTest, EchoLoggerTextNeedsItsEndMarker)
{
    PacketizerEchoLogger packetizer(false);
    const ByteVector text = echoLoggerText("D=12.34m");
    EXPECT_EQ(cut(packetizer, concat({ bytes("junk"), text })), std::vector<ByteVector> { text });

    PacketizerEchoLogger open(false);
    open.init(1, 0.0);
    ByteVector stream = bytes("#DeviceID=EL-1\r\n");
    for (int i = 0; i < 1300; ++i)
        stream = concat({ stream, bytes("D=1.0m\r\n") });
    ASSERT_GT(stream.size(), 10000u);
    EXPECT_TRUE(open.packetize(stream, 0.0, 0.0).empty());
    EXPECT_EQ(open.bufferedBytes(), ByteVector(stream.end() - 10000, stream.end()));
    // A lone end marker without the start in the buffer is no frame either.
    EXPECT_TRUE(open.packetize(bytes("##DataEnd\r\n"), 0.0, 0.0).empty());
}

TEST(PacketizerSingleBeamTest, ModeIsFixedAtConstruction)
{
    PacketizerEchoLogger ascii(false);
    const ByteVector frame = echoLoggerFrame(40, 40);
    EXPECT_TRUE(cut(ascii, concat({ frame, frame })).empty());
    PacketizerEchoLogger binary(true);
    const ByteVector text = echoLoggerText("D=1m");
    EXPECT_TRUE(cut(binary, text).empty());
    EXPECT_TRUE(binary.binaryMode());
    EXPECT_FALSE(ascii.binaryMode());
}

TEST(PacketizerSingleBeamTest, CloneCarriesBufferAndMode)
{
    const ByteVector frame = echoLoggerFrame(40, 40);
    PacketizerEchoLogger original(true);
    original.init(1, 0.0);
    original.packetize(ByteVector(frame.begin(), frame.begin() + 20), 0.0, 0.0);
    const auto copy = original.clone();
    EXPECT_EQ(packetBytes(copy->packetize(ByteVector(frame.begin() + 20, frame.end()), 0.0, 0.0)),
        std::vector<ByteVector> { frame });
    const auto asciiCopy = PacketizerEchoLogger(false).clone();
    EXPECT_FALSE(dynamic_cast<PacketizerEchoLogger &>(*asciiCopy).binaryMode());
}

TEST(PacketizerSingleBeamTest, ByteByByteGivesTheSamePacketsAsOneBlock)
{
    struct Case
    {
        const char *what;
        std::function<std::unique_ptr<IPacketizer>()> make;
        ByteVector stream;
    };
    const std::vector<Case> cases = {
        { "Knudsen", [] { return std::make_unique<PacketizerKnudsen>(); },
            concat({ bytes("ab"), knudsenFrame(40), bytes("HEAD"), knudsenFrame(30, 0),
                knudsenFrame(50), bytes("HEADERS") }) },
        { "Tritech", [] { return std::make_unique<PacketizerTritech>(); },
            concat({ bytes("@@"), tritechFrame("0038", 0x39, 62), tritechFrame("003A", 0x3A, 64),
                tritechFrame("0005", 5, 11), bytes("@") }) },
        { "HMS", [] { return std::make_unique<PacketizerHMS>(); },
            concat({ bytes({ 0xDD, 0xCC }), hmsFrame(100, 100), hmsFrame(3, -1), hmsFrame(0, 0),
                bytes({ 0xDD }) }) },
        { "Innomar", [] { return std::make_unique<PacketizerInnomar>(); },
            concat({ bytes("$SES"), innomarFrame(30, 30), innomarFrame(30, 0x300000),
                innomarFrame(17, 17), bytes("xx") }) },
        { "EchoLogger binary", [] { return std::make_unique<PacketizerEchoLogger>(true); },
            concat(
                { echoLoggerFrame(20, 20), echoLoggerFrame(30, 80000), echoLoggerFrame(90, 90) }) },
        { "EchoLogger ASCII", [] { return std::make_unique<PacketizerEchoLogger>(false); },
            concat({ bytes("x#Dev"), echoLoggerText("D=1"), echoLoggerText("D=2"),
                bytes("#Device") }) },
    };
    for (const Case &c : cases) {
        const auto whole = c.make();
        const std::vector<ByteVector> expected = cut(*whole, c.stream);
        EXPECT_GE(expected.size(), 2u) << c.what;
        const auto single = c.make();
        single->init(1, 0.0);
        std::vector<ByteVector> got;
        for (const uint8_t b : c.stream) {
            for (ByteVector &p : packetBytes(single->packetize(ByteVector { b }, 0.0, 0.0)))
                got.push_back(std::move(p));
        }
        EXPECT_EQ(got, expected) << c.what;
    }
}

} // namespace
