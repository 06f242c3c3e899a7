/*
 * Feeds synthetic laser and position packets to the decoder and checks how firings are collected
 * into revolutions. A laser packet gives an item only when the azimuth passes 360 degrees; until
 * then its points stay in the decoder, so several tests send packets in sequence to one decoder.
 * Scanner time counts microseconds within the hour and is completed from the packet's time tag.
 * Position packets give an auxiliary item and influence a flag on later scans.
 */
#include "decode/decoders/DecoderVelodyne.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

// 2023-11-14 22:00:10 UTC; the scanner's clock counts from 22:00.
constexpr double timeTag = 1699999210.0;
// Ten seconds before timeTag. Scanner stamps are added to this, so 1000000 microseconds gives
// topOfHour + 1.0.
constexpr double topOfHour = 1699999200.0;
constexpr quint8 vlp16 = 0x22;
constexpr quint8 vlp32c = 0x28;

// Returns null both for a wrong number of items and for an item of another type, so a single null
// check in the tests covers the two.
std::shared_ptr<RawDataLaser> onlyLaser(const DecodeResult &result)
{
    return result.items.size() == 1 ? std::dynamic_pointer_cast<RawDataLaser>(result.items[0])
                                    : nullptr;
}

// Returns the first point with this beam number, or null. The pointer leads into the laser's own
// points and is valid only as long as that item lives.
const LaserPoint *beam(const RawDataLaser &laser, qint32 number)
{
    for (const LaserPoint &point : laser.points())
        if (point.beamNumber == number)
            return &point;
    return nullptr;
}

} // namespace

TEST(DecoderVelodyneTest, AnswersItsGrouping)
{
    DecoderVelodyne decoder;
    EXPECT_EQ(decoder.kind(), 116);
    EXPECT_EQ(decoder.groupingMode(), 3);
    EXPECT_EQ(decoder.fragmentSize(), 15360);
}

// Block azimuths 359.90 and 0.10: a step of 0.20 over the wrap, whose second firing of the
// first block at 360.00 = 0 begins the next revolution.
TEST(DecoderVelodyneTest, Vlp16WrapEndsTheRevolution)
{
    DecoderVelodyne decoder;
    // Azimuths are in hundredths of a degree, so 35990 is 359.90.
    const auto result
        = decodeLine(decoder, velodyneData(vlp16, velodyneAzimuths(35990), 1000000), timeTag, 3);
    EXPECT_EQ(result.messageId, 10060);
    EXPECT_EQ(result.status, 0);
    // Laser packets answer with keep flag 3, position packets further down with 1.
    EXPECT_EQ(result.keepFlag, 3);
    const auto laser = onlyLaser(result);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->getSource().first, 3);
    EXPECT_EQ(laser->pingNumber(), 1);
    EXPECT_FALSE(laser->laserFlag0());
    EXPECT_DOUBLE_EQ(laser->getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(laser->getDecodedTime(), topOfHour + 1.0);
    // One firing of 16 channels: only the first firing of the first block lies before the wrap.
    // The rest of the packet is stored for the next revolution.
    ASSERT_EQ(laser->points().size(), 16U);
    // VLP-16 channel angles: -15, 1, -13, 3, ...
    const float elevations[] = { -15, 1, -13, 3, -11, 5, -9, 7, -7, 9, -5, 11, -3, 13, -1, 15 };
    for (int channel = 0; channel < 16; ++channel) {
        const LaserPoint &point = laser->points()[std::size_t(channel)];
        EXPECT_EQ(point.beamNumber, channel + 1);
        EXPECT_FLOAT_EQ(point.quality, float(channel + 1));
        EXPECT_FLOAT_EQ(point.a, elevations[channel]);
        EXPECT_NEAR(point.b, 0.1, 1e-4); // -359.90 brought into -180..180
        EXPECT_FLOAT_EQ(point.c, 1.0F); // 500 x 2 mm
        EXPECT_FLOAT_EQ(point.intensity, 7.0F);
        // Channels fire one after another, 2.304 microseconds apart, so the last of the 16 is
        // delayed by 34.56 microseconds.
        EXPECT_NEAR(point.delay, channel * 2.304e-6, 1e-9);
    }

    // The next packet continues the revolution: no item, still a laser result.
    const auto next
        = decodeLine(decoder, velodyneData(vlp16, velodyneAzimuths(230), 1001327), timeTag);
    // No items together with status 0 means the packet was taken in. A packet that is not
    // recognised gives status 1 and message 0.
    EXPECT_TRUE(next.items.empty());
    EXPECT_EQ(next.messageId, 10060);
    EXPECT_EQ(next.status, 0);
}

// The half step of 0.10 degree places each second firing between its block and the next.
TEST(DecoderVelodyneTest, SecondFiringsLieHalfAStepOn)
{
    DecoderVelodyne decoder;
    // The first call is made for the points it leaves behind, those from 0.00 onwards. The second
    // packet starts at 359.90 again, and its own wrap closes the revolution that they began.
    decodeLine(decoder, velodyneData(vlp16, velodyneAzimuths(35990), 1000000), timeTag);
    const auto next = onlyLaser(
        decodeLine(decoder, velodyneData(vlp16, velodyneAzimuths(35990), 1001327), timeTag));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->pingNumber(), 2);
    // From 0.00 (the second firing of the first block) on: 0.10, 0.20, ... in 16s.
    ASSERT_GE(next->points().size(), 48U);
    EXPECT_NEAR(next->points()[0].b, 0.0, 1e-4);
    EXPECT_NEAR(next->points()[16].b, -0.1, 1e-4);
    EXPECT_NEAR(next->points()[32].b, -0.2, 1e-4);
}

TEST(DecoderVelodyneTest, PacketWithEthernetHeaderDecodesFromByte42)
{
    const QByteArray data = velodyneData(vlp16, velodyneAzimuths(35990), 1000000);
    // Two decoders are used, because one would carry its ping count and stored points from the
    // plain packet into the framed one.
    DecoderVelodyne plain;
    DecoderVelodyne framed;
    const auto expected = onlyLaser(decodeLine(plain, data, timeTag));
    // The prefix of 42 bytes has the size of the Ethernet, IPv4 and UDP headers together, 14 + 20
    // + 8. Its content is filler, so the result must not depend on it.
    const auto got = onlyLaser(decodeLine(framed, QByteArray(42, '\x5A') + data, timeTag));
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->points().size(), expected->points().size());
    EXPECT_DOUBLE_EQ(got->getDecodedTime(), expected->getDecodedTime());
    for (std::size_t i = 0; i < got->points().size(); ++i) {
        EXPECT_EQ(got->points()[i].beamNumber, expected->points()[i].beamNumber);
        EXPECT_FLOAT_EQ(got->points()[i].b, expected->points()[i].b);
    }
}

TEST(DecoderVelodyneTest, Vlp32cUsesFourMillimetresAndPairedChannels)
{
    DecoderVelodyne decoder;
    // Distance 250 in steps of 4 mm gives the same 1.0 m as 500 steps of 2 mm for the VLP-16.
    const auto laser = onlyLaser(
        decodeLine(decoder, velodyneData(vlp32c, velodyneAzimuths(35990), 2000000, 250), timeTag));
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->points().size(), 32U);
    const LaserPoint *first = beam(*laser, 1);
    const LaserPoint *second = beam(*laser, 2);
    const LaserPoint *third = beam(*laser, 3);
    ASSERT_TRUE(first && second && third);
    EXPECT_FLOAT_EQ(first->c, 1.0F);
    EXPECT_FLOAT_EQ(first->a, -25.0F);
    // Channel 0 is 1.4 degrees ahead of the firing azimuth: 361.3, i.e. -1.3 after negation.
    EXPECT_NEAR(first->b, -1.3, 1e-4);
    // The second channel lies 4.2 degrees behind the firing azimuth: 359.9 - 4.2 = 355.7, negated
    // and brought into range as 4.3.
    EXPECT_NEAR(second->b, -355.7 + 360.0, 1e-4);
    // The first two channels fire together and share one delay; the third belongs to the next
    // pair, one step of 2.304 microseconds later.
    EXPECT_DOUBLE_EQ(first->delay, second->delay);
    EXPECT_NEAR(third->delay - first->delay, 2.304e-6, 1e-9);
}

TEST(DecoderVelodyneTest, RevolutionWithoutDistancesGivesNoItem)
{
    DecoderVelodyne decoder;
    // The last argument sets all distances to 0. Such points are left out, and a revolution left
    // with none is not published, although the packet itself is valid and keeps status 0.
    const auto result
        = decodeLine(decoder, velodyneData(vlp16, velodyneAzimuths(35990), 1000000, 0), timeTag);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.messageId, 10060);
    EXPECT_EQ(result.status, 0);
}

TEST(DecoderVelodyneTest, UnknownProductIsNoPacket)
{
    DecoderVelodyne decoder;
    // 0x23 is neither of the two product codes used above, so the packet is refused before any
    // points are stored.
    const auto result
        = decodeLine(decoder, velodyneData(0x23, velodyneAzimuths(35990), 1000000), timeTag);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.messageId, 0);
    EXPECT_EQ(result.status, 1);
}

TEST(DecoderVelodyneTest, PositionPacketGivesStateOnceAndMarksTheScans)
{
    DecoderVelodyne decoder;
    // The values 40, 38 and 2 come back as the three auxiliary values, and the stamp of 1500000
    // microseconds as 1.5 s past the hour.
    const QByteArray position = velodynePosition(
        40, 38, 1500000, 2, "$GPRMC,220001,A,5230.0,N,00430.0,E,0.0,0.0,141123,,*00");
    const auto result = decodeLine(decoder, position, timeTag, 3);
    EXPECT_EQ(result.messageId, 10061);
    EXPECT_EQ(result.keepFlag, 1);
    ASSERT_EQ(result.items.size(), 1U);
    const auto aux = std::dynamic_pointer_cast<RawDataAux>(result.items[0]);
    ASSERT_NE(aux, nullptr);
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), topOfHour + 1.5);
    ASSERT_EQ(aux->values().size(), 3U);
    EXPECT_EQ(aux->values()[0].itemType, Tvl::SurveyConfig::ObsGeneric1);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(aux->values()[1].value.toDouble(), 38.0);
    EXPECT_DOUBLE_EQ(aux->values()[2].value.toDouble(), 2.0);

    // The same state is not published twice: the repeated packet is answered like one that was not
    // recognised, with message 0 and status 1.
    const auto again = decodeLine(decoder, position, timeTag);
    EXPECT_TRUE(again.items.empty());
    EXPECT_EQ(again.messageId, 0);
    EXPECT_EQ(again.status, 1);

    // The decoder must have seen the position packet before this scan. In the wrap test, where
    // none was sent, the same laser packet gives a false flag.
    const auto laser = onlyLaser(
        decodeLine(decoder, velodyneData(vlp16, velodyneAzimuths(35990), 1000000), timeTag));
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->laserFlag0());
}
