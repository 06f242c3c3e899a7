#include "decode/decoders/DecoderTeledyneOdomMB1.h"

#include "OdomMb1TestPackets.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/parsers/OdomMb1Records.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderTeledyneOdomMB1;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using namespace OdomMb1TestPackets;

namespace {

constexpr double timeTag = 1700000100.0;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 9;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

QByteArray sonarHeader(
    int size, quint32 settings, quint32 bathy, quint32 snippets, quint32 sidescan)
{
    QByteArray bytes(size, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.write("TDYMB01", 7);
    w.seek(41);
    w.u32(settings);
    w.seek(53);
    w.u32(bathy);
    w.seek(61);
    w.u32(snippets);
    w.seek(69);
    w.u32(sidescan);
    return bytes;
}

} // namespace

TEST(DecoderTeledyneOdomMB1Test, RecordKindsAndNames)
{
    struct Case
    {
        QByteArray bytes;
        qint32 kind;
    };
    const Case cases[] = {
        { QByteArray("TDYRTA1"), 0 },
        { QByteArray("TDYRTA1x"), 1 },
        { sonarHeader(93, 1, 1, 1, 1), 2 },
        { sonarHeader(92, 1, 1, 1, 1), 0 },
        { sonarHeader(93, 0, 1, 1, 1), 3 },
        { sonarHeader(93, 1, 0, 0, 1), 4 },
        { sonarHeader(93, 1, 0, 0, 0), 0 },
        { QByteArray("TDYXX01") + QByteArray(100, '\1'), 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Tvl::Decode::odomMb1RecordType(c.bytes.constData(), c.bytes.size()), c.kind)
            << c.bytes.size();
    const char *names[] = { "Unknown", "RTA Serial", "Bathy", "Snippets", "Sidescan" };
    for (qint32 kind = 0; kind < 5; ++kind)
        EXPECT_EQ(Tvl::Decode::odomMb1RecordTypeName(kind), names[kind]);
    EXPECT_TRUE(Tvl::Decode::odomMb1RecordTypeName(5).isEmpty());

    const QByteArray ping = bathy();
    EXPECT_DOUBLE_EQ(Tvl::Decode::odomMb1SonarTime(ping.constData() + 100, 106), 1700000000.25);
    EXPECT_EQ(Tvl::Decode::odomMb1SonarTime(ping.constData() + 100, 22), 0.0);
    const QByteArray serial = rta("x");
    EXPECT_DOUBLE_EQ(
        Tvl::Decode::odomMb1SerialTime(serial.constData(), serial.size()), 1700000000.5);
}

TEST(DecoderTeledyneOdomMB1Test, BathySectionBecomesAPing)
{
    DecoderTeledyneOdomMB1 decoder;
    EXPECT_EQ(decoder.kind(), 125);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    ASSERT_TRUE(Tvl::Decode::createDecoder(125));

    DecodeResult result = decoder.decode(packetOf(bathy()));
    EXPECT_EQ(result.messageId, 10526);
    EXPECT_EQ(result.decoderKind, 125);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &ping = dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items[0]);
    EXPECT_EQ(ping.getSource(), std::make_pair(9, 2));
    EXPECT_DOUBLE_EQ(ping.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(ping.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(ping.pingNumber(), 555u);
    EXPECT_DOUBLE_EQ(ping.soundVelocity(), 1500.0);
    ASSERT_EQ(ping.beams().size(), 2u);
    EXPECT_EQ(ping.beams()[0].beamNumber, 1);
    EXPECT_NEAR(ping.beams()[0].beamAngle, -28.64788975654116, 1e-4);
    EXPECT_NEAR(ping.beams()[0].tiltAngle, 7.16197243913529, 1e-5);
    EXPECT_NEAR(ping.beams()[0].travelTime, 0.02, 1e-9);
    EXPECT_FLOAT_EQ(ping.beams()[0].quality, 3.0f);
    EXPECT_FLOAT_EQ(ping.beams()[0].intensity, 0.0f);
    EXPECT_NEAR(ping.beams()[1].beamAngle, 14.32394487827058, 1e-4);
    EXPECT_NEAR(ping.beams()[1].travelTime, 0.04, 1e-9);
    EXPECT_FLOAT_EQ(ping.beams()[1].quality, 1.0f);

    result = decoder.decode(packetOf(bathy(false, false)));
    ASSERT_EQ(result.items.size(), 1u);
    const auto &bare = dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items[0]);
    EXPECT_EQ(bare.getDecodedTime(), 0.0);
    EXPECT_FLOAT_EQ(bare.beams()[1].quality, 0.0f);
}

TEST(DecoderTeledyneOdomMB1Test, ShortSonarRecordsGiveNothing)
{
    QByteArray manyBeams = bathy();
    Tvl::Util::ByteWriter w(manyBeams);
    w.seek(160);
    w.u16(3);
    QByteArray sizeTooBig = bathy();
    Tvl::Util::ByteWriter s(sizeTooBig);
    s.seek(7);
    s.u32(207);
    for (const QByteArray &bytes : { manyBeams, sizeTooBig, bathy().left(92) }) {
        const DecodeResult result = DecoderTeledyneOdomMB1().decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_TRUE(result.items.empty());
    }
}

TEST(DecoderTeledyneOdomMB1Test, SerialSentencesTakeTheirTimes)
{
    DecoderTeledyneOdomMB1 decoder;
    decoder.configure({}, {});
    EXPECT_TRUE(decoder.useNmeaTime());
    const QByteArray gga = rta("$GPGGA,221319.00,5000.000,N,00400.000,E,1,08,0.9,5.0,M,46.9,M,,");
    DecodeResult result = decoder.decode(packetOf(gga));
    EXPECT_EQ(result.messageId, 10527);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &own = dynamic_cast<const Tvl::Data::RawDataPos &>(*result.items[0]);
    EXPECT_EQ(own.getSource(), std::make_pair(9, 0));
    EXPECT_DOUBLE_EQ(own.getDecodedTime(), 1699999999.0);
    EXPECT_DOUBLE_EQ(own.getTimeTag(), timeTag);

    sDriverSettings settings;
    settings.detailedSettings.insert("UseNmeaTime", false);
    decoder.configure(settings, {});
    result = decoder.decode(packetOf(gga));
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_DOUBLE_EQ(result.items[0]->getDecodedTime(), 1700000000.5);

    result = decoder.decode(packetOf(rta("$GPHDT,271.5,T")));
    EXPECT_EQ(result.messageId, 10527);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &heading = dynamic_cast<const Tvl::Data::RawDataMotion &>(*result.items[0]);
    EXPECT_EQ(heading.getSource(), std::make_pair(9, 101));
    EXPECT_DOUBLE_EQ(heading.getDecodedTime(), 1700000000.5);
    result = decoder.decode(packetOf(rta("$PRDID,1.5,-0.5,90.0")));
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(
        dynamic_cast<const Tvl::Data::RawDataMotion &>(*result.items[0]).getSource().second, 100);

    const QByteArray unknown = rta("$GPXYZ,1,2,3");
    QByteArray longText = rta("$GPHDT,271.5,T");
    Tvl::Util::ByteWriter w(longText);
    w.seek(27);
    w.u32(100);
    for (const QByteArray &bytes : { unknown, longText, rta("").left(30) }) {
        result = decoder.decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
    }
}
