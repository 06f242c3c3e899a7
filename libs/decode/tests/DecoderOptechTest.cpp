#include "decode/decoders/DecoderOptech.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000005.0;
// GPS seconds of 1700000000.25 UTC without leap seconds: less the GPS epoch 315964800.
constexpr double gpsSeconds = 1700000000.25 - 315964800.0;

const std::vector<OptechPoint> points = {
    { 10.5F, -2.0F, 12.5F, 0.0042F, gpsSeconds, 1 },
    { 11.0F, -2.5F, 13.0F, 0.01F, gpsSeconds + 0.001, 2 },
};

} // namespace

TEST(DecoderOptechTest, PointsBecomeOneLaserItem)
{
    DecoderOptech decoder;
    const auto result = decodeLine(decoder, optechPacket(points), timeTag, 8);
    EXPECT_EQ(result.messageId, 10535);
    EXPECT_EQ(result.decoderKind, 131);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->getSource().first, 8);
    EXPECT_EQ(laser->pingNumber(), 1);
    EXPECT_NEAR(laser->getDecodedTime(), 1700000000.25, 1e-6);
    ASSERT_EQ(laser->points().size(), 2U);
    const LaserPoint &first = laser->points()[0];
    EXPECT_EQ(first.beamNumber, 1);
    EXPECT_FLOAT_EQ(first.b, 10.5F);
    EXPECT_FLOAT_EQ(first.a, -2.0F);
    EXPECT_FLOAT_EQ(first.c, -12.5F);
    EXPECT_NEAR(first.intensity, 42.0, 1e-3);
    EXPECT_FLOAT_EQ(first.quality, 1.0F);
    EXPECT_NEAR(laser->points()[1].delay, 0.001, 1e-6);
    EXPECT_EQ(laser->points()[1].beamNumber, 2);

    const auto second = decodeLine(decoder, optechPacket(points), timeTag);
    ASSERT_EQ(second.items.size(), 1U);
    EXPECT_EQ(std::dynamic_pointer_cast<RawDataLaser>(second.items[0])->pingNumber(), 2);
}

TEST(DecoderOptechTest, ShortOrForeignPacketsGiveNoItem)
{
    QByteArray threeIn100 = optechPacket({ points[0], points[1], points[0] }).left(100);
    const QByteArray cases[]
        = { threeIn100, optechPacket(points, 2), optechPacket({}), optechPacket(points).left(8) };
    for (const QByteArray &bytes : cases) {
        DecoderOptech decoder;
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.messageId, 10535);
        EXPECT_EQ(result.status, 1);
    }
}
