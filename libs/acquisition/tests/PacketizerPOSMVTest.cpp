#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerPOSMV.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;
using namespace PacketTestBytes;

namespace {

std::vector<ByteVector> feed(PacketizerBase &packetizer, const std::vector<ByteVector> &reads)
{
    std::vector<ByteVector> packets;
    for (const ByteVector &read : reads) {
        for (const ByteVector &packet : packetBytes(packetizer.packetize(read, 0.0, 0.0))) {
            packets.push_back(packet);
        }
    }
    return packets;
}

const ByteVector grp = bytes("$GRP");

TEST(PacketizerPOSMVTest, GroupIsByteCountPlusEightLittleEndian)
{
    PacketizerPOSMV packetizer;
    packetizer.init(3, 0.0);
    // Group 1, byte count 0x0102 = 258: 258 + 8 = 266 bytes.
    const ByteVector group = concat({ grp, bytes({ 0x01, 0x00, 0x02, 0x01 }), filled(258, 0x11) });
    const auto packets
        = packetizer.packetize(concat({ bytes("xx"), group, bytes("$G") }), 5.0, 6.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]->bytes, group);
    EXPECT_EQ(packets[0]->portId, 3);
    EXPECT_EQ(packetizer.bufferedBytes(), bytes("$G"));
    EXPECT_EQ(packetizer.kind(), 5);
}

TEST(PacketizerPOSMVTest, EmptyGroupIsEightBytesOnceMoreArrives)
{
    PacketizerPOSMV packetizer;
    packetizer.init(1, 0.0);
    const ByteVector empty = concat({ grp, bytes({ 0x07, 0x00, 0x00, 0x00 }) });
    // The length field is read only once a byte follows it.
    EXPECT_TRUE(packetizer.packetize(empty, 0.0, 0.0).empty());
    EXPECT_EQ(feed(packetizer, { bytes("$") }), std::vector<ByteVector> { empty });
    EXPECT_EQ(packetizer.bufferedBytes(), bytes("$"));
}

TEST(PacketizerPOSMVTest, IncompleteGroupKeepsNewest25600Bytes)
{
    PacketizerPOSMV packetizer;
    packetizer.init(1, 0.0);
    // Byte count 0xFFFF: the group never completes within the bound.
    const ByteVector head = concat({ grp, bytes({ 0x01, 0x00, 0xFF, 0xFF }) });
    ByteVector stream = concat({ head, filled(25700 - head.size(), 0x22) });
    stream.back() = 0x33;
    EXPECT_TRUE(packetizer.packetize(stream, 0.0, 0.0).empty());
    ASSERT_EQ(packetizer.bufferedBytes().size(), 25600u);
    EXPECT_EQ(packetizer.bufferedBytes().front(), 0x22);
    EXPECT_EQ(packetizer.bufferedBytes().back(), 0x33);
}

} // namespace
