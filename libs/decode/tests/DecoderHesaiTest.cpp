#include "decode/decoders/DecoderHesai.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.6;

std::vector<quint16> azimuths(int first)
{
    std::vector<quint16> out;
    for (int b = 0; b < 8; ++b)
        out.push_back(quint16((first + 40 * b) % 36000));
    return out;
}

std::shared_ptr<RawDataLaser> onlyLaser(const DecodeResult &result)
{
    return result.items.size() == 1 ? std::dynamic_pointer_cast<RawDataLaser>(result.items[0])
                                    : nullptr;
}

} // namespace

// 1080 bytes, 32 lasers: blocks of 130 bytes at 12, 142, ... 922, the tail at 1052.
TEST(DecoderHesaiTest, WrapClosesTheRevolution)
{
    DecoderHesai decoder;
    const auto first
        = decodeLine(decoder, hesaiPacket(1080, 32, 8, azimuths(35000), 250), timeTag, 2);
    EXPECT_EQ(first.messageId, 10760);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.keepFlag, 3);
    EXPECT_TRUE(first.items.empty());

    const auto second
        = decodeLine(decoder, hesaiPacket(1080, 32, 8, azimuths(100), 250), timeTag, 2);
    const auto laser = onlyLaser(second);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->pingNumber(), 1);
    // The whole current revolution, this packet's points too, goes out with the wrap.
    ASSERT_EQ(laser->points().size(), 2U * 8U * 32U);
    const LaserPoint &point = laser->points()[0];
    EXPECT_FLOAT_EQ(point.c, 1.0F); // 250 x 4 mm
    EXPECT_FLOAT_EQ(point.a, 15.0F);
    EXPECT_FLOAT_EQ(point.intensity, 10.0F);
    EXPECT_EQ(point.flags, 0x1000); // mode "7": second return
    EXPECT_FLOAT_EQ(laser->points()[31].a, -16.0F);
    // 600 rpm: laser 0 fires 280 ns after the block, 0.001 degree further on.
    EXPECT_NEAR(point.b, 10.0 - 10.0 * 360.0 * 280e-9, 1e-4);
    // Block 0 fired 346 us before the tail time 22:13:20.5.
    EXPECT_NEAR(laser->getDecodedTime(), 1700000000.5 - 346e-6 + 280e-9, 1e-6);
    EXPECT_FALSE(laser->laserFlag0());
}

TEST(DecoderHesaiTest, SixteenLasersAndDualReturns)
{
    HesaiTail tail;
    tail.returnMode = '9';
    DecoderHesai decoder;
    decodeLine(decoder, hesaiPacket(568, 16, 8, azimuths(35000), 100, tail), timeTag);
    const auto laser = onlyLaser(
        decodeLine(decoder, hesaiPacket(568, 16, 8, azimuths(100), 100, tail), timeTag));
    ASSERT_NE(laser, nullptr);
    EXPECT_FLOAT_EQ(laser->points()[7].a, 0.0F); // the 16-laser table has 0, not 1
    EXPECT_EQ(laser->points()[0].flags, 0x1000); // even block: code 2
    EXPECT_EQ(laser->points()[16].flags, 0x2000); // odd block: code 3
}

TEST(DecoderHesaiTest, RefusedPackets)
{
    QByteArray badStart = hesaiPacket(1080, 32, 8, azimuths(0), 250);
    badStart[1] = 0;
    QByteArray badVersion = hesaiPacket(1080, 32, 8, azimuths(0), 250);
    badVersion[2] = 5;
    const QByteArray cases[] = { badStart, badVersion, hesaiPacket(1080, 24, 8, azimuths(0), 250),
        // Nine blocks of 130 bytes would reach past the tail.
        hesaiPacket(1080, 32, 9, azimuths(0), 250),
        hesaiPacket(1080, 32, 8, azimuths(0), 250).left(1079), QByteArray(512, '\0') };
    for (const QByteArray &bytes : cases) {
        DecoderHesai decoder;
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.decoderKind, 154);
    }
}

TEST(DecoderHesaiTest, GpsPacketGivesTheSynchronisationState)
{
    QByteArray gps(512, '\0');
    gps[0] = char(0xFF);
    gps[1] = char(0xEE);
    // Units digit first: 23-11-14, 22:13:20.
    gps.replace(2, 12, "321141023122");
    gps[506] = 1;
    gps[507] = 1;
    DecoderHesai decoder;
    const auto result = decodeLine(decoder, gps, timeTag, 2);
    EXPECT_EQ(result.messageId, 10761);
    EXPECT_EQ(result.keepFlag, 1);
    ASSERT_EQ(result.items.size(), 1U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    ASSERT_NE(aux, nullptr);
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), 1700000000.0);
    ASSERT_EQ(aux->values().size(), 2U);
    EXPECT_EQ(aux->values()[0].value.toInt(), 1);
    EXPECT_EQ(aux->values()[1].value.toInt(), 1);

    decodeLine(decoder, hesaiPacket(1080, 32, 8, azimuths(35000), 250), timeTag);
    const auto laser
        = onlyLaser(decodeLine(decoder, hesaiPacket(1080, 32, 8, azimuths(100), 250), timeTag));
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->laserFlag0());
}
