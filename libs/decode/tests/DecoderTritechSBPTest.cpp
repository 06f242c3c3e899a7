#include "decode/decoders/DecoderTritechSBP.h"

#include "SwathAndProfilerTestRecords.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderTritechSBP;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace SwathAndProfilerTestRecords;

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr double timeTag = 1700000000.0;
// 22:13:19.500 as milliseconds of the day.
constexpr quint32 detectionMs = (22 * 3600 + 13 * 60 + 19) * 1000 + 500;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 23;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

QByteArray interleaved(int bytes)
{
    QByteArray trace(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        trace[i] = char(i % 2 == 0 ? (i / 2) % 256 : 200);
    return trace;
}

template <typename T> const T &item(const DecodeResult &result, size_t index)
{
    return dynamic_cast<const T &>(*result.items.at(index));
}

} // namespace

TEST(DecoderTritechSBPTest, ChannelsWithTheirDetections)
{
    ASSERT_TRUE(Tvl::Decode::createDecoder(136));
    DecoderTritechSBP decoder;
    EXPECT_EQ(decoder.kind(), 136);
    EXPECT_EQ(decoder.groupingMode(), 0);
    // The first block is not valid: its time counts, the walk goes on.
    const QByteArray message = tritech(0x80, 0x41, 0x0190, 100, interleaved(1000),
        { { 5, detectionMs - 500, 0, 1, 1 }, { 5, detectionMs, 1, 500, 1000 } });
    const DecodeResult result = decoder.decode(packetOf(message));
    EXPECT_EQ(result.messageId, 10600);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 4u);

    // 40 m over 500 samples of 64 us: 2500 m/s, 15625 Hz.
    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 0);
    EXPECT_EQ(sounding.getSource(), std::make_pair(23, 1));
    EXPECT_DOUBLE_EQ(sounding.getTimeTag(), timeTag);
    EXPECT_NEAR(sounding.getDecodedTime(), timeTag - 0.5, 1e-6);
    EXPECT_NEAR(sounding.getSoundVelocity(), 2500.0, 1e-9);
    // 500 x 640 ns x 0.5 x 2500 m/s.
    EXPECT_NEAR(sounding.getDepth(), 0.4, 1e-9);
    EXPECT_DOUBLE_EQ(sounding.getDraft(), 0.0);
    EXPECT_EQ(sounding.getPingNumber(), 1u);
    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 1);
    EXPECT_EQ(trace.getSource(), std::make_pair(23, 1));
    EXPECT_NEAR(trace.sampleFrequency(), 15625.0, 1e-6);
    EXPECT_DOUBLE_EQ(trace.txFrequency(), 20000.0);
    EXPECT_EQ(trace.sampleFormat(), 3);
    ASSERT_EQ(trace.samples().size(), 500u);
    EXPECT_FLOAT_EQ(trace.samples()[3], 3.0f);
    EXPECT_FLOAT_EQ(trace.samples()[300], 44.0f);
    EXPECT_NEAR(item<Tvl::Data::RawDataSbe>(result, 2).getDepth(), 0.8, 1e-9);
    const auto &second = item<Tvl::Data::RawDataSbp>(result, 3);
    EXPECT_EQ(second.getSource().second, 2);
    EXPECT_DOUBLE_EQ(second.txFrequency(), 200000.0);
    EXPECT_FLOAT_EQ(second.samples()[3], 200.0f);
}

TEST(DecoderTritechSBPTest, RangeDivisorsAndNoDetections)
{
    struct Case
    {
        quint16 scale;
        double range;
    };
    const Case cases[]
        = { { 0x4000 | 3048, 1000.0 }, { 0x8000 | 9144, 1000.0 }, { 0xC000 | 9144, 500.0 } };
    for (const Case &c : cases) {
        const DecodeResult result = DecoderTritechSBP().decode(
            packetOf(tritech(0, 0x01, c.scale, 100, interleaved(1001))));
        ASSERT_EQ(result.items.size(), 2u);
        const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 0);
        EXPECT_NEAR(sounding.getSoundVelocity(), 2.0 * c.range / (500 * 6.4e-5), 1e-6);
        EXPECT_DOUBLE_EQ(sounding.getDepth(), 0.0);
        EXPECT_EQ(sounding.getDecodedTime(), 0.0);
        EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 1).samples().size(), 500u);
    }
}

TEST(DecoderTritechSBPTest, RefusedMessagesKeepTheCount)
{
    DecoderTritechSBP decoder;
    QByteArray otherDevice = tritech(0, 1, 0x0190, 100, interleaved(10));
    otherDevice[15] = 2;
    QByteArray pastEnd = tritech(0, 1, 0x0190, 100, interleaved(10));
    pastEnd.chop(1);
    const QByteArray cases[] = { tritech(0, 1, 0x0190, 100, interleaved(10)).left(43), otherDevice,
        tritech(0, 0x40, 0x0190, 100, interleaved(10)), tritech(0, 1, 0x0190, 100, QByteArray()),
        pastEnd };
    for (const QByteArray &bytes : cases) {
        const DecodeResult result = decoder.decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
    }
    EXPECT_EQ(decoder.pingCount(), 0);
    decoder.decode(packetOf(tritech(0, 1, 0x0190, 100, interleaved(10))));
    EXPECT_EQ(decoder.pingCount(), 1);
}
