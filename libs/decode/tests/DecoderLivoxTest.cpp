#include "decode/decoders/DecoderLivox.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1000.9;

} // namespace

// (1362 - 18) / 14 = 96 points a packet: 32 packets hold 3072, the first count past 3000.
TEST(DecoderLivoxTest, PointsGatherUntilEnoughAreHeld)
{
    DecoderLivox decoder;
    for (int i = 0; i < 31; ++i) {
        const auto result = decodeLine(decoder, livoxPacket(2, 4, 200000000ULL), timeTag, 6);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.messageId, 10640);
        EXPECT_EQ(result.keepFlag, 3);
        EXPECT_EQ(result.status, 1);
    }
    const auto result = decodeLine(decoder, livoxPacket(2, 4, 200000000ULL), timeTag, 6);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.keepFlag, 0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->points().size(), 32U * 96U);
    EXPECT_EQ(laser->polar(), 2);
    // 0.2 s after the pulse, with the whole seconds of 1000.9: 1000.2, moved on to 1001.2.
    EXPECT_DOUBLE_EQ(laser->getDecodedTime(), 1001.2);
    const LaserPoint &point = laser->points()[0];
    EXPECT_FLOAT_EQ(point.a, 1.0F);
    EXPECT_FLOAT_EQ(point.b, -2.0F);
    EXPECT_FLOAT_EQ(point.c, -3.0F);
    EXPECT_EQ(point.flags, 0x800 | 0x100);
    EXPECT_NEAR(point.quality, std::sqrt(2.0), 1e-6); // tag 0x05
    EXPECT_EQ(laser->pingNumber(), 1);
}

TEST(DecoderLivoxTest, TripleReturnsCarryTheirOwnValues)
{
    DecoderLivox decoder;
    // (1362 - 18) / 42 = 32 points of 3 returns; 32 packets give 3072 returns.
    DecodeResult result;
    for (int i = 0; i < 32; ++i)
        result = decodeLine(
            decoder, livoxPacket(7, 1, 5000000000ULL, 1362, 1000, 0, 0, 0x10), timeTag);
    ASSERT_EQ(result.items.size(), 1U);
    const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->points().size(), 3072U);
    EXPECT_DOUBLE_EQ(laser->getDecodedTime(), 5.0);
    EXPECT_EQ(laser->points()[0].flags, 0x1000);
    EXPECT_EQ(laser->points()[1].flags, 0x2000); // tag 0x11
    EXPECT_FLOAT_EQ(laser->points()[2].intensity, 52.0F);
    EXPECT_FLOAT_EQ(laser->points()[0].quality, 0.0F); // tag 0x10
}

TEST(DecoderLivoxTest, ZeroPointsAreSkippedAndBadPacketsIgnored)
{
    DecoderLivox decoder;
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(
            decodeLine(decoder, livoxPacket(2, 1, 0, 1362, 0, 0, 0), timeTag).items.empty());
    const struct
    {
        QByteArray bytes;
        qint32 messageId;
    } cases[] = { { livoxPacket(6, 1, 0), 0 }, { livoxPacket(2, 1, 0, 1361), 0 },
        { livoxPacket(3, 1, 0), 10640 } };
    for (const auto &c : cases) {
        const auto result = decodeLine(decoder, c.bytes, timeTag);
        EXPECT_EQ(result.messageId, c.messageId);
        EXPECT_EQ(result.keepFlag, 3);
        EXPECT_TRUE(result.items.empty());
    }
}
