#include "decode/decoders/DecoderWitMotion.h"

#include "data/raw/RawDataMotion.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderWitMotion;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;

namespace {

QByteArray frame(quint8 type, qint16 i1, qint16 i2, qint16 i3)
{
    QByteArray bytes;
    bytes.append(char(0x55)).append(char(type));
    for (const qint16 value : { i1, i2, i3, qint16(0) })
        bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    bytes.append(char(0));
    return bytes;
}

DecodeResult decode(DecoderWitMotion &decoder, const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 8;
    packet.timeTag = 1766000100.75;
    packet.bytes = bytes.constData();
    packet.byteCount = static_cast<qint32>(bytes.size());
    return decoder.decode(packet);
}

} // namespace

TEST(DecoderWitMotionTest, AnswersItsKindAndIsRegistered)
{
    DecoderWitMotion decoder;
    EXPECT_EQ(decoder.kind(), 143);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    const auto created = Tvl::Decode::createDecoder(143);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->kind(), 143);
}

TEST(DecoderWitMotionTest, AngleFrameGivesMotionWithSensorSignsTurned)
{
    DecoderWitMotion decoder;
    // Roll 8192 = 45 deg, pitch 1820 = 9.99756 deg, yaw 5461 = 29.99817 deg (x * 180 / 32768).
    const DecodeResult result = decode(decoder, frame(0x53, 8192, 1820, 5461));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_EQ(result.decoderKind, 143);
    EXPECT_EQ(result.status, 0);
    EXPECT_DOUBLE_EQ(result.timeTag, 1766000100.75);
    ASSERT_EQ(result.items.size(), 1u);
    const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get());
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->getSource(), Tvl::Data::IRawData::Source(8, 0));
    EXPECT_DOUBLE_EQ(motion->getTimeTag(), 1766000100.75);
    EXPECT_EQ(motion->getDecodedTime(), 0.0);
    EXPECT_DOUBLE_EQ(motion->getRoll(), 45.0);
    EXPECT_NEAR(motion->getPitch(), -9.99756, 1e-5);
    EXPECT_NEAR(motion->getHeading(), 330.00183, 1e-5);
    EXPECT_FALSE(motion->hasHeave());

    // Negative yaw turns into a heading below 180.
    const DecodeResult west = decode(decoder, frame(0x53, 0, 0, -16384));
    ASSERT_EQ(west.items.size(), 1u);
    EXPECT_DOUBLE_EQ(
        dynamic_cast<const Tvl::Data::RawDataMotion &>(*west.items[0]).getHeading(), 90.0);
}

TEST(DecoderWitMotionTest, OtherFramesAndGarbageGiveNoItem)
{
    DecoderWitMotion decoder;
    for (const QByteArray &bytes :
        { frame(0x51, 100, 200, 300), frame(0x53, 1, 2, 3).left(10), QByteArray() }) {
        const DecodeResult result = decode(decoder, bytes);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.messageId, 0);
    }
}
