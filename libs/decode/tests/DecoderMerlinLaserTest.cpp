#include "decode/decoders/DecoderMerlinLaser.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000001.0;
// 2023-11-14 22:13:20.25
constexpr double headerTime = 1700000000.25;

} // namespace

// Rate 1000 (10 rev/s) and step 250 (0.25 degree): 1440 points a revolution, 14400 a second.
TEST(DecoderMerlinLaserTest, StatusOfAPacket)
{
    const QByteArray packet = merlinPacket({ { 100, 5, 100 } });
    DecoderMerlinLaser::Status status;
    ASSERT_TRUE(DecoderMerlinLaser::packetStatus(packet.constData(), packet.size(), status));
    EXPECT_EQ(status.scanRate, 10);
    EXPECT_EQ(status.clockStatus, 2);
    EXPECT_EQ(status.pointsPerSecond, 14400);
    EXPECT_EQ(DecoderMerlinLaser::clockStatusText(2), "PPS, Source is Good");
    EXPECT_EQ(DecoderMerlinLaser::clockStatusText(0), "CLOCK ERROR");
    EXPECT_EQ(DecoderMerlinLaser::clockStatusText(7), "???");
    EXPECT_FALSE(DecoderMerlinLaser::packetStatus(packet.constData(), 29, status));
}

TEST(DecoderMerlinLaserTest, AngleJumpBackEndsTheRevolution)
{
    DecoderMerlinLaser decoder;
    const auto open = decodeLine(decoder,
        merlinPacket({ { 1234, 7, 35980 }, { 0xFFFF, 0, 35985 }, { 1500, 8, 35990 } }), timeTag, 9);
    EXPECT_TRUE(open.items.empty());
    EXPECT_EQ(open.messageId, 10610);
    EXPECT_EQ(open.keepFlag, 3);
    EXPECT_EQ(open.status, 1);

    const auto result = decodeLine(decoder, merlinPacket({ { 900, 1, 10 } }), timeTag + 1.0, 9);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1U);
    const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->laserFlag0());
    EXPECT_DOUBLE_EQ(laser->getTimeTag(), timeTag);
    EXPECT_NEAR(laser->getDecodedTime(), headerTime, 1e-6);
    EXPECT_EQ(laser->pingNumber(), 1);
    ASSERT_EQ(laser->points().size(), 3U); // the point after the jump goes with it
    EXPECT_FLOAT_EQ(laser->points()[0].c, 12.34F);
    EXPECT_NEAR(laser->points()[0].b, 179.8, 1e-4); // 359.80 + 180 brought into -180..180
    // The point without echo does not take a time step.
    // Point times are seconds since 1970 in doubles: about 0.2 us apart at best.
    EXPECT_NEAR(laser->points()[1].delay, 1.0 / 14400.0, 1e-6);
    EXPECT_FLOAT_EQ(laser->points()[1].intensity, 8.0F);
    EXPECT_EQ(laser->points()[2].beamNumber, 3);
}

TEST(DecoderMerlinLaserTest, SmallDropIsNoWrap)
{
    DecoderMerlinLaser decoder;
    const auto result
        = decodeLine(decoder, merlinPacket({ { 100, 1, 1000 }, { 100, 1, 50 } }), timeTag);
    EXPECT_TRUE(result.items.empty());
}

TEST(DecoderMerlinLaserTest, MalformedPacketsAndShortRuns)
{
    QByteArray packet = merlinPacket({ { 100, 1, 1000 }, { 100, 1, 1100 } });
    QByteArray noHeaderEnd = packet;
    noHeaderEnd[29] = 'x';
    // More points announced than the packet holds: only those present are read.
    QByteArray overAnnounced = packet;
    overAnnounced[1] = char(0x7F);
    DecoderMerlinLaser decoder;
    for (const QByteArray &bytes :
        { packet.left(packet.size() - 1), noHeaderEnd, QByteArray("@") }) {
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_EQ(result.messageId, 10610);
        EXPECT_EQ(result.status, 1);
    }
    EXPECT_TRUE(decodeLine(decoder, overAnnounced, timeTag).items.empty());
}
