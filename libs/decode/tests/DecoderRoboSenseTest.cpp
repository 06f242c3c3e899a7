#include "decode/decoders/DecoderRoboSense.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000010.0;

std::vector<quint16> azimuths(int first)
{
    std::vector<quint16> out;
    for (int k = 0; k < 12; ++k)
        out.push_back(quint16((first + 20 * k) % 36000));
    return out;
}

} // namespace

// Azimuths 359.90 and 0.10: a half step of 0.10, so return 16 of block 0 lies at 360.00 = 0.
TEST(DecoderRoboSenseTest, WrapInTheFirstBlock)
{
    DecoderRoboSense decoder;
    EXPECT_EQ(decoder.fragmentSize(), 15360);
    const auto result = decodeLine(decoder, roboSensePacket(azimuths(35990), 200), timeTag, 3);
    EXPECT_EQ(result.messageId, 10605);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.keepFlag, 3);
    ASSERT_EQ(result.items.size(), 1U);
    const auto laser = std::dynamic_pointer_cast<RawDataLaser>(result.items[0]);
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->points().size(), 16U);
    EXPECT_EQ(laser->pingNumber(), 1);
    const float vertical[] = { -15, -13, -11, -9, -7, -5, -3, -1, 15, 13, 11, 9, 7, 5, 3, 1 };
    for (int i = 0; i < 16; ++i) {
        const LaserPoint &point = laser->points()[std::size_t(i)];
        EXPECT_EQ(point.beamNumber, i + 1);
        EXPECT_FLOAT_EQ(point.a, vertical[i]);
        EXPECT_FLOAT_EQ(point.c, 1.0F); // 200 x 5 mm
        EXPECT_NEAR(point.delay, i * 2.8e-6, 1e-6); // times since 1970 in doubles
    }
    // 2023-11-14 22:13:20.2501
    EXPECT_NEAR(laser->getDecodedTime(), 1700000000.2501, 1e-6);
}

TEST(DecoderRoboSenseTest, NoReturnsAndNoWrap)
{
    DecoderRoboSense decoder;
    const auto open = decodeLine(decoder, roboSensePacket(azimuths(1000), 0xFFFF), timeTag);
    EXPECT_TRUE(open.items.empty());
    EXPECT_EQ(open.messageId, 10605);
    EXPECT_EQ(open.status, 0);
    // The revolution closes but holds no distance: nothing goes out.
    EXPECT_TRUE(decodeLine(decoder, roboSensePacket(azimuths(100), 0xFFFF), timeTag).items.empty());
}

TEST(DecoderRoboSenseTest, NetworkHeaderAndWrongSizes)
{
    const QByteArray packet = roboSensePacket(azimuths(35990), 200);
    DecoderRoboSense framed;
    EXPECT_EQ(decodeLine(framed, QByteArray(42, '\0') + packet, timeTag).items.size(), 1U);
    QByteArray badTail = packet;
    badTail[1247] = 0;
    QByteArray badModel = packet;
    badModel[30] = 2;
    for (const QByteArray &bytes : { packet.left(1247), packet + '\0', badTail, badModel }) {
        DecoderRoboSense decoder;
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.keepFlag, 0);
    }
}
