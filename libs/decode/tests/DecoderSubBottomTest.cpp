#include "decode/decoders/DecoderHMS.h"
#include "decode/decoders/DecoderInnomarSES.h"

#include "SubBottomTestMessages.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderHMS;
using Tvl::Decode::DecoderInnomarSES;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace SubBottomTestMessages;

namespace {

constexpr double timeTag = 1700000100.0;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 21;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

template <typename T> const T &item(const DecodeResult &result, size_t index)
{
    return dynamic_cast<const T &>(*result.items.at(index));
}

QByteArray int16Samples(const std::vector<qint16> &values)
{
    QByteArray bytes;
    Tvl::Util::ByteWriter w(bytes);
    for (qint16 v : values)
        w.i16(v);
    return bytes;
}

} // namespace

TEST(DecoderInnomarSESTest, MessageGivesMotionDraftAndChannels)
{
    ASSERT_TRUE(Tvl::Decode::createDecoder(127));
    DecoderInnomarSES decoder;
    EXPECT_EQ(decoder.kind(), 127);
    DecodeResult result = decoder.decode(packetOf(innomar(16, 2, { -5, 7, 0 }, { 300 })));
    EXPECT_EQ(result.messageId, 10530);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 6u);

    const auto &motion = item<Tvl::Data::RawDataMotion>(result, 0);
    EXPECT_EQ(motion.getSource(), std::make_pair(21, 0));
    EXPECT_DOUBLE_EQ(motion.getTimeTag(), timeTag);
    EXPECT_NEAR(motion.getHeading(), 123.4, 1e-9);
    EXPECT_NEAR(motion.getRoll(), -2.5, 1e-9);
    EXPECT_NEAR(motion.getPitch(), 1.5, 1e-9);
    EXPECT_NEAR(motion.getHeave(), 0.1, 1e-12);
    const auto &aux = item<Tvl::Data::RawDataAux>(result, 1);
    ASSERT_EQ(aux.values().size(), 1u);
    EXPECT_EQ(aux.values()[0].itemType, 6);
    EXPECT_EQ(aux.values()[0].unitCode, 100);
    EXPECT_DOUBLE_EQ(aux.values()[0].value.toDouble(), 0.75);

    // 1234 cm less the applied 100 mm of heave.
    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 2);
    EXPECT_EQ(sounding.getSource(), std::make_pair(21, 1));
    EXPECT_NEAR(sounding.getDepth(), 12.24, 1e-12);
    EXPECT_NEAR(sounding.getDraft(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(sounding.getSoundVelocity(), 1500.0);
    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 3);
    EXPECT_EQ(trace.getSource(), std::make_pair(21, 1));
    EXPECT_EQ(trace.pingNumber(), 1u);
    EXPECT_DOUBLE_EQ(trace.txFrequency(), 100000.0);
    EXPECT_DOUBLE_EQ(trace.sampleFrequency(), 30000.0);
    // 2 x round((10 - 0.5) / 1500 x 30000) = 2 x 190.
    EXPECT_EQ(trace.startSample(), 380);
    EXPECT_EQ(trace.sampleFormat(), 4);
    EXPECT_EQ(trace.samples(), (std::vector<float> { 5.0f, 7.0f, 0.0f }));
    EXPECT_NEAR(item<Tvl::Data::RawDataSbe>(result, 4).getDepth(), 19.9, 1e-12);
    const auto &second = item<Tvl::Data::RawDataSbp>(result, 5);
    EXPECT_EQ(second.getSource().second, 2);
    EXPECT_EQ(second.samples(), std::vector<float> { 300.0f });

    result = decoder.decode(packetOf(innomar(8, 1, { -128, 3 }, { 1 })));
    ASSERT_EQ(result.items.size(), 4u);
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 3).pingNumber(), 2u);
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 3).sampleFormat(), 2);
    EXPECT_EQ(
        item<Tvl::Data::RawDataSbp>(result, 3).samples(), (std::vector<float> { 128.0f, 3.0f }));
}

TEST(DecoderInnomarSESTest, EmptyShortAndCutMessages)
{
    DecoderInnomarSES decoder;
    EXPECT_EQ(decoder.decode(packetOf(innomar(16, 1, {}, {}))).items.size(), 2u);
    DecodeResult result = decoder.decode(packetOf(innomar(16, 0, { 1 }, {})));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(decoder.decode(packetOf(innomar(16, 1, {}, {}).left(511))).messageId, 0);
    QByteArray cut = innomar(16, 2, { 1 }, { 2 });
    cut.chop(1);
    result = decoder.decode(packetOf(cut));
    EXPECT_EQ(result.messageId, 10530);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(decoder.messageCounter(), 1);
}

// The start sample counts in half samples: 2 x round((trace start - 0.5 m draft) / 1500 m/s
// x 30000 Hz); a start beyond 32 bits gives 0 and the message is still decoded.
TEST(DecoderInnomarSESTest, StartSampleBeyond32BitsGivesZero)
{
    const std::pair<quint32, qint32> cases[]
        = { { 10, 380 }, { 50000000, 1999999980 }, { 75000000, 0 }, { 4000000000u, 0 } };
    for (const auto &[traceStart, expected] : cases) {
        SCOPED_TRACE(traceStart);
        QByteArray message = innomar(16, 1, { 4 }, {});
        Tvl::Util::ByteWriter w(message);
        w.seek(242);
        w.u32(traceStart);
        DecoderInnomarSES decoder;
        const DecodeResult result = decoder.decode(packetOf(message));
        EXPECT_EQ(result.status, 0);
        ASSERT_EQ(result.items.size(), 4u);
        EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 3).startSample(), expected);
        EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 3).samples(), std::vector<float> { 4.0f });
    }
}

TEST(DecoderHMSTest, ChannelsOfInterleavedSamples)
{
    ASSERT_TRUE(Tvl::Decode::createDecoder(134));
    std::vector<qint16> values(2000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = qint16(i % 2 == 0 ? -qint16(i / 2) : qint16(i / 2 + 100));
    const DecodeResult result = DecoderHMS().decode(packetOf(hms(2, 2, int16Samples(values))));
    EXPECT_EQ(result.messageId, 10580);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 5u);
    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 0);
    EXPECT_EQ(sounding.getSource(), std::make_pair(21, 1));
    EXPECT_DOUBLE_EQ(sounding.getDepth(), 0.001);
    EXPECT_EQ(sounding.getPingNumber(), 31u);
    EXPECT_NEAR(sounding.getDecodedTime(), 1700000000.5, 1e-6);
    const auto &first = item<Tvl::Data::RawDataSbp>(result, 1);
    const auto &second = item<Tvl::Data::RawDataSbp>(result, 3);
    EXPECT_EQ(second.getSource(), std::make_pair(21, 2));
    ASSERT_EQ(first.samples().size(), 1000u);
    ASSERT_EQ(second.samples().size(), 1000u);
    EXPECT_FLOAT_EQ(first.samples()[7], 7.0f);
    EXPECT_FLOAT_EQ(second.samples()[7], 107.0f);
    EXPECT_EQ(first.sampleFormat(), 4);
    EXPECT_DOUBLE_EQ(first.sampleFrequency(), 20000.0);
    EXPECT_DOUBLE_EQ(first.soundVelocity(), 1500.0);
    EXPECT_DOUBLE_EQ(first.txFrequency(), 4.0);
    const auto &motion = item<Tvl::Data::RawDataMotion>(result, 4);
    EXPECT_EQ(motion.getSource(), std::make_pair(21, 0));
    EXPECT_NEAR(motion.getHeading(), 355.0, 1e-9);
    EXPECT_NEAR(motion.getPitch(), 2.5, 1e-9);
    EXPECT_NEAR(motion.getRoll(), -1.0, 1e-9);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.0);
}

TEST(DecoderHMSTest, SampleWidthsAndRefusals)
{
    // 24-bit 0xFFFFFE is -2; 32-bit floats keep their size.
    DecodeResult result
        = DecoderHMS().decode(packetOf(hms(1, 3, QByteArray::fromHex("FEFFFF030000"))));
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(
        item<Tvl::Data::RawDataSbp>(result, 1).samples(), (std::vector<float> { 2.0f, 3.0f }));
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 1).sampleFormat(), 6);
    result = DecoderHMS().decode(packetOf(hms(1, 4, QByteArray::fromHex("0000C0BF"))));
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 1).samples(), std::vector<float> { 1.5f });
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 1).sampleFormat(), 10);
    result = DecoderHMS().decode(packetOf(hms(1, 1, QByteArray(3, '\1'))));
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 1).samples(), std::vector<float>(3, 0.0f));
    EXPECT_EQ(item<Tvl::Data::RawDataSbp>(result, 1).sampleFormat(), 0);

    result = DecoderHMS().decode(packetOf(hms(0, 2, QByteArray())));
    EXPECT_EQ(result.messageId, 10580);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_NE(dynamic_cast<const Tvl::Data::RawDataMotion *>(result.items[0].get()), nullptr);

    QByteArray cut = hms(2, 2, int16Samples({ 1, 2, 3, 4 }));
    cut.chop(1);
    result = DecoderHMS().decode(packetOf(cut));
    EXPECT_EQ(result.messageId, 10580);
    EXPECT_TRUE(result.items.empty());
    for (const QByteArray &bytes : { hms(1, 2, int16Samples({ 1 }), 120), hms(0, 2, {}).left(79) })
        EXPECT_EQ(DecoderHMS().decode(packetOf(bytes)).messageId, 0);
}
