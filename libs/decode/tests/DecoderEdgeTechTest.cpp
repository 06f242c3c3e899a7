#include "decode/decoders/DecoderEdgeTech.h"

#include "EdgeTechTestMessages.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderEdgeTech;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace EdgeTechTestMessages;

namespace {

constexpr double timeTag = 1700000100.0;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 6;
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

const Point points[] = { { 1000, 100, 80, 0x20, 0xE0 }, { 500, -300, 3, 0x00, 0x40 } };

} // namespace

TEST(DecoderEdgeTechTest, RegistryMakesItWithTheDefaultVelocity)
{
    const auto created = Tvl::Decode::createDecoder(126);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->kind(), 126);
    EXPECT_EQ(created->groupingMode(), 0);
    EXPECT_EQ(created->fragmentSize(), 0);
    const auto *edgeTech = dynamic_cast<DecoderEdgeTech *>(created.get());
    ASSERT_NE(edgeTech, nullptr);
    EXPECT_DOUBLE_EQ(edgeTech->soundVelocity(), 1500.0);
    EXPECT_FALSE(edgeTech->positionFromStatus());
}

TEST(DecoderEdgeTechTest, BathymetryBecomesAPingOfItsChannel)
{
    DecoderEdgeTech decoder(false, 1500.0);
    DecodeResult result = decoder.decode(packetOf(bathymetry(1, { points[0], points[1] })));
    EXPECT_EQ(result.messageId, 10550);
    EXPECT_EQ(result.decoderKind, 126);
    EXPECT_EQ(result.status, 0);
    const auto &ping = only<Tvl::Data::RawDataMbe>(result);
    EXPECT_EQ(ping.getSource(), std::make_pair(6, 2));
    EXPECT_DOUBLE_EQ(ping.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(ping.getDecodedTime(), 1700000000.125);
    EXPECT_EQ(ping.pingNumber(), 321u);
    EXPECT_DOUBLE_EQ(ping.pulseWidth(), 0.00025);
    EXPECT_EQ(ping.txFrequency(), 200000);
    EXPECT_DOUBLE_EQ(ping.soundVelocity(), 1500.0);
    EXPECT_EQ(ping.pingFlags() & 0x200, 0x200);
    ASSERT_EQ(ping.beams().size(), 2u);
    // Starboard: 100 x 0.01 negated.
    const Tvl::Data::MbeBeam &first = ping.beams()[0];
    EXPECT_EQ(first.beamNumber, 1);
    EXPECT_NEAR(first.beamAngle, -1.0, 1e-6);
    EXPECT_NEAR(first.travelTime, 1000 * 0.0001 + 0.002, 1e-7);
    EXPECT_FLOAT_EQ(first.intensity, 40.0f);
    EXPECT_FLOAT_EQ(first.quality, 7.0f);
    EXPECT_EQ(first.flags, 0x100);
    const Tvl::Data::MbeBeam &second = ping.beams()[1];
    EXPECT_NEAR(second.beamAngle, 3.0, 1e-6);
    EXPECT_FLOAT_EQ(second.intensity, 1.5f);
    EXPECT_FLOAT_EQ(second.quality, 2.0f);
    EXPECT_EQ(second.flags, 0);

    // Port keeps the sign and slot 1.
    result = decoder.decode(packetOf(bathymetry(0, { points[0] })));
    EXPECT_EQ(only<Tvl::Data::RawDataMbe>(result).getSource().second, 1);
    EXPECT_NEAR(only<Tvl::Data::RawDataMbe>(result).beams()[0].beamAngle, 1.0, 1e-6);
}

TEST(DecoderEdgeTechTest, SensorVelocityServesTheNextPings)
{
    DecoderEdgeTech decoder(false, 1500.0);
    DecodeResult result = decoder.decode(packetOf(sensor(0x30, 1480.0f, 3.25f)));
    EXPECT_EQ(result.messageId, 10554);
    EXPECT_EQ(result.keepFlag, 2);
    const auto &aux = only<Tvl::Data::RawDataAux>(result);
    EXPECT_DOUBLE_EQ(aux.getDecodedTime(), 1700000001.0);
    ASSERT_EQ(aux.values().size(), 2u);
    EXPECT_EQ(aux.values()[0].itemType, 5);
    EXPECT_EQ(aux.values()[0].unitCode, 200);
    EXPECT_DOUBLE_EQ(aux.values()[0].value.toDouble(), 1480.0);
    EXPECT_EQ(aux.values()[1].itemType, 6);
    EXPECT_EQ(aux.values()[1].unitCode, 100);
    EXPECT_DOUBLE_EQ(aux.values()[1].value.toDouble(), 3.25);
    EXPECT_DOUBLE_EQ(decoder.soundVelocity(), 1480.0);
    result = decoder.decode(packetOf(bathymetry(0, { points[0] })));
    EXPECT_DOUBLE_EQ(only<Tvl::Data::RawDataMbe>(result).soundVelocity(), 1480.0);

    // Depth alone leaves the velocity; no flag gives nothing.
    result = decoder.decode(packetOf(sensor(0x20, 1400.0f, 2.0f)));
    EXPECT_EQ(only<Tvl::Data::RawDataAux>(result).values().size(), 1u);
    EXPECT_DOUBLE_EQ(decoder.soundVelocity(), 1480.0);
    EXPECT_TRUE(decoder.decode(packetOf(sensor(0x01, 1400.0f, 2.0f))).items.empty());
}

TEST(DecoderEdgeTechTest, AttitudeSlotsFollowWhatIsValid)
{
    struct Case
    {
        quint32 valid;
        qint32 slot;
        bool heading;
        bool attitude;
    };
    const Case cases[]
        = { { 0x1, 2, true, false }, { 0x4, 3, false, true }, { 0xF, 1, true, true } };
    for (const Case &c : cases) {
        Message m(3001, 44);
        auto w = m.at(16);
        w.u32(1700000003u);
        w.u32(0);
        w.u32(c.valid);
        w.f32(45.5f);
        w.f32(-0.25f);
        w.f32(1.5f);
        w.f32(-2.5f);
        const DecodeResult result = DecoderEdgeTech(false, 1500.0).decode(packetOf(m.bytes()));
        EXPECT_EQ(result.messageId, 10551);
        const auto &motion = only<Tvl::Data::RawDataMotion>(result);
        EXPECT_EQ(motion.getSource().second, c.slot);
        EXPECT_EQ(motion.hasHeading(), c.heading);
        EXPECT_EQ(motion.hasPitch(), c.attitude);
        if (c.attitude) {
            EXPECT_DOUBLE_EQ(motion.getPitch(), 1.5);
            EXPECT_DOUBLE_EQ(motion.getRoll(), -2.5);
            EXPECT_DOUBLE_EQ(motion.getHeave(), -0.25);
        }
        if (c.heading) {
            EXPECT_DOUBLE_EQ(motion.getHeading(), 45.5);
        }
    }
    Message none(3001, 44);
    EXPECT_TRUE(DecoderEdgeTech(false, 1500.0).decode(packetOf(none.bytes())).items.empty());
}

TEST(DecoderEdgeTechTest, PositionsWaitForStatusOnceOneHasCome)
{
    DecoderEdgeTech decoder(false, 1500.0);
    DecodeResult result = decoder.decode(packetOf(status(1, '4', '2')));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
    EXPECT_TRUE(decoder.positionFromStatus());

    DecoderEdgeTech fresh(false, 1500.0);
    result = fresh.decode(packetOf(position(0x8, 52.5, 4.25)));
    EXPECT_EQ(result.messageId, 10552);
    const auto &direct = only<Tvl::Data::RawDataPos>(result);
    EXPECT_EQ(direct.getSource(), std::make_pair(6, 0));
    EXPECT_DOUBLE_EQ(direct.getLatitude(), 52.5);
    EXPECT_DOUBLE_EQ(direct.getLongitude(), 4.25);
    EXPECT_DOUBLE_EQ(direct.getZ(), 12.5);
    EXPECT_DOUBLE_EQ(direct.getDecodedTime(), 1700000002.5);
    EXPECT_EQ(direct.getPositionMode(), 0);

    // The first status has nothing held yet; from then on positions wait for one.
    result = fresh.decode(packetOf(status(2, '4', '2')));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());
    result = fresh.decode(packetOf(position(0x8, 52.5, 4.25)));
    EXPECT_EQ(result.messageId, 10552);
    EXPECT_EQ(result.keepFlag, 1);
    EXPECT_TRUE(result.items.empty());
    result = fresh.decode(packetOf(status(2, '4', '2')));
    EXPECT_EQ(result.messageId, 10553);
    EXPECT_EQ(only<Tvl::Data::RawDataPos>(result).getPositionMode(), 2);
    EXPECT_DOUBLE_EQ(only<Tvl::Data::RawDataPos>(result).getLatitude(), 52.5);

    fresh.decode(packetOf(position(0x2, 52.0, 4.0)));
    result = fresh.decode(packetOf(status(1, '4', '2')));
    const auto &projected = only<Tvl::Data::RawDataPos>(result);
    EXPECT_EQ(projected.getPositionMode(), 4);
    EXPECT_FALSE(projected.isGeographic());
    EXPECT_DOUBLE_EQ(projected.getX(), 500000.0);
    EXPECT_DOUBLE_EQ(projected.getY(), 5700000.0);
    // Each status sends the held position again.
    result = fresh.decode(packetOf(status(0, '4', '2')));
    EXPECT_EQ(only<Tvl::Data::RawDataPos>(result).getPositionMode(), 0);
    // Neither kind of position flagged.
    fresh.decode(packetOf(position(0x1, 52.0, 4.0)));
    EXPECT_TRUE(fresh.decode(packetOf(status(1, '4', '2'))).items.empty());
}

TEST(DecoderEdgeTechTest, ShortOrOldMessagesGiveNothing)
{
    DecoderEdgeTech decoder(false, 1500.0);
    DecodeResult result = decoder.decode(packetOf(bathymetry(0, { points[0] }, 3)));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_TRUE(result.items.empty());

    // Points announced beyond the message.
    QByteArray pastEnd = bathymetry(0, { points[0] });
    Tvl::Util::ByteWriter w(pastEnd);
    w.seek(28);
    w.u16(2);
    result = decoder.decode(packetOf(pastEnd));
    EXPECT_EQ(result.messageId, 10550);
    EXPECT_TRUE(result.items.empty());

    const QByteArray cut = bathymetry(0, { points[0] });
    for (const QByteArray &bytes : { cut.left(16), cut.left(cut.size() - 1), QByteArray() })
        EXPECT_TRUE(decoder.decode(packetOf(bytes)).items.empty());
    EXPECT_EQ(decoder.decode(packetOf(Message(2002, 40).bytes())).messageId, 0);
}

TEST(DecoderEdgeTechTest, PitchRollMessageReading)
{
    Message m(2020, 56);
    auto w = m.at(16);
    w.u32(1700000004u);
    w.u32(250);
    w.seek(40);
    w.i16(8192);
    w.i16(-4096);
    w.seek(48);
    w.i16(-150);
    w.u16(12345);
    w.u32(0x240);
    const DecodeResult result = DecoderEdgeTech::decodePitchRoll2020(packetOf(m.bytes()));
    EXPECT_EQ(result.messageId, 10555);
    const auto &motion = only<Tvl::Data::RawDataMotion>(result);
    EXPECT_EQ(motion.getSource().second, 1);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), 1700000004.25);
    EXPECT_DOUBLE_EQ(motion.getPitch(), 45.0);
    EXPECT_DOUBLE_EQ(motion.getRoll(), -22.5);
    EXPECT_DOUBLE_EQ(motion.getHeave(), -0.15);
    EXPECT_DOUBLE_EQ(motion.getHeading(), 12.345);
}
