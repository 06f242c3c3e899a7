#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerBase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tvl::IO;
using namespace PacketTestBytes;

namespace {

// The base's framing as a driver would set it up.
class FramedPacketizer : public PacketizerBase
{
public:
    explicit FramedPacketizer(const PacketFraming &framing)
        : PacketizerBase(framing)
    { }

    qint32 kind() const override { return 99; }
    std::unique_ptr<IPacketizer> clone() const override
    {
        return std::make_unique<FramedPacketizer>(*this);
    }
    qint32 overflowDropCount(const ByteVector &buffer) const override
    {
        return dropRule ? dropRule(buffer) : PacketizerBase::overflowDropCount(buffer);
    }
    qint32 findPacket(qint32 &position) override
    {
        return search ? search(position) : PacketizerBase::findPacket(position);
    }

    std::function<qint32(const ByteVector &)> dropRule;
    std::function<qint32(qint32 &)> search;
};

PacketFraming framing(const ByteVector &start, const ByteVector &end, qint32 kind, qint32 offset,
    bool total = true, qint32 adjust = 0, qint32 maximum = -1)
{
    PacketFraming f;
    f.startMarker = start;
    f.endMarker = end;
    f.lengthKind = kind;
    f.lengthOffset = offset;
    f.lengthIsTotal = total;
    f.adjust = adjust;
    f.maxLength = maximum;
    return f;
}

// One framing fed a sequence of reads: the packets of all reads together and
// what stays buffered.
struct sCutCase
{
    const char *name;
    PacketFraming framing;
    std::vector<ByteVector> reads;
    std::vector<ByteVector> packets;
    ByteVector remaining;
};

void PrintTo(const sCutCase &c, std::ostream *os)
{
    *os << c.name;
}

class PacketizerBaseCutTest : public testing::TestWithParam<sCutCase>
{ };

TEST_P(PacketizerBaseCutTest, CutsAndKeepsTheRest)
{
    const sCutCase &c = GetParam();
    FramedPacketizer packetizer(c.framing);
    packetizer.init(3, 0.0);
    std::vector<ByteVector> packets;
    for (const ByteVector &read : c.reads) {
        for (const ByteVector &p : packetBytes(packetizer.packetize(read, 0.0, 0.0))) {
            packets.push_back(p);
        }
    }
    EXPECT_EQ(packets, c.packets);
    EXPECT_EQ(packetizer.bufferedBytes(), c.remaining);
}

// A 20-byte frame whose bytes 4 to 7 hold its length, 20 in either byte order.
ByteVector frame20(bool bigEndian)
{
    ByteVector f = bytes({ 0xA5, 0x5A, 0x01, 0x02 });
    const ByteVector length = bigEndian ? bytes({ 0, 0, 0, 20 }) : bytes({ 20, 0, 0, 0 });
    f.insert(f.end(), length.begin(), length.end());
    for (int i = 8; i < 20; ++i) {
        f.push_back(static_cast<uint8_t>(0x30 + i));
    }
    return f;
}

ByteVector sub(const ByteVector &v, std::size_t from, std::size_t count)
{
    return ByteVector(v.begin() + from, v.begin() + from + count);
}

const ByteVector sync = bytes({ 0xA5, 0x5A });
const ByteVector tail28 = filled(28, 0x11);

INSTANTIATE_TEST_SUITE_P(Framings, PacketizerBaseCutTest,
    testing::Values(
        // Whole-packet length read little-endian; with the flag false it counts
        // only what follows the field: 20 + 4 + 4.
        sCutCase { "Int32Total", framing(sync, {}, 1, 4), { concat({ frame20(false), tail28 }) },
            { frame20(false) }, tail28 },
        sCutCase { "Int32NotTotal", framing(sync, {}, 1, 4, false),
            { concat({ frame20(false), tail28 }) },
            { sub(concat({ frame20(false), tail28 }), 0, 28) }, sub(tail28, 0, 20) },
        sCutCase { "Int32Alias", framing(sync, {}, 2, 4), { concat({ frame20(false), tail28 }) },
            { frame20(false) }, tail28 },
        sCutCase { "Int32BigEndian", framing(sync, {}, 6, 4), { concat({ frame20(true), tail28 }) },
            { frame20(true) }, tail28 },
        // The 20 big-endian bytes read little-endian are 335544320: wait.
        sCutCase { "BigEndianReadAsLittle", framing(sync, {}, 1, 4),
            { concat({ frame20(true), tail28 }) }, {}, concat({ frame20(true), tail28 }) },
        // SBG-like: 16-bit length at 4 counting the payload, adjust 3; a
        // payload of 0 gives a 9-byte frame. Bytes before the marker go with it.
        sCutCase { "UInt16NotTotalAdjusted", framing(bytes({ 0xFF, 0x5A }), {}, 3, 4, false, 3),
            { bytes({ 0x01, 0x02, 0xFF, 0x5A, 0x07, 0x00, 0x00, 0x00, 0xC1, 0xC2, 0x03, 0xEE }) },
            { bytes({ 0xFF, 0x5A, 0x07, 0x00, 0x00, 0x00, 0xC1, 0xC2, 0x03 }) }, bytes({ 0xEE }) },
        // POS MV-like group: 16-bit count at 6, packet = count + 8.
        sCutCase { "UInt16GroupCount", framing(bytes("$GRP"), {}, 3, 6, false),
            { concat({ bytes("$GRP"), bytes({ 0x01, 0x00, 0x02, 0x00, 0xAB, 0xCD, 0x99 }) }) },
            { concat({ bytes("$GRP"), bytes({ 0x01, 0x00, 0x02, 0x00, 0xAB, 0xCD }) }) },
            bytes({ 0x99 }) },
        sCutCase { "UInt8", framing(bytes({ 0x7E }), {}, 5, 1),
            { bytes({ 0x7E, 0x04, 0x01, 0x02, 0x7E, 0x03, 0x05, 0x7E }) },
            { bytes({ 0x7E, 0x04, 0x01, 0x02 }), bytes({ 0x7E, 0x03, 0x05 }) }, bytes({ 0x7E }) },
        // The 8-byte frame is all that is buffered: cut only once one more
        // byte has arrived.
        sCutCase { "LengthFieldNeedsOneByteMore", framing({}, {}, 1, 4),
            { bytes({ 1, 2, 3, 4, 8, 0, 0, 0 }) }, {}, bytes({ 1, 2, 3, 4, 8, 0, 0, 0 }) },
        sCutCase { "LengthFieldThenOneByte", framing({}, {}, 1, 4),
            { bytes({ 1, 2, 3, 4, 8, 0, 0, 0 }), bytes({ 9 }) },
            { bytes({ 1, 2, 3, 4, 8, 0, 0, 0 }) }, bytes({ 9 }) },
        // Fixed length 12, no markers: 30 bytes give two packets and keep 6.
        sCutCase { "FixedLength", framing({}, {}, 4, 12), { filled(30, 0x42) },
            { filled(12, 0x42), filled(12, 0x42) }, filled(6, 0x42) },
        sCutCase { "FixedLengthWithStartMarker", framing(bytes({ 0xE7 }), {}, 4, 3),
            { bytes({ 0x00, 0xE7, 0x01, 0x02, 0x33, 0xE7, 0x05 }) },
            { bytes({ 0xE7, 0x01, 0x02 }) }, bytes({ 0x33, 0xE7, 0x05 }) },
        // Markers only, start marker without end marker: a packet ends where
        // the next one begins.
        sCutCase { "StartMarkerOnlyWaitsForTheNext", framing(bytes({ 0xAA }), {}, 0, 0),
            { bytes({ 0xAA, 0x01, 0x02 }) }, {}, bytes({ 0xAA, 0x01, 0x02 }) },
        sCutCase { "StartMarkerOnlyCutAtTheNext", framing(bytes({ 0xAA }), {}, 0, 0),
            { bytes({ 0xAA, 0x01, 0x02 }), bytes({ 0xAA, 0x03 }) }, { bytes({ 0xAA, 0x01, 0x02 }) },
            bytes({ 0xAA, 0x03 }) },
        sCutCase { "NoMarkersNoLengthNeverCuts", framing({}, {}, 0, 0), { bytes("abc") }, {},
            bytes("abc") },
        sCutCase { "StartAndEndMarkers", framing(bytes("<"), bytes(">"), 0, 0),
            { bytes("x<a>y<bc><d") }, { bytes("<a>"), bytes("<bc>") }, bytes("<d") },
        // A frame over three reads.
        sCutCase { "SplitOverThreeReads", framing(bytes("<"), bytes("#>"), 0, 0),
            { bytes("--<ab"), bytes("c#"), bytes(">!") }, { bytes("<abc#>") }, bytes("!") },
        // Length field and end marker: the end marker must end the frame.
        sCutCase { "EndMarkerWhereTheLengthSays", framing(sync, bytes({ 0x0D }), 5, 2),
            { bytes({ 0xA5, 0x5A, 0x04, 0x0D, 0xA5, 0x5A, 0x05, 0x01, 0x0D, 0x00 }) },
            { bytes({ 0xA5, 0x5A, 0x04, 0x0D }), bytes({ 0xA5, 0x5A, 0x05, 0x01, 0x0D }) },
            bytes({ 0x00 }) },
        // A broken frame discards everything buffered, good bytes behind it too.
        sCutCase { "EndMarkerMisplacedDiscardsTheBuffer", framing(sync, bytes({ 0x0D }), 5, 2),
            { bytes({ 0xA5, 0x5A, 0x04, 0x0E, 0xA5, 0x5A, 0x04, 0x0D, 0x00 }) }, {}, {} },
        sCutCase { "NegativeLengthDiscardsTheBuffer", framing(sync, {}, 1, 2),
            { bytes({ 0xA5, 0x5A, 0xF0, 0xFF, 0xFF, 0xFF, 0x01 }) }, {}, {} },
        sCutCase { "NegativeBigEndianLengthDiscards", framing(sync, {}, 6, 2),
            { bytes({ 0xA5, 0x5A, 0x80, 0x00, 0x00, 0x10, 0x01 }) }, {}, {} },
        sCutCase { "ZeroLengthWaits", framing(sync, {}, 5, 2),
            { bytes({ 0xA5, 0x5A, 0x00, 0x01 }) }, {}, bytes({ 0xA5, 0x5A, 0x00, 0x01 }) },
        // Cutting resumes with the next read after a discard.
        sCutCase { "ResumesAfterDiscard", framing(sync, {}, 1, 2),
            { bytes({ 0xA5, 0x5A, 0xF0, 0xFF, 0xFF, 0xFF, 0x01 }),
                bytes({ 0xA5, 0x5A, 0x07, 0x00, 0x00, 0x00, 0x09, 0x00 }) },
            { bytes({ 0xA5, 0x5A, 0x07, 0x00, 0x00, 0x00, 0x09 }) }, bytes({ 0x00 }) },
        // A negative adjust must not let the field be read past the buffer.
        sCutCase { "NegativeAdjustKeepsTheFieldInside", framing({}, {}, 1, 4, true, -4),
            { bytes({ 1, 2, 3, 4, 9 }) }, {}, bytes({ 1, 2, 3, 4, 9 }) },
        sCutCase { "UnknownKindIsAZeroWidthZeroField", framing({}, {}, 9, 0, true, 3),
            { bytes("abcdefg") }, { bytes("abc"), bytes("def") }, bytes("g") }),
    [](const testing::TestParamInfo<sCutCase> &info) { return std::string(info.param.name); });

TEST(PacketizerBaseTest, OverLongFrameIsTrimmedAndTheStreamRecovers)
{
    // A frame announcing 200 bytes cannot fit below the bound of 32.
    FramedPacketizer packetizer(framing(sync, {}, 5, 2, true, 0, 32));
    packetizer.init(1, 0.0);
    const ByteVector junk = filled(40, 0x11);
    EXPECT_TRUE(packetizer.packetize(concat({ bytes({ 0xA5, 0x5A, 200 }), junk }), 0, 0).empty());
    EXPECT_EQ(packetizer.bufferedBytes(), filled(32, 0x11));

    const ByteVector good = bytes({ 0xA5, 0x5A, 0x05, 0x01, 0x02 });
    EXPECT_EQ(packetBytes(packetizer.packetize(good, 0, 0)), std::vector<ByteVector> { good });
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

TEST(PacketizerBaseTest, MaximumKeepsTheNewestBytes)
{
    FramedPacketizer packetizer(framing(sync, {}, 1, 4, true, 0, 1000));
    packetizer.init(1, 0.0);
    ByteVector noise;
    for (int i = 0; i < 1500; ++i) {
        noise.push_back(static_cast<uint8_t>(i % 200));
    }
    EXPECT_TRUE(packetizer.packetize(noise, 0, 0).empty());
    EXPECT_EQ(packetizer.bufferedBytes(), ByteVector(noise.begin() + 500, noise.end()));
}

TEST(PacketizerBaseTest, WithoutMaximumTheDefaultBoundHolds)
{
    FramedPacketizer packetizer(framing(bytes("$"), bytes("\n"), 0, 0));
    packetizer.init(1, 0.0);
    const std::size_t limit = PacketizerBase::DefaultBufferLimit;
    ByteVector noise = filled(limit + 100, 0x20);
    noise.back() = 0x21;
    EXPECT_TRUE(packetizer.packetize(noise, 0, 0).empty());
    ASSERT_EQ(packetizer.bufferedBytes().size(), limit);
    EXPECT_EQ(packetizer.bufferedBytes().back(), 0x21);
    EXPECT_EQ(packetizer.bufferLimit(), PacketizerBase::DefaultBufferLimit);
}

TEST(PacketizerBaseTest, OverflowRuleOfASubclass)
{
    FramedPacketizer packetizer(framing(sync, {}, 1, 4, true, 0, 10));
    packetizer.init(1, 0.0);
    packetizer.dropRule = [](const ByteVector &) { return 3; };
    packetizer.packetize(bytes("abcdefghijkl"), 0, 0);
    EXPECT_EQ(text(packetizer.bufferedBytes()), "defghijkl");
    // More than is buffered drops everything.
    packetizer.dropRule = [](const ByteVector &) { return 1000; };
    packetizer.packetize(bytes("mn"), 0, 0);
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

TEST(PacketizerBaseTest, SearchOfASubclassMayMoveThePosition)
{
    // Every "@" starts a 2-byte packet; the base proposes 0.
    FramedPacketizer packetizer(framing({}, {}, 0, 0));
    packetizer.init(1, 0.0);
    packetizer.search = [&packetizer](qint32 &position) -> qint32 {
        const ByteVector &b = packetizer.bufferedBytes();
        for (std::size_t i = static_cast<std::size_t>(position); i + 1 < b.size(); ++i) {
            if (b[i] == '@') {
                position = static_cast<qint32>(i);
                return 2;
            }
        }
        return 0;
    };
    EXPECT_EQ(packetBytes(packetizer.packetize(bytes("xx@ay@b@"), 0, 0)),
        (std::vector<ByteVector> { bytes("@a"), bytes("@b") }));
    EXPECT_EQ(text(packetizer.bufferedBytes()), "@");
}

TEST(PacketizerBaseTest, SearchAnsweringBeyondTheBufferWaits)
{
    FramedPacketizer packetizer(framing({}, {}, 0, 0));
    packetizer.init(1, 0.0);
    packetizer.search = [](qint32 &) -> qint32 { return 50; };
    EXPECT_TRUE(packetizer.packetize(bytes("abc"), 0, 0).empty());
    EXPECT_EQ(text(packetizer.bufferedBytes()), "abc");
}

TEST(PacketizerBaseTest, PacketTimesFollowTheirBytePosition)
{
    // 1000 bytes per second: each byte 1 ms. A 9-byte read at up time 50 and
    // system time 1000: its first byte came at 49.991 and 999.991; the first
    // packet starts after two noise bytes but carries the first byte's time,
    // the second is 5 bytes (noise and first packet) later.
    FramedPacketizer packetizer(framing(bytes("$"), bytes("\n"), 0, 0));
    packetizer.init(12, 1000.0);
    const auto packets = packetizer.packetize(bytes("xx$A\n$BC\n"), 1000.0, 50.0);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0]->portId, 12);
    EXPECT_NEAR(packets[0]->upTime, 49.991, 1e-9);
    EXPECT_NEAR(packets[0]->systemTime, 999.991, 1e-9);
    EXPECT_NEAR(packets[1]->upTime, 49.996, 1e-9);
    EXPECT_NEAR(packets[1]->systemTime, 999.996, 1e-9);
}

TEST(PacketizerBaseTest, BytesOfEarlierReadsDoNotMoveTheFirstStampBack)
{
    FramedPacketizer packetizer(framing(bytes("$"), bytes("\n"), 0, 0));
    packetizer.init(1, 1000.0);
    EXPECT_TRUE(packetizer.packetize(bytes("$GPZDA,12"), 100.0, 10.0).empty());
    const auto packets = packetizer.packetize(bytes("3*00\r\n"), 200.0, 20.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(text(packets[0]->bytes), "$GPZDA,123*00\r\n");
    EXPECT_NEAR(packets[0]->upTime, 20.0 - 0.006, 1e-9);
    EXPECT_NEAR(packets[0]->systemTime, 200.0 - 0.006, 1e-9);
}

TEST(PacketizerBaseTest, SerialLineRateMovesTheStampBack)
{
    // 9600 baud, 8 data bits, one start and one stop bit: 960 bytes per
    // second, so a 96-byte read is 0.1 s long.
    FramedPacketizer packetizer(framing({}, {}, 4, 96));
    packetizer.init(1, 960.0);
    const auto packets = packetizer.packetize(filled(96, 0x41), 500.0, 5.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_NEAR(packets[0]->upTime, 4.9, 1e-9);
    EXPECT_NEAR(packets[0]->systemTime, 499.9, 1e-9);
}

TEST(PacketizerBaseTest, ZeroRateStampsTheReadTime)
{
    FramedPacketizer packetizer(framing({}, {}, 4, 2));
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.secondsPerByte(), 0.0);
    const auto packets = packetizer.packetize(bytes("abcd"), 7.0, 3.0);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1]->upTime, 3.0);
    EXPECT_EQ(packets[1]->systemTime, 7.0);
}

TEST(PacketizerBaseTest, InitEmptiesAndCloneCarriesTheState)
{
    FramedPacketizer packetizer(framing(bytes("<"), bytes(">"), 0, 0, true, 0, 64));
    packetizer.init(5, 2000.0);
    packetizer.packetize(bytes("<ab"), 0, 0);

    const std::unique_ptr<IPacketizer> copy = packetizer.clone();
    auto *framed = dynamic_cast<FramedPacketizer *>(copy.get());
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->portId(), 5);
    EXPECT_DOUBLE_EQ(framed->secondsPerByte(), 1.0 / 2000.0);
    EXPECT_EQ(framed->framing().maxLength, 64);
    EXPECT_EQ(text(framed->bufferedBytes()), "<ab");
    // The clone shares nothing with its original.
    const auto packets = copy->packetize(bytes("c>"), 0, 0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(text(packets[0]->bytes), "<abc>");
    EXPECT_EQ(text(packetizer.bufferedBytes()), "<ab");

    packetizer.init(6, 0.0);
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
    EXPECT_EQ(packetizer.portId(), 6);
}

} // namespace
