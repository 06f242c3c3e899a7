#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerDummy.h"

#include <gtest/gtest.h>

using namespace Tvl::IO;
using namespace PacketTestBytes;

namespace {

TEST(PacketizerDummyTest, EveryChunkIsOnePacket)
{
    PacketizerDummy packetizer;
    EXPECT_EQ(packetizer.kind(), 1);
    packetizer.init(9, 100.0);
    // 0.01 s per byte: a 5-byte chunk began 0.05 s before the read.
    const auto packets = packetizer.packetize(bytes("$A\n$B"), 1000.0, 20.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(text(packets[0]->bytes), "$A\n$B");
    EXPECT_EQ(packets[0]->portId, 9);
    EXPECT_NEAR(packets[0]->upTime, 19.95, 1e-9);
    EXPECT_NEAR(packets[0]->systemTime, 999.95, 1e-9);
    EXPECT_TRUE(packetizer.bufferedBytes().empty());

    const auto empty = packetizer.packetize({}, 1000.0, 20.0);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0]->bytes.empty());
    EXPECT_EQ(empty[0]->upTime, 20.0);
}

TEST(PacketizerDummyTest, CloneKeepsPortAndRate)
{
    PacketizerDummy packetizer;
    packetizer.init(3, 10.0);
    const auto copy = packetizer.clone();
    EXPECT_EQ(copy->kind(), 1);
    const auto packets = copy->packetize(bytes("ab"), 5.0, 1.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]->portId, 3);
    EXPECT_NEAR(packets[0]->upTime, 0.8, 1e-12);
}

} // namespace
