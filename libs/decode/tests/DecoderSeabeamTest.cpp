#include "decode/decoders/DecoderSeabeam.h"

#include "SeabeamTestFrames.h"
#include "data/raw/RawDataMbe.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderSeabeam;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace SeabeamTestFrames;

namespace {

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 31;
    packet.timeTag = 1700000000.5;
    packet.bytes = bytes.constData();
    packet.byteCount = static_cast<qint32>(bytes.size());
    return packet;
}

const Tvl::Data::RawDataMbe &ping(const DecodeResult &result, size_t index)
{
    return dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items.at(index));
}

} // namespace

TEST(DecoderSeabeamTest, AnswersItsKindAndIsRegistered)
{
    DecoderSeabeam decoder;
    EXPECT_EQ(decoder.kind(), 149);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    const auto created = Tvl::Decode::createDecoder(149);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->kind(), 149);
}

TEST(DecoderSeabeamTest, SplitsTwoHundredBeamsIntoTwoSwaths)
{
    FrameBuilder frame(6, epoch1970 + 1700000000u, 125000);
    frame.pingInfo(9, 50000.0f)
        .doubles(3, ramp(200, 0.02, 0.0001))
        .doubles(10, ramp(200, -1.0, 0.01))
        .soundVelocities({ { 0, 1850.0 } });
    const QByteArray bytes = frame.bytes();

    DecoderSeabeam decoder;
    const DecodeResult result = decoder.decode(packetOf(bytes));
    EXPECT_EQ(result.messageId, 10740);
    EXPECT_EQ(result.decoderKind, 149);
    EXPECT_EQ(result.status, 0);
    EXPECT_DOUBLE_EQ(result.timeTag, 1700000000.5);
    EXPECT_EQ(result.groupId, 0);
    EXPECT_EQ(result.sequence, 0);
    EXPECT_EQ(result.keepFlag, 0);
    ASSERT_EQ(result.items.size(), 2u);

    for (size_t n = 0; n < 2; ++n) {
        const Tvl::Data::RawDataMbe &item = ping(result, n);
        EXPECT_EQ(item.getSource().first, 31);
        EXPECT_EQ(item.getSource().second, static_cast<qint32>(n + 1));
        EXPECT_DOUBLE_EQ(item.getTimeTag(), 1700000000.5);
        EXPECT_DOUBLE_EQ(item.getDecodedTime(), 1700000000.125);
        EXPECT_EQ(item.pingNumber(), 9u);
        EXPECT_EQ(item.txFrequency(), 50000);
        EXPECT_DOUBLE_EQ(item.soundVelocity(), 1500.0);
        ASSERT_EQ(item.beams().size(), 100u);
        for (size_t k = 0; k < 100; ++k)
            EXPECT_EQ(item.beams()[k].beamNumber, static_cast<qint32>(n * 100 + k + 1));
    }
    // Source index 150: -1.0 + 1.5 = 0.5 rad.
    const Tvl::Data::MbeBeam &beam = ping(result, 1).beams()[50];
    EXPECT_NEAR(beam.beamAngle, 28.64788975654116, 1e-4);
    EXPECT_NEAR(beam.travelTime, 0.035, 1e-12);
    EXPECT_NEAR(ping(result, 0).beams()[0].beamAngle, -57.29577951308232, 1e-4);
}

TEST(DecoderSeabeamTest, OtherFramesGiveNothing)
{
    FrameBuilder otherType(7);
    otherType.pingInfo(1, 1.0f).doubles(3, ramp(4, 0.1, 0.1)).doubles(10, ramp(4, 0.1, 0.1));
    FrameBuilder noAngles;
    noAngles.pingInfo(1, 1.0f).doubles(3, ramp(4, 0.1, 0.1));
    const QByteArray truncated = otherType.bytes().left(30);

    const QByteArray frames[] = { otherType.bytes(), noAngles.bytes(), truncated, QByteArray() };
    for (const QByteArray &bytes : frames) {
        DecoderSeabeam decoder;
        const DecodeResult result = decoder.decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.decoderKind, 149);
        EXPECT_EQ(result.status, 1);
        EXPECT_DOUBLE_EQ(result.timeTag, 1700000000.5);
        EXPECT_TRUE(result.items.empty());
    }
    DecoderPacket negative = packetOf(otherType.bytes());
    negative.byteCount = -5;
    EXPECT_TRUE(DecoderSeabeam().decode(negative).items.empty());
}
