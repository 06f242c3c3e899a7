#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerNovatel.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;
using namespace PacketTestBytes;

namespace {

// A binary log: sync, header length 28, message id, type, port, message length
// little-endian at offset 8, rest of the 28-byte header, message and 4-byte CRC.
ByteVector binaryLog(std::size_t messageLength)
{
    ByteVector log = filled(28 + messageLength + 4, 0x05);
    log[0] = 0xAA;
    log[1] = 0x44;
    log[2] = 0x12;
    log[3] = 28;
    log[8] = static_cast<uint8_t>(messageLength & 0xFF);
    log[9] = static_cast<uint8_t>(messageLength >> 8);
    return log;
}

std::vector<ByteVector> cut(PacketizerNovatel &packetizer, const ByteVector &read)
{
    return packetBytes(packetizer.packetize(read, 0.0, 0.0));
}

TEST(PacketizerNovatelTest, TextStreamStaysText)
{
    PacketizerNovatel packetizer;
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 16);
    EXPECT_EQ(packetizer.mode(), PacketizerNovatel::Undecided);
    EXPECT_EQ(cut(packetizer, bytes("#BESTPOSA,1*ab\r\n#INS")),
        std::vector<ByteVector> { bytes("#BESTPOSA,1*ab\r\n") });
    EXPECT_EQ(packetizer.mode(), PacketizerNovatel::Text);
    // Sync bytes later on are only bytes of a line.
    const ByteVector line = concat({ bytes("#INS"), binaryLog(4), bytes("\r\n") });
    EXPECT_EQ(
        cut(packetizer, concat({ binaryLog(4), bytes("\r\n") })), std::vector<ByteVector> { line });
    EXPECT_EQ(packetizer.mode(), PacketizerNovatel::Text);
}

TEST(PacketizerNovatelTest, SyncBeforeTheFirstLineMakesTheStreamBinary)
{
    PacketizerNovatel packetizer;
    packetizer.init(1, 0.0);
    // 0x0104 = 260 message bytes: 292 bytes in all.
    const ByteVector first = binaryLog(260);
    const ByteVector second = binaryLog(12);
    ASSERT_EQ(first.size(), 292u);
    // Noise without a line end in front; its bytes must not be read as the
    // length field.
    const auto packets = cut(packetizer, concat({ bytes("x\r"), first, second, bytes("\r\n") }));
    EXPECT_EQ(packets, (std::vector<ByteVector> { first, second }));
    EXPECT_EQ(packetizer.mode(), PacketizerNovatel::Binary);
    EXPECT_EQ(packetizer.framing().startMarker, bytes({ 0xAA, 0x44, 0x12 }));
    EXPECT_EQ(packetizer.bufferedBytes(), bytes("\r\n"));
}

TEST(PacketizerNovatelTest, CloneKeepsModeAndBytes)
{
    PacketizerNovatel packetizer;
    packetizer.init(1, 0.0);
    const ByteVector log = binaryLog(16);
    EXPECT_EQ(cut(packetizer, concat({ log, bytes({ 0xAA, 0x44 }) })).size(), 1u);
    const auto copy = packetizer.clone();
    auto &clone = dynamic_cast<PacketizerNovatel &>(*copy);
    EXPECT_EQ(clone.mode(), PacketizerNovatel::Binary);
    const ByteVector rest(log.begin() + 2, log.end());
    EXPECT_EQ(cut(clone, rest), std::vector<ByteVector> { log });
}

} // namespace
