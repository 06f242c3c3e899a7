#include "decode/decoders/DecoderOdomEchotracMk3.h"

#include "EchotracMk3TestPackets.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderOdomEchotracMk3;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace EchotracMk3TestPackets;

namespace {

constexpr double timeTag = 1678789300.0;
// 2023-03-14 10:20:30.5 UTC.
constexpr double zdaTime = 1678789230.5;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 11;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

const QByteArray zda = navigation("$GPZDA,102030.50,14,03,2023,00,00*00", 1000);

template <typename T> const T &item(const DecodeResult &result, size_t index)
{
    return dynamic_cast<const T &>(*result.items.at(index));
}

} // namespace

TEST(DecoderOdomEchotracMk3Test, AcousticPacketDatedByTheLastZda)
{
    const auto created = Tvl::Decode::createDecoder(101);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->kind(), 101);
    EXPECT_EQ(created->groupingMode(), 0);

    DecoderOdomEchotracMk3 decoder;
    DecodeResult result = decoder.decode(packetOf(zda));
    EXPECT_EQ(result.messageId, 10004);
    EXPECT_EQ(result.keepFlag, 1);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.items.empty());
    EXPECT_DOUBLE_EQ(decoder.clockToTime(1000), zdaTime);

    result = decoder.decode(packetOf(acoustic(Acoustic())));
    EXPECT_EQ(result.messageId, 10001);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 2u);
    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 0);
    EXPECT_EQ(sounding.getSource(), std::make_pair(11, 1));
    EXPECT_DOUBLE_EQ(sounding.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(sounding.getDecodedTime(), zdaTime + 4.0);
    EXPECT_EQ(sounding.getPingNumber(), 77u);
    // 12.34 m plus 0.10 m of applied heave.
    EXPECT_NEAR(sounding.getDepth(), 12.44, 1e-9);
    EXPECT_NEAR(sounding.getDraft(), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(sounding.getSoundVelocity(), 1500.0);

    // Eight samples at 400 Hz over 15 m: 1500 m/s.
    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 1);
    EXPECT_EQ(trace.getSource(), std::make_pair(11, 1));
    EXPECT_DOUBLE_EQ(trace.getDecodedTime(), zdaTime + 4.0);
    EXPECT_EQ(trace.pingNumber(), 77u);
    EXPECT_DOUBLE_EQ(trace.soundVelocity(), 1500.0);
    EXPECT_EQ(trace.sampleFormat(), 9);
    EXPECT_DOUBLE_EQ(trace.sampleFrequency(), 400.0);
    EXPECT_EQ(trace.bottomSample(), 6);
    EXPECT_EQ(trace.startSample(), 2);
    ASSERT_EQ(trace.samples().size(), 8u);
    EXPECT_FLOAT_EQ(trace.samples()[0], 5.0f);
    EXPECT_FLOAT_EQ(trace.samples()[1], 0.0f);
    EXPECT_FLOAT_EQ(trace.samples()[2], 1.0f);
    EXPECT_FLOAT_EQ(trace.samples()[3], 2.0f);
}

TEST(DecoderOdomEchotracMk3Test, BeforeAnyZdaTheModeDecides)
{
    DecodeResult result = DecoderOdomEchotracMk3(0).decode(packetOf(acoustic(Acoustic())));
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0]->getDecodedTime(), 0.0);
    result = DecoderOdomEchotracMk3(1).decode(packetOf(acoustic(Acoustic())));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
}

TEST(DecoderOdomEchotracMk3Test, FeetSixteenBitSamplesAndMissingRate)
{
    Acoustic feet;
    feet.header = "#MK3,2,F";
    feet.format = 2;
    feet.heave = 0;
    feet.rate = 0;
    feet.samples = { 65535, 0 };
    DecoderOdomEchotracMk3 decoder;
    const DecodeResult result = decoder.decode(packetOf(acoustic(feet)));
    EXPECT_EQ(result.messageId, 10014);
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(decoder.unitCode(), 101);
    EXPECT_EQ(decoder.channel(), 2);
    EXPECT_DOUBLE_EQ(decoder.soundVelocity(), 1500.0);
    const auto &sounding = item<Tvl::Data::RawDataSbe>(result, 0);
    EXPECT_EQ(sounding.getSource().second, 2);
    // 1234 tenths of a survey foot.
    EXPECT_NEAR(sounding.getDepth(), 37.612395224640004, 1e-9);
    EXPECT_FALSE(sounding.hasSoundVelocity());
    const auto &trace = item<Tvl::Data::RawDataSbp>(result, 1);
    // Two samples over 2 x 15 / 1500 s.
    EXPECT_NEAR(trace.sampleFrequency(), 100.0, 1e-9);
    EXPECT_FLOAT_EQ(trace.samples()[0], 5.0f);
    EXPECT_FLOAT_EQ(trace.samples()[1], 0.0f);
    EXPECT_NEAR(DecoderOdomEchotracMk3::unitScale(101), 0.03048006096, 1e-15);
    EXPECT_DOUBLE_EQ(DecoderOdomEchotracMk3::unitScale(100), 0.01);
}

TEST(DecoderOdomEchotracMk3Test, OtherPacketsAndBuilders)
{
    DecoderOdomEchotracMk3 decoder;
    const QByteArray noZda = navigation("$GPGGA,1,2,3,4,5,6,7", 1);
    EXPECT_EQ(decoder.decode(packetOf(noZda)).messageId, 0);
    const QByteArray annotation = DecoderOdomEchotracMk3::annotationPacket("Line 7 start");
    ASSERT_EQ(annotation.size(), 118);
    EXPECT_EQ(annotation.left(8), "#MK3,N,M");
    EXPECT_EQ(annotation.mid(18, 12), "Line 7 start");
    EXPECT_TRUE(DecoderOdomEchotracMk3::isAnnotationPacket(annotation.constData(), 118));
    EXPECT_FALSE(DecoderOdomEchotracMk3::isAnnotationPacket(zda.constData(), 118));
    DecodeResult result = decoder.decode(packetOf(annotation));
    EXPECT_EQ(result.messageId, 10004);
    EXPECT_EQ(result.keepFlag, 2);
    EXPECT_EQ(DecoderOdomEchotracMk3::annotationPacket(QString(150, 'x')).size(), 118);

    const QByteArray parameter = DecoderOdomEchotracMk3::parameterPacket(0x0102, 0x03040506);
    EXPECT_EQ(parameter.toHex(), QByteArray("234d4b332c502c4d00000000010203040506"));
    result = decoder.decode(packetOf(parameter));
    EXPECT_EQ(result.messageId, 10013);
    EXPECT_EQ(result.keepFlag, 2);
    EXPECT_EQ(result.status, 0);

    // Samples past the end, another type, another header, too short.
    const QByteArray cut = acoustic(Acoustic()).left(60);
    for (const QByteArray &bytes : { cut, QByteArray("#MK3,X,M") + QByteArray(60, '\0'),
             QByteArray("#MK2,1,M") + QByteArray(60, '\0'), QByteArray("#MK") }) {
        result = DecoderOdomEchotracMk3().decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_TRUE(result.items.empty());
    }
}
