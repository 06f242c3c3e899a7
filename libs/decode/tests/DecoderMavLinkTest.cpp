#include "decode/decoders/DecoderMavLink.h"

#include "DecoderTestPackets.h"
#include "NcomTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.5;

// MAVLink 1 ATTITUDE, sequence 7, system 1, component 1: roll 3.5, pitch 0.25, yaw -0.5 rad.
// Its CRC 0x0861 comes from a bitwise CRC-16/MCRF4XX (reflected polynomial 0x8408) run apart.
const unsigned char attitudeFrame[] = { 0xFE, 0x1C, 0x07, 0x01, 0x01, 0x1E, 0xE8, 0x03, 0x00, 0x00,
    0x00, 0x00, 0x60, 0x40, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x61, 0x08 };

QByteArray handAttitude()
{
    return QByteArray(reinterpret_cast<const char *>(attitudeFrame), sizeof attitudeFrame);
}

} // namespace

TEST(DecoderMavLinkTest, AttitudeAndPositionInOnePacket)
{
    DecoderMavLink decoder;
    const QByteArray packet
        = handAttitude() + mavlinkV1(33, globalPositionPayload(523456789, 45678901, 12345));
    const auto result = decodeLine(decoder, packet, timeTag, 9);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.decoderKind, 145);
    EXPECT_EQ(result.messageId, 10650);
    ASSERT_EQ(result.items.size(), 2U);

    const auto motion = std::dynamic_pointer_cast<RawDataMotion>(result.items[0]);
    ASSERT_NE(motion, nullptr);
    // 360 - 0.5 x 57.29577951308232 and 3.5 x 57.29577951308232 - 360.
    EXPECT_NEAR(motion->getHeading(), 331.3521102434588, 1e-5);
    EXPECT_NEAR(motion->getRoll(), -159.46477170421187, 1e-5);
    EXPECT_NEAR(motion->getPitch(), 14.32394487827058, 1e-5);
    EXPECT_DOUBLE_EQ(motion->getHeave(), 0.0);
    EXPECT_EQ(motion->getSource().first, 9);
    EXPECT_DOUBLE_EQ(motion->getTimeTag(), timeTag);
    EXPECT_FALSE(motion->isValid()); // no decoded time

    const auto position = std::dynamic_pointer_cast<RawDataPos>(result.items[1]);
    ASSERT_NE(position, nullptr);
    EXPECT_NEAR(position->getLatitude(), 52.3456789, 1e-9);
    EXPECT_NEAR(position->getLongitude(), 4.5678901, 1e-9);
    EXPECT_NEAR(position->getZ(), 12.345, 1e-9);
}

TEST(DecoderMavLinkTest, FrameSplitOverTwoPacketsComesWithTheSecond)
{
    DecoderMavLink decoder;
    const QByteArray frame = handAttitude();
    const auto first = decodeLine(decoder, frame.left(20), timeTag);
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.messageId, 0);
    const auto second = decodeLine(decoder, frame.mid(20), timeTag);
    ASSERT_EQ(second.items.size(), 1U);
    EXPECT_EQ(second.messageId, 10651);
}

TEST(DecoderMavLinkTest, WrongCrcGivesNothing)
{
    DecoderMavLink decoder;
    QByteArray frame = handAttitude();
    frame[frame.size() - 1] = char(frame[frame.size() - 1] ^ 0x01);
    const auto result = decodeLine(decoder, frame, timeTag);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.status, 1);
    // The parser is idle again: the next good frame decodes.
    EXPECT_EQ(decodeLine(decoder, handAttitude(), timeTag).items.size(), 1U);
}

// Two vehicles: the frame one leaves unfinished must not swallow the other's bytes.
TEST(DecoderMavLinkTest, EachDecoderFramesItsOwnStream)
{
    DecoderMavLink first;
    DecoderMavLink second;
    decodeLine(first, handAttitude().left(10), timeTag);
    const auto result = decodeLine(second, handAttitude(), timeTag);
    EXPECT_EQ(result.items.size(), 1U);
}

TEST(DecoderMavLinkTest, TruncatedMavLink2PayloadReadsAsZeros)
{
    DecoderMavLink decoder;
    // Distance sensor: current_distance 1234 cm at byte 8; the trailing zeros are cut.
    QByteArray payload(10, '\0');
    payload[8] = char(1234 & 0xFF);
    payload[9] = char(1234 >> 8);
    const auto result = decodeLine(decoder, mavlinkV2(132, payload), timeTag);
    EXPECT_EQ(result.messageId, 10652);
    ASSERT_EQ(result.items.size(), 1U);
    const auto depth = std::dynamic_pointer_cast<RawDataSbe>(result.items[0]);
    ASSERT_NE(depth, nullptr);
    EXPECT_NEAR(depth->getDepth(), 12.34, 1e-9);
    EXPECT_DOUBLE_EQ(depth->getIntensity(), 0.0);
    EXPECT_EQ(depth->getSource().second, 1);
}

TEST(DecoderMavLinkTest, RangeSensorsGiveDepthsOnTheirSystems)
{
    QByteArray rangefinder;
    Tvl::Util::ByteWriter(rangefinder).f32(7.5F);
    rangefinder.append(QByteArray(4, '\0'));
    Tvl::Util::ByteWriter voltage(rangefinder);
    voltage.seek(4);
    voltage.f32(3.25F);
    QByteArray ahrs2(24, '\0');
    Tvl::Util::ByteWriter altitude(ahrs2);
    altitude.seek(12);
    altitude.f32(-4.5F);

    DecoderMavLink decoder;
    const auto result
        = decodeLine(decoder, mavlinkV1(173, rangefinder) + mavlinkV1(178, ahrs2), timeTag);
    EXPECT_EQ(result.messageId, 10654);
    ASSERT_EQ(result.items.size(), 2U);
    const auto range = std::dynamic_pointer_cast<RawDataSbe>(result.items[0]);
    const auto ahrs = std::dynamic_pointer_cast<RawDataSbe>(result.items[1]);
    ASSERT_NE(range, nullptr);
    ASSERT_NE(ahrs, nullptr);
    EXPECT_DOUBLE_EQ(range->getDepth(), 7.5);
    EXPECT_DOUBLE_EQ(range->getIntensity(), 3.25);
    EXPECT_EQ(range->getSource().second, 2);
    EXPECT_DOUBLE_EQ(ahrs->getDepth(), -4.5);
    EXPECT_EQ(ahrs->getSource().second, 3);
}

TEST(DecoderMavLinkTest, HeartbeatGivesNoItem)
{
    DecoderMavLink decoder;
    const auto result = decodeLine(decoder, mavlinkV1(0, QByteArray(9, '\0')), timeTag);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.messageId, 0);
    EXPECT_EQ(result.status, 1);
}

// Frames of messages the decoder does not read still pass the parser and are named. Each CRC
// is made here with the CRC extra of the message's public definition, not the parser's table.
TEST(DecoderMavLinkTest, UnhandledMessagesAreNamed)
{
    struct Case
    {
        const char *name;
        quint32 id;
        quint8 extra;
        int payloadSize;
    };
    const Case cases[] = {
        { "HEARTBEAT", 0, 50, 9 },
        { "SYS_TIME", 2, 137, 12 },
        { "GPS_RAW_INT", 24, 24, 30 },
        { "VFR_HUD", 74, 20, 20 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray frame = mavlinkV1(c.id, QByteArray(c.payloadSize, '\x11'));
        const quint16 crc = MavLinkFrameParser::crc16(reinterpret_cast<const char *>(&c.extra), 1,
            MavLinkFrameParser::crc16(frame.constData() + 1, frame.size() - 3));
        frame[frame.size() - 2] = char(crc & 0xFF);
        frame[frame.size() - 1] = char(crc >> 8);
        NcomTestPackets::MessageCatcher catcher;
        DecoderMavLink decoder;
        const auto result = decodeLine(decoder, frame, timeTag);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(catcher.messages.join('|').toStdString(),
            QStringLiteral("Warning, did not handle message id %1").arg(c.id).toStdString());
    }
}
