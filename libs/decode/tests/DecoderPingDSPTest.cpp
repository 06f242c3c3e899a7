#include "decode/decoders/DecoderPingDSP.h"

#include "PingDSPTestMessages.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

#include <vector>

using Tvl::Decode::DecoderPingDSP;
using Tvl::Decode::SonarDecodeOptions;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using namespace PingDSPTestMessages;

namespace {

constexpr double timeTag = 1700000100.0;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 8;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

DecoderPingDSP configured(bool useMbeBathy, bool internalMru, bool ownTime = true)
{
    SonarDecodeOptions options;
    options.posNmeaId = 10100;
    options.usePosNmeaTimeTag = ownTime;
    options.useMbeBathy = useMbeBathy;
    options.useInternalMru = internalMru;
    sDriverSettings settings;
    options.toSettings(settings.detailedSettings);
    DecoderPingDSP decoder;
    decoder.configure(settings, {});
    return decoder;
}

template <typename T> std::vector<const T *> itemsOf(const DecodeResult &result)
{
    std::vector<const T *> found;
    for (const auto &item : result.items) {
        if (const T *typed = dynamic_cast<const T *>(item.get()))
            found.push_back(typed);
    }
    return found;
}

const Point side1[] = { { 7.5f, 0.5f, 100.0f, 2.0f }, { 15.0f, -0.25f, 50.0f, 1.0f } };

} // namespace

TEST(DecoderPingDSPTest, OptionsComeFromTheSettingsOnlyWithAPositionId)
{
    SonarDecodeOptions defaults(QVariantMap {});
    EXPECT_EQ(defaults.posNmeaId, 0);
    EXPECT_TRUE(defaults.usePosNmeaTimeTag);
    EXPECT_TRUE(defaults.useMbeBathy);
    EXPECT_FALSE(defaults.useInternalMru);
    SonarDecodeOptions onlyId(QVariantMap { { "PosNmeaID", 10100 } });
    EXPECT_EQ(onlyId.posNmeaId, 10100);
    EXPECT_FALSE(onlyId.usePosNmeaTimeTag);
    EXPECT_FALSE(onlyId.useMbeBathy);
    EXPECT_FALSE(onlyId.useInternalMru);
    SonarDecodeOptions changed;
    changed.posNmeaId = 10103;
    changed.useMbeBathy = false;
    changed.useInternalMru = true;
    QVariantMap map;
    changed.toSettings(map);
    const SonarDecodeOptions back(map);
    EXPECT_EQ(back.posNmeaId, 10103);
    EXPECT_TRUE(back.usePosNmeaTimeTag);
    EXPECT_FALSE(back.useMbeBathy);
    EXPECT_TRUE(back.useInternalMru);

    DecoderPingDSP decoder;
    EXPECT_EQ(decoder.kind(), 118);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    ASSERT_TRUE(Tvl::Decode::createDecoder(118));
    EXPECT_EQ(Tvl::Decode::createDecoder(118)->kind(), 118);
}

TEST(DecoderPingDSPTest, EachSideWithPointsBecomesAPing)
{
    Message message;
    message.points(2, { side1[0], side1[1] }).points(3, { { 3.0f, 0.125f, 10.0f, 0.0f } });
    message.points(0, { { 30.0f, 1.0f, 1.0f, 1.0f } });
    const DecodeResult result = configured(true, false).decode(packetOf(message.bytes()));
    EXPECT_EQ(result.messageId, 10065);
    EXPECT_EQ(result.decoderKind, 118);
    EXPECT_EQ(result.status, 0);
    const auto pings = itemsOf<Tvl::Data::RawDataMbe>(result);
    ASSERT_EQ(pings.size(), 2u);

    const Tvl::Data::RawDataMbe &first = *pings[0];
    EXPECT_EQ(first.getSource(), std::make_pair(8, 1));
    EXPECT_DOUBLE_EQ(first.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(first.getDecodedTime(), 1700000000.5);
    EXPECT_EQ(first.pingNumber(), 42u);
    EXPECT_DOUBLE_EQ(first.soundVelocity(), 1480.0);
    EXPECT_EQ(first.txFrequency(), 550000);
    EXPECT_EQ(first.pingFlags() & 0x200, 0x200);
    ASSERT_EQ(first.beams().size(), 2u);
    EXPECT_EQ(first.beams()[0].beamNumber, 1);
    EXPECT_NEAR(first.beams()[0].beamAngle, 28.64788975654116, 1e-4);
    EXPECT_NEAR(first.beams()[0].travelTime, 0.01, 1e-12);
    EXPECT_FLOAT_EQ(first.beams()[0].intensity, 100.0f);
    EXPECT_FLOAT_EQ(first.beams()[0].quality, 2.0f);
    EXPECT_EQ(first.beams()[1].beamNumber, 2);
    EXPECT_NEAR(first.beams()[1].beamAngle, -14.32394487827058, 1e-4);
    EXPECT_NEAR(first.beams()[1].travelTime, 0.02, 1e-12);

    // Side 2 angles are negated.
    const Tvl::Data::RawDataMbe &second = *pings[1];
    EXPECT_EQ(second.getSource(), std::make_pair(8, 2));
    ASSERT_EQ(second.beams().size(), 1u);
    EXPECT_NEAR(second.beams()[0].beamAngle, -7.16197243913529, 1e-4);
    EXPECT_NEAR(second.beams()[0].travelTime, 0.004, 1e-12);

    // The bathymetry lists instead: only side 1 has points there.
    const DecodeResult bathy = configured(false, false).decode(packetOf(message.bytes()));
    const auto bathyPings = itemsOf<Tvl::Data::RawDataMbe>(bathy);
    ASSERT_EQ(bathyPings.size(), 1u);
    EXPECT_EQ(bathyPings[0]->getSource().second, 1);
    ASSERT_EQ(bathyPings[0]->beams().size(), 1u);
    EXPECT_NEAR(bathyPings[0]->beams()[0].travelTime, 0.04, 1e-12);
}

TEST(DecoderPingDSPTest, SensorSentencesGivePositionsAndMotion)
{
    Message message;
    message.sensors({ "$GPGST,120000.00,1.0,0.5,0.4,10.0,0.30,0.20,0.60",
        "$GPGGA,120000.00,5000.000,N,00400.000,E,4,10,0.8,10.0,M,47.0,M,1.0,0001", "$GPHDT,271.5,T",
        "$VNYCM,10.0,1.0,2.0,0,0,0,0,0,0,0,0,0,0", "$PRDID,1.5,-0.5,90.0",
        "$GPGLL,5000.000,N,00400.000,E,120000.00,A" });
    DecoderPingDSP decoder = configured(true, false);
    DecodeResult result = decoder.decode(packetOf(message.bytes()));
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(itemsOf<Tvl::Data::RawDataMbe>(result).empty());

    // Only the configured sentence id is a position.
    const auto positions = itemsOf<Tvl::Data::RawDataPos>(result);
    ASSERT_EQ(positions.size(), 1u);
    const Tvl::Data::RawDataPos &position = *positions[0];
    EXPECT_EQ(position.getSource(), std::make_pair(8, 0));
    EXPECT_DOUBLE_EQ(position.getLatitude(), 50.0);
    EXPECT_DOUBLE_EQ(position.getLongitude(), 4.0);
    EXPECT_DOUBLE_EQ(position.getTimeTag(), timeTag);
    // 12:00:00 on the day of the record time, 2023-11-14 22:13:20.
    EXPECT_DOUBLE_EQ(position.getDecodedTime(), 1699963200.0);
    EXPECT_DOUBLE_EQ(position.getErrorX(), 0.20);
    EXPECT_DOUBLE_EQ(position.getErrorY(), 0.30);
    EXPECT_DOUBLE_EQ(position.getErrorZ(), 0.60);

    // The internal motion sentence is ignored; the other attitude and the heading are used.
    const auto motion = itemsOf<Tvl::Data::RawDataMotion>(result);
    ASSERT_EQ(motion.size(), 2u);
    EXPECT_EQ(motion[0]->getSource(), std::make_pair(8, 4));
    EXPECT_DOUBLE_EQ(motion[0]->getHeading(), 271.5);
    EXPECT_DOUBLE_EQ(motion[0]->getDecodedTime(), 1700000000.25);
    EXPECT_EQ(motion[1]->getSource(), std::make_pair(8, 3));
    EXPECT_DOUBLE_EQ(motion[1]->getPitch(), 1.5);
    EXPECT_DOUBLE_EQ(motion[1]->getRoll(), -0.5);

    // With the internal sensor: the reverse. The heading still comes.
    DecoderPingDSP internal = configured(true, true, false);
    result = internal.decode(packetOf(message.bytes()));
    const auto internalMotion = itemsOf<Tvl::Data::RawDataMotion>(result);
    ASSERT_EQ(internalMotion.size(), 2u);
    EXPECT_EQ(internalMotion[0]->getSource().second, 4);
    EXPECT_EQ(internalMotion[1]->getSource().second, 3);
    EXPECT_DOUBLE_EQ(internalMotion[1]->getHeading(), 10.0);
    // Without the sentence's own time the position takes the record time.
    ASSERT_EQ(itemsOf<Tvl::Data::RawDataPos>(result).size(), 1u);
    EXPECT_DOUBLE_EQ(itemsOf<Tvl::Data::RawDataPos>(result)[0]->getDecodedTime(), 1700000000.25);
    EXPECT_DOUBLE_EQ(internal.positionErrors()[2], 0.60);
}

TEST(DecoderPingDSPTest, BadMessagesGiveNothing)
{
    Message message;
    message.points(2, { side1[0], side1[1] });
    QByteArray badPreamble = message.bytes();
    badPreamble[15] = char(0xB2);
    QByteArray listPastEnd = message.bytes();
    Tvl::Util::ByteWriter w(listPastEnd);
    w.seek(20 + 788);
    w.u32(1000);
    Message records;
    records.sensors({ "$GPHDT,271.5,T" });
    QByteArray recordsPastEnd = records.bytes();
    Tvl::Util::ByteWriter r(recordsPastEnd);
    r.seek(20 + 744);
    r.u32(900);

    const QByteArray cases[] = { message.bytes().left(20), message.bytes().left(840), badPreamble,
        listPastEnd, recordsPastEnd, QByteArray() };
    for (const QByteArray &bytes : cases) {
        const DecodeResult result = configured(true, false).decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 10065);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
    }
}
