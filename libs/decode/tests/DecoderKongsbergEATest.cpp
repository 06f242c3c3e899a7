#include "decode/decoders/DecoderKongsbergEA.h"

#include "KongsbergEATestPackets.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderKongsbergEA;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace KongsbergEATestPackets;

namespace {

// 2023-03-14 10:20:30 UTC.
constexpr double pingTime = 1678789230.0;

DecoderPacket packetOf(const QByteArray &bytes, double timeTag = pingTime + 5.0)
{
    DecoderPacket packet;
    packet.deviceId = 3;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

template <typename T> const T &only(const DecodeResult &result)
{
    EXPECT_EQ(result.items.size(), 1u);
    return dynamic_cast<const T &>(*result.items.at(0));
}

} // namespace

TEST(DecoderKongsbergEATest, RawSamplesBecomeATraceInDecibels)
{
    ASSERT_TRUE(Tvl::Decode::createDecoder(103));
    DecoderKongsbergEA decoder;
    EXPECT_EQ(decoder.kind(), 103);
    EXPECT_EQ(decoder.groupingMode(), 0);
    DecodeResult result = decoder.decode(packetOf(raw(100, { 256, -512 })));
    EXPECT_EQ(result.messageId, 10005);
    EXPECT_EQ(result.status, 0);
    const auto &trace = only<Tvl::Data::RawDataSbp>(result);
    EXPECT_EQ(trace.getSource(), std::make_pair(3, 2));
    EXPECT_DOUBLE_EQ(trace.getTimeTag(), pingTime + 5.0);
    EXPECT_NEAR(trace.getDecodedTime(), pingTime, 1e-6);
    EXPECT_DOUBLE_EQ(trace.txFrequency(), 38000.0);
    EXPECT_EQ(trace.pingNumber(), 1u);
    EXPECT_DOUBLE_EQ(trace.soundVelocity(), 1500.0);
    EXPECT_DOUBLE_EQ(trace.sampleFrequency(), 8192.0);
    EXPECT_EQ(trace.sampleFormat(), 10);
    EXPECT_EQ(trace.startSample(), 100);
    EXPECT_EQ(trace.bottomSample(), 0);
    ASSERT_EQ(trace.samples().size(), 2u);
    EXPECT_NEAR(trace.samples()[0], -10.515124151839515, 1e-4);
    EXPECT_NEAR(trace.samples()[1], -19.45776549145953, 1e-4);

    // Offset 0: the first range is taken as 1 mm. The counter runs on.
    result = decoder.decode(packetOf(raw(0, { 0 })));
    EXPECT_NEAR(only<Tvl::Data::RawDataSbp>(result).samples()[0], -92.94195596833549, 1e-4);
    EXPECT_EQ(only<Tvl::Data::RawDataSbp>(result).pingNumber(), 2u);
    EXPECT_EQ(decoder.rawPingCounter(), 2);

    result = decoder.decode(packetOf(raw(0, {})));
    EXPECT_EQ(result.messageId, 10005);
    EXPECT_TRUE(only<Tvl::Data::RawDataSbp>(result).samples().empty());
}

TEST(DecoderKongsbergEATest, SounderClockOnLocalTimeIsMovedToTheNearestHour)
{
    const quint64 threeHoursAhead = fileTime + 3ull * 3600ull * 10000000ull;
    const DecodeResult result
        = DecoderKongsbergEA().decode(packetOf(raw(5, { 1 }, threeHoursAhead)));
    EXPECT_NEAR(only<Tvl::Data::RawDataSbp>(result).getDecodedTime(), pingTime, 1e-6);
}

TEST(DecoderKongsbergEATest, AsciiTelegramAcrossMidnight)
{
    // Received at 2023-03-15 00:00:01 UTC.
    const double received = 1678838401.0;
    const QByteArray telegram = "D1,23595999,12.34,-20.5,1,x,y,0.75,1480.5\r\n";
    DecodeResult result = DecoderKongsbergEA().decode(packetOf(telegram, received));
    EXPECT_EQ(result.messageId, 10006);
    const auto &sounding = only<Tvl::Data::RawDataSbe>(result);
    EXPECT_EQ(sounding.getSource(), std::make_pair(3, 1));
    EXPECT_NEAR(sounding.getDecodedTime(), 1678838399.99, 1e-6);
    EXPECT_DOUBLE_EQ(sounding.getTimeTag(), received);
    EXPECT_DOUBLE_EQ(sounding.getDepth(), 12.34);
    EXPECT_DOUBLE_EQ(sounding.getIntensity(), -20.5);
    EXPECT_DOUBLE_EQ(sounding.getDraft(), 0.75);
    EXPECT_DOUBLE_EQ(sounding.getSoundVelocity(), 1480.5);

    // Milliseconds after the seconds.
    result = DecoderKongsbergEA().decode(
        packetOf("D2,102030123,5.0,0,2,x,y,0.5,1500", pingTime + 5.0));
    EXPECT_NEAR(only<Tvl::Data::RawDataSbe>(result).getDecodedTime(), pingTime + 0.123, 1e-6);

    for (const QByteArray &bad : { QByteArray("D1,123"), QByteArray("D1,1020,1,2,3,4,5,6,7"),
             QByteArray("DX1,10203000,1,2,3,4,5,6,7"), QByteArray("X1,10203000,1,2,3,4,5,6,7") }) {
        result = DecoderKongsbergEA().decode(packetOf(bad));
        EXPECT_EQ(result.messageId, 0) << bad.constData();
        EXPECT_TRUE(result.items.empty());
    }
}

TEST(DecoderKongsbergEATest, BinaryTelegramLayoutsBySize)
{
    DecodeResult result = DecoderKongsbergEA().decode(packetOf(binaryDepth(36, "10203050")));
    EXPECT_EQ(result.messageId, 10012);
    const auto &long36 = only<Tvl::Data::RawDataSbe>(result);
    EXPECT_EQ(long36.getSource().second, 3);
    EXPECT_NEAR(long36.getDecodedTime(), pingTime + 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(long36.getDepth(), 25.5);
    EXPECT_DOUBLE_EQ(long36.getIntensity(), -30.25);
    EXPECT_DOUBLE_EQ(long36.getSoundVelocity(), 1510.0);
    EXPECT_DOUBLE_EQ(long36.getDraft(), 0.75);

    result = DecoderKongsbergEA().decode(packetOf(binaryDepth(32, "10203050")));
    const auto &short32 = only<Tvl::Data::RawDataSbe>(result);
    EXPECT_DOUBLE_EQ(short32.getSoundVelocity(), 1490.0);
    EXPECT_DOUBLE_EQ(short32.getDraft(), 0.5);

    EXPECT_TRUE(DecoderKongsbergEA().decode(packetOf(binaryDepth(31, "10203050"))).items.empty());
    // Samples announced past the datagram.
    QByteArray cut = raw(0, { 1, 2 });
    cut.chop(1);
    result = DecoderKongsbergEA().decode(packetOf(cut));
    EXPECT_EQ(result.messageId, 10005);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(DecoderKongsbergEA().decode(packetOf(raw(0, {}).left(83))).messageId, 0);
}
