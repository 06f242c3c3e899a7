#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerAdvNavSpatial.h"

#include <gtest/gtest.h>

using Tvl::Decode::PacketizerAdvNavSpatial;
using Tvl::IO::ByteVector;
using namespace PacketTestBytes;

namespace {

std::vector<ByteVector> cut(PacketizerAdvNavSpatial &packetizer, const ByteVector &read)
{
    return packetBytes(packetizer.packetize(read, 0.0, 0.0));
}

TEST(PacketizerAdvNavSpatialTest, HeaderLrc)
{
    // ((0 + 0 + 0xFF + 0xFF) ^ 0xFF) + 1 = 0x102 -> 0x02.
    EXPECT_EQ(PacketizerAdvNavSpatial::headerLrc(0x00, 0x00, 0xFF, 0xFF), 0x02);
    // 0x10 + 0xF0 = 0x100 -> (0x100 ^ 0xFF) + 1 = 0x200 -> 0x00.
    EXPECT_EQ(PacketizerAdvNavSpatial::headerLrc(0x10, 0x00, 0xF0, 0x00), 0x00);
    // 20 + 3 + 0x12 + 0x34 = 0x5D -> 0xA2 + 1 = 0xA3.
    EXPECT_EQ(PacketizerAdvNavSpatial::headerLrc(20, 3, 0x12, 0x34), 0xA3);
}

TEST(PacketizerAdvNavSpatialTest, EmptyPacketIsCutOnceASixthByteArrives)
{
    PacketizerAdvNavSpatial packetizer;
    packetizer.init(1, 0.0);
    EXPECT_EQ(packetizer.kind(), 18);
    const ByteVector empty = bytes({ 0x02, 0x00, 0x00, 0xFF, 0xFF });
    EXPECT_TRUE(cut(packetizer, empty).empty());
    EXPECT_EQ(cut(packetizer, bytes({ 0x77 })), std::vector<ByteVector> { empty });
    EXPECT_EQ(packetizer.bufferedBytes(), bytes({ 0x77 }));
}

TEST(PacketizerAdvNavSpatialTest, ZeroLrcHeaderIsRecognised)
{
    PacketizerAdvNavSpatial packetizer;
    packetizer.init(1, 0.0);
    const ByteVector packet = bytes({ 0x00, 0x10, 0x00, 0xF0, 0x00 });
    EXPECT_EQ(
        cut(packetizer, concat({ packet, bytes({ 0x99 }) })), std::vector<ByteVector> { packet });
}

TEST(PacketizerAdvNavSpatialTest, NoiseBeforeAPacketIsDropped)
{
    PacketizerAdvNavSpatial packetizer;
    packetizer.init(1, 0.0);
    // Id 20, 3 data bytes, CRC 0x3412; the noise bytes 01 02 start no header
    // (at 0 the LRC would be 0x44, at 1 0x34).
    const ByteVector packet = bytes({ 0xA3, 20, 3, 0x12, 0x34, 7, 8, 9 });
    const ByteVector head(packet.begin(), packet.end() - 1);
    EXPECT_TRUE(cut(packetizer, concat({ bytes({ 0x01, 0x02 }), head })).empty());
    EXPECT_EQ(cut(packetizer, bytes({ 9 })), std::vector<ByteVector> { packet });
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

TEST(PacketizerAdvNavSpatialTest, BufferWithoutHeaderKeepsNewest512Bytes)
{
    PacketizerAdvNavSpatial packetizer;
    packetizer.init(1, 0.0);
    // 0x01 bytes never form a header: the LRC of four 0x01 bytes is 0xFC.
    EXPECT_TRUE(cut(packetizer, filled(600, 0x01)).empty());
    EXPECT_EQ(packetizer.bufferedBytes().size(), 512u);
}

} // namespace
