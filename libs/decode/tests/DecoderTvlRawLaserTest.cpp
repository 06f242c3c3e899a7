/*
 * Sends a laser item through its byte form and back and checks that content such as the points and
 * the ping number survives, while the source device and the time tag come from the decode call.
 * Two more cases fix the difference between a packet too short for an item and an empty one.
 */
#include "decode/decoders/DecoderTvlRawLaser.h"

#include "NmeaTestUtil.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Tvl::Decode::Testing::decodeLine;

TEST(DecoderTvlRawLaserTest, ByteFormBecomesTheItem)
{
    // Source 1 differs from the 12 given to decodeLine, so the source check below can tell the two
    // apart.
    RawDataLaser sent(1, 2);
    sent.setPingNumber(77);
    sent.setDecodedTime(1700000000.5);
    sent.points().resize(3);
    sent.points()[2].c = 9.25F;
    sent.points()[2].beamNumber = 3;
    QByteArray bytes;
    ASSERT_TRUE(sent.toByteArray(bytes));

    DecoderTvlRawLaser decoder;
    const auto result = decodeLine(decoder, bytes, 1700000001.0, 12);
    EXPECT_EQ(result.messageId, 10540);
    EXPECT_EQ(result.decoderKind, 132);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->getSource().first, 12);
    EXPECT_DOUBLE_EQ(laser->getTimeTag(), 1700000001.0);
    EXPECT_EQ(laser->pingNumber(), 77);
    ASSERT_EQ(laser->points().size(), 3U);
    EXPECT_FLOAT_EQ(laser->points()[2].c, 9.25F);
}

TEST(DecoderTvlRawLaserTest, ShortPacketGivesAnEmptyItem)
{
    DecoderTvlRawLaser decoder;
    // Forty bytes still count as decoded: status 0 and one item with source and time tag but no
    // points. The empty packet below gets status 1 instead.
    const auto result = decodeLine(decoder, QByteArray(40, '\x01'), 1700000001.0, 12);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->points().empty());
    EXPECT_EQ(laser->getSource().first, 12);
    EXPECT_DOUBLE_EQ(laser->getTimeTag(), 1700000001.0);
}

TEST(DecoderTvlRawLaserTest, EmptyPacketGivesNothing)
{
    DecoderTvlRawLaser decoder;
    const auto result = decodeLine(decoder, QByteArray(), 1700000001.0);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.items.empty());
}
