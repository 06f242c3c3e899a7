#include "decode/decoders/DecoderImagenex.h"

#include "ImagenexTestPings.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderImagenex;
using Tvl::Decode::ImagenexParser;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using namespace ImagenexTestPings;

namespace {

constexpr double timeTag = 1678789300.0;
// 2023-03-14 10:20:30 UTC.
constexpr double pingSecond = 1678789230.0;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 7;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

template <typename T> const T &item(const DecodeResult &result, size_t index)
{
    return dynamic_cast<const T &>(*result.items.at(index));
}

const QByteArray nmeaLines = "140320231020310000$GPHDT,90.5,T\r\n"
                             "140320231020320000$PRDID,1.0,2.0,3.0\r\n"
                             "14032023102033000\n"
                             "140320231020340000$GPGGA,100000.00,5000.000,N,00400.000,E,1,08,"
                             "0.9,5.0,M,46.9,M,,\r\n"
                             "140320231020350000$GPHDT,1.0,T";

} // namespace

TEST(DecoderImagenexTest, FormatsAndSettings)
{
    QByteArray short83P = ping83P().left(255);
    EXPECT_EQ(ImagenexParser::formatOf(short83P.constData(), 255), 0);
    const char *names[] = { "83P", "D1P", "83M", "P96", "XYZ" };
    const qint32 formats[] = { 1, 2, 3, 4, 0 };
    for (int i = 0; i < 5; ++i) {
        QByteArray bytes(256, '\0');
        bytes.replace(0, 3, names[i]);
        EXPECT_EQ(ImagenexParser::formatOf(bytes.constData(), 256), formats[i]) << names[i];
    }
    QByteArray m(300, '\0');
    m.replace(0, 3, "83M");
    DecoderImagenex decoder;
    EXPECT_EQ(decoder.kind(), 123);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.decode(packetOf(m)).messageId, 0);
    EXPECT_EQ(decoder.decode(packetOf(short83P)).messageId, 0);
    ASSERT_TRUE(Tvl::Decode::createDecoder(123));

    sDriverSettings settings;
    settings.detailedSettings.insert("UseMessageTimeTags", false);
    decoder.configure(settings, {});
    EXPECT_FALSE(decoder.useMessageTimeTags());
    decoder.configure({}, {});
    EXPECT_TRUE(decoder.useMessageTimeTags());
}

TEST(DecoderImagenexTest, Ping83PGivesAPingAndItsAttitude)
{
    const DecodeResult result = DecoderImagenex().decode(packetOf(ping83P()));
    EXPECT_EQ(result.messageId, 10088);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 2u);

    const auto &ping = item<Tvl::Data::RawDataMbe>(result, 0);
    EXPECT_EQ(ping.getSource(), std::make_pair(7, 0));
    EXPECT_DOUBLE_EQ(ping.getTimeTag(), timeTag);
    // 10:20:30.250 plus 0.05 less 0.01 s.
    EXPECT_NEAR(ping.getDecodedTime(), pingSecond + 0.25 + 0.04, 1e-6);
    EXPECT_DOUBLE_EQ(ping.soundVelocity(), 1495.0);
    EXPECT_EQ(ping.pingNumber(), 0x2345u);
    EXPECT_EQ(ping.txFrequency(), 260000);
    EXPECT_TRUE(ping.pingFlag4());
    EXPECT_FALSE(ping.pingFlag5());
    ASSERT_EQ(ping.beams().size(), 3u);
    const double travel[] = { 0.1, 0.05, 0.0 };
    for (size_t i = 0; i < 3; ++i) {
        const Tvl::Data::MbeBeam &beam = ping.beams()[i];
        EXPECT_EQ(beam.beamNumber, qint32(i + 1));
        EXPECT_FLOAT_EQ(beam.beamAngle, 60.0f - float(i));
        EXPECT_NEAR(beam.travelTime, travel[i], 1e-12);
        EXPECT_FLOAT_EQ(beam.intensity, 11.0f * (i + 1));
    }

    const auto &motion = item<Tvl::Data::RawDataMotion>(result, 1);
    EXPECT_EQ(motion.getSource().first, 7);
    EXPECT_NEAR(motion.getDecodedTime(), pingSecond + 0.25, 1e-6);
    EXPECT_NEAR(motion.getPitch(), 10.0, 1e-9);
    EXPECT_NEAR(motion.getRoll(), 0.0, 1e-9);
    EXPECT_NEAR(motion.getHeading(), 320.0, 1e-9);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.0);
}

TEST(DecoderImagenexTest, Ping83PVariants)
{
    // Float attitude, no beams, no velocity flag.
    const DecodeResult result = DecoderImagenex().decode(packetOf(ping83P(0, true, false)));
    ASSERT_EQ(result.items.size(), 1u);
    const auto &motion = item<Tvl::Data::RawDataMotion>(result, 0);
    EXPECT_DOUBLE_EQ(motion.getPitch(), 1.25);
    EXPECT_DOUBLE_EQ(motion.getRoll(), -2.5);
    EXPECT_DOUBLE_EQ(motion.getHeading(), 45.5);
    EXPECT_NEAR(motion.getHeave(), 0.3, 1e-7);

    ImagenexParser parser;
    const QByteArray bytes = ping83P(3, false, false);
    parser.parse83P(bytes.constData(), bytes.size(), 1, 0.0);
    EXPECT_DOUBLE_EQ(parser.pingHeader().soundVelocity, 1500.0);
    EXPECT_EQ(parser.sonarHeader().rangeResolution, 10);

    // Shorter than its total, and beams past the packet.
    QByteArray tooManyBeams = ping83P();
    Tvl::Util::ByteWriter w(tooManyBeams, QSysInfo::BigEndian);
    w.seek(70);
    w.u16(4);
    for (const QByteArray &bad : { ping83P().left(267), tooManyBeams })
        EXPECT_TRUE(DecoderImagenex().decode(packetOf(bad)).items.empty());
}

TEST(DecoderImagenexTest, TimeTexts)
{
    EXPECT_NEAR(ImagenexParser::timeFromText("140320231020302505"), pingSecond + 0.2505, 1e-6);
    EXPECT_EQ(ImagenexParser::timeFromText("14032023102030250"), 0.0);
    EXPECT_EQ(ImagenexParser::timeFromText("991320231020302505"), 0.0);
}

TEST(DecoderImagenexTest, PingD1PWithItsNmeaLines)
{
    DecoderImagenex decoder;
    DecodeResult result = decoder.decode(packetOf(pingD1P(nmeaLines)));
    EXPECT_EQ(result.messageId, 10089);
    ASSERT_EQ(result.items.size(), 4u);

    const auto &ping = item<Tvl::Data::RawDataMbe>(result, 0);
    EXPECT_EQ(ping.getSource(), std::make_pair(7, 2));
    EXPECT_NEAR(ping.getDecodedTime(), pingSecond + 0.2505, 1e-6);
    EXPECT_EQ(ping.txFrequency(), 240000);
    EXPECT_EQ(ping.pingNumber(), 7u);
    EXPECT_TRUE(ping.pingFlag4());
    EXPECT_TRUE(ping.pingFlag5());
    ASSERT_EQ(ping.beams().size(), 2u);
    EXPECT_FLOAT_EQ(ping.beams()[0].beamAngle, 55.0f);
    EXPECT_FLOAT_EQ(ping.beams()[1].beamAngle, 53.0f);
    EXPECT_NEAR(ping.beams()[0].travelTime, 0.01, 1e-12);
    EXPECT_NEAR(ping.beams()[1].travelTime, 0.02, 1e-12);
    EXPECT_FLOAT_EQ(ping.beams()[0].intensity, 1234.0f);

    const auto &heading = item<Tvl::Data::RawDataMotion>(result, 1);
    EXPECT_EQ(heading.getSource(), std::make_pair(7, 100));
    EXPECT_DOUBLE_EQ(heading.getHeading(), 90.5);
    EXPECT_DOUBLE_EQ(heading.getDecodedTime(), pingSecond + 1.0);
    const auto &attitude = item<Tvl::Data::RawDataMotion>(result, 2);
    EXPECT_EQ(attitude.getSource(), std::make_pair(7, 0));
    EXPECT_DOUBLE_EQ(attitude.getPitch(), 1.0);
    const auto &position = item<Tvl::Data::RawDataPos>(result, 3);
    EXPECT_DOUBLE_EQ(position.getLatitude(), 50.0);
    // The sentence's own 10:00:00.
    EXPECT_DOUBLE_EQ(position.getDecodedTime(), 1678788000.0);
    EXPECT_DOUBLE_EQ(position.getTimeTag(), timeTag);

    sDriverSettings settings;
    settings.detailedSettings.insert("UseMessageTimeTags", false);
    decoder.configure(settings, {});
    result = decoder.decode(packetOf(pingD1P(nmeaLines)));
    ASSERT_EQ(result.items.size(), 4u);
    EXPECT_DOUBLE_EQ(result.items[3]->getDecodedTime(), pingSecond + 4.0);

    // Lines said to reach past the packet are not read.
    QByteArray pastEnd = pingD1P(nmeaLines);
    Tvl::Util::ByteWriter w(pastEnd);
    w.seek(444);
    w.i32(256 + nmeaLines.size() + 1);
    EXPECT_EQ(decoder.decode(packetOf(pastEnd)).items.size(), 1u);
}

TEST(DecoderImagenexTest, PingP96HasNoOffsetAndNoLines)
{
    QByteArray bytes = pingD1P(nmeaLines);
    bytes.replace(0, 3, "P96");
    Tvl::Util::ByteWriter w(bytes);
    w.seek(400);
    w.f32(7.5f);
    w.u32(1234);
    w.f32(15.0f);
    w.u32(99);
    const DecodeResult result = DecoderImagenex().decode(packetOf(bytes));
    EXPECT_EQ(result.messageId, 10090);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &ping = item<Tvl::Data::RawDataMbe>(result, 0);
    EXPECT_EQ(ping.getSource().second, 0);
    EXPECT_FALSE(ping.pingFlag4());
    EXPECT_FLOAT_EQ(ping.beams()[0].beamAngle, 45.0f);
    EXPECT_NEAR(ping.beams()[1].travelTime, 0.02, 1e-12);
    EXPECT_FLOAT_EQ(ping.beams()[1].intensity, 99.0f);
}
