#include "decode/decoders/DecoderEchoLogger.h"

#include "EchoLoggerTestRecords.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderEchoLogger;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace EchoLoggerTestRecords;

namespace {

constexpr double timeTag = 1700000000.5;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 14;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

template <typename T> const T &item(const DecodeResult &result, size_t index)
{
    return dynamic_cast<const T &>(*result.items.at(index));
}

} // namespace

TEST(DecoderEchoLoggerTest, CompandedCodesExpand)
{
    const std::pair<quint8, quint16> table[] = { { 0, 0 }, { 63, 63 }, { 64, 65 }, { 95, 127 },
        { 96, 131 }, { 100, 147 }, { 255, 4095 } };
    for (const auto &[code, value] : table)
        EXPECT_EQ(DecoderEchoLogger::expandCompanded(code), value) << int(code);
}

TEST(DecoderEchoLoggerTest, BinaryRecordGivesSoundingMotionAndTrace)
{
    ASSERT_TRUE(Tvl::Decode::createDecoder(124));
    DecoderEchoLogger decoder;
    EXPECT_EQ(decoder.kind(), 124);
    EXPECT_EQ(decoder.groupingMode(), 0);
    const DecodeResult result = decoder.decode(packetOf(binary(1, { 0, 63, 100, 255 })));
    EXPECT_EQ(result.messageId, 10096);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 3u);

    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 0);
    EXPECT_EQ(sounding.getSource(), std::make_pair(14, 200));
    EXPECT_DOUBLE_EQ(sounding.getTimeTag(), timeTag);
    EXPECT_EQ(sounding.getPingNumber(), 42u);
    EXPECT_DOUBLE_EQ(sounding.getDepth(), 12.5);
    const auto &motion = item<Tvl::Data::RawDataMotion>(result, 1);
    EXPECT_EQ(motion.getSource(), std::make_pair(14, 0));
    EXPECT_DOUBLE_EQ(motion.getPitch(), 1.5);
    EXPECT_DOUBLE_EQ(motion.getRoll(), -2.0);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.0);
    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 2);
    EXPECT_EQ(trace.getSource(), std::make_pair(14, 200));
    EXPECT_DOUBLE_EQ(trace.txFrequency(), 200000.0);
    EXPECT_DOUBLE_EQ(trace.soundVelocity(), 1500.0);
    EXPECT_DOUBLE_EQ(trace.sampleFrequency(), 10000.0);
    EXPECT_EQ(trace.sampleFormat(), 3);
    const std::vector<float> expected { 0.0f, 63.0f, 147.0f, 4095.0f };
    EXPECT_EQ(trace.samples(), expected);

    const DecodeResult wide = decoder.decode(packetOf(binary(2, { 1000, 65535 })));
    ASSERT_EQ(wide.items.size(), 3u);
    EXPECT_EQ(
        item<Tvl::Data::RawDataSbp>(wide, 2).samples(), (std::vector<float> { 1000.0f, 65535.0f }));
    // No samples: no trace.
    EXPECT_EQ(decoder.decode(packetOf(binary(1, {}))).items.size(), 2u);
}

TEST(DecoderEchoLoggerTest, ShortBinaryRecords)
{
    QByteArray cut = binary(2, { 1, 2 });
    cut.chop(1);
    DecodeResult result = DecoderEchoLogger().decode(packetOf(cut));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
    // Below 62 bytes it is read as text, and has no ping.
    result = DecoderEchoLogger().decode(packetOf(binary(1, {}).left(61)));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
}

TEST(DecoderEchoLoggerTest, TextRecordScaledByTheDevice)
{
    const QByteArray record = textHeader + "#DEBUG_ADCMaxAmplitude,mV 4095\r\n" + textData;
    const DecodeResult result = DecoderEchoLogger().decode(packetOf(record));
    EXPECT_EQ(result.messageId, 10095);
    ASSERT_EQ(result.items.size(), 3u);
    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 0);
    EXPECT_EQ(sounding.getSource(), std::make_pair(14, 0));
    EXPECT_EQ(sounding.getPingNumber(), 17u);
    EXPECT_DOUBLE_EQ(sounding.getDepth(), 12.5);
    EXPECT_DOUBLE_EQ(sounding.getDraft(), 0.5);
    EXPECT_DOUBLE_EQ(sounding.getSoundVelocity(), 1500.0);
    EXPECT_DOUBLE_EQ(item<Tvl::Data::RawDataMotion>(result, 1).getRoll(), -1.0);

    // 1500 / (2 x 10 mm) = 75000 Hz; (12.5 - 0.5) x 2 / 1500 x 75000 = 1200.
    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 2);
    EXPECT_DOUBLE_EQ(trace.sampleFrequency(), 75000.0);
    EXPECT_EQ(trace.bottomSample(), 1200);
    EXPECT_EQ(trace.sampleFormat(), 3);
    ASSERT_EQ(trace.samples().size(), 3u);
    EXPECT_NEAR(trace.samples()[0], 0.1, 1e-6);
    EXPECT_NEAR(trace.samples()[1], 0.2, 1e-6);
    EXPECT_FLOAT_EQ(trace.samples()[2], 0.0f);
}

TEST(DecoderEchoLoggerTest, TextRecordVariants)
{
    // Without the amplitude the integers stay as they are.
    DecodeResult result = DecoderEchoLogger().decode(packetOf(textHeader + textData));
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_FLOAT_EQ(item<Tvl::Data::RawDataSbp>(result, 2).samples()[1], 200.0f);
    // Without the data block a trace of zeros.
    result = DecoderEchoLogger().decode(packetOf(textHeader));
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 2).samples(), std::vector<float>(3, 0.0f));
    // Without a ping number nothing at all.
    QByteArray noPing = textHeader;
    noPing.replace("#Ping 17", "#Pong 17");
    result = DecoderEchoLogger().decode(packetOf(noPing));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
    // A sample count no record could carry gives no trace.
    QByteArray huge = textHeader;
    huge.replace("#NSamples 3", "#NSamples 900000000");
    EXPECT_EQ(DecoderEchoLogger().decode(packetOf(huge)).items.size(), 2u);
}
