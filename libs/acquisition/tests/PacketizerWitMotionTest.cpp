#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerWitMotion.h"

#include <gtest/gtest.h>

using Tvl::Decode::PacketizerWitMotion;
using Tvl::IO::ByteVector;
using namespace PacketTestBytes;

namespace {

// Type 0x51, data 1..8; the sum 0x55 + 0x51 + 36 = 202 = 0xCA.
const ByteVector valid = bytes({ 0x55, 0x51, 1, 2, 3, 4, 5, 6, 7, 8, 0xCA });

TEST(PacketizerWitMotionTest, CutsElevenBytePacketsAndSkipsBadOnes)
{
    PacketizerWitMotion packetizer;
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 1);
    EXPECT_EQ(packetizer.framing().maxLength, 4096);
    // Type 0x5A is no packet type, even with a matching sum (0x55 + 0x5A = 0xAF).
    const ByteVector badType = bytes({ 0x55, 0x5A, 0, 0, 0, 0, 0, 0, 0, 0, 0xAF });
    // Right type, wrong sum.
    const ByteVector badSum = bytes({ 0x55, 0x52, 1, 2, 3, 4, 5, 6, 7, 8, 0x00 });
    const auto packets = packetBytes(packetizer.packetize(
        concat({ bytes({ 0x01 }), badType, badSum, valid, bytes({ 0x55, 0x53 }) }), 0.0, 0.0));
    EXPECT_EQ(packets, std::vector<ByteVector> { valid });
    EXPECT_EQ(packetizer.bufferedBytes(), bytes({ 0x55, 0x53 }));
}

TEST(PacketizerWitMotionTest, WaitsForElevenBytes)
{
    PacketizerWitMotion packetizer;
    packetizer.init(1, 0.0);
    const ByteVector head(valid.begin(), valid.begin() + 10);
    EXPECT_TRUE(packetizer.packetize(head, 0.0, 0.0).empty());
    EXPECT_EQ(packetBytes(packetizer.packetize(bytes({ 0xCA }), 0.0, 0.0)),
        std::vector<ByteVector> { valid });
}

TEST(PacketizerWitMotionTest, PacketStartsAtASyncByteInsideABadOne)
{
    PacketizerWitMotion packetizer;
    packetizer.init(1, 0.0);
    // A bad packet whose third byte starts the valid one.
    const ByteVector stream = concat({ bytes({ 0x55, 0x00 }), valid });
    EXPECT_EQ(
        packetBytes(packetizer.packetize(stream, 0.0, 0.0)), std::vector<ByteVector> { valid });
}

} // namespace
