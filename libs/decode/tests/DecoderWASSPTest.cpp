/*
 * Drives the sonar decoder with packets built in memory and checks pings, positions, motion and
 * time. With corrected intensities switched on, a raw ping is held until the corrected packet with
 * the same ping number arrives, so results depend on the order of calls on one decoder. Packets
 * can carry only a time of day, which is placed on a reference day taken from the first packet's
 * time tag or from a later sensor update. Damaged and unknown packets must give no items and leave
 * held pings alone.
 */
#include "decode/decoders/DecoderWASSP.h"

#include "WASSPTestPackets.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

using Tvl::Decode::DecoderWASSP;
using Tvl::Decode::WASSPPacketDecoder;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using namespace WASSPTestPackets;

namespace {

// 2021-06-01 10:30 UTC.
constexpr double timeTag = june2021 + 10.5 * 3600.0;

// The packet refers to the data of the given array without keeping it alive. Temporaries passed in
// the tests work because they last until the end of the full expression, which includes the decode
// call; a packet stored for later would need an array that outlives it.
DecoderPacket packetOf(const QByteArray &bytes, double tag = timeTag)
{
    DecoderPacket packet;
    packet.deviceId = 5;
    packet.timeTag = tag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

// Sets only the intensity option; the other settings keep their defaults.
DecoderWASSP configured(bool corrected)
{
    sDriverSettings settings;
    settings.detailedSettings.insert("UseCorrectedIntensities", corrected);
    DecoderWASSP decoder;
    decoder.configure(settings, {});
    return decoder;
}

// The reference belongs to the item inside the result, so the result must stay alive and unchanged
// while it is used. A missing item or one of another type throws and fails the test.
const Tvl::Data::RawDataMbe &ping(const DecodeResult &result, size_t index = 0)
{
    return dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items.at(index));
}

// Corrected packets carry intensities as 32-bit words, so the tests need the bit pattern of a
// float, not its converted value: 42.0 becomes 0x42280000. The copy avoids reading a float through
// a pointer of another type.
quint32 bitsOf(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

TEST(DecoderWASSPTest, AnswersItsKindAndReadsItsSettings)
{
    DecoderWASSP decoder;
    EXPECT_EQ(decoder.kind(), 110);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    EXPECT_FALSE(decoder.useCorrectedIntensities());
    EXPECT_TRUE(decoder.useMessageTimeTags());
    sDriverSettings settings;
    settings.detailedSettings.insert("UseMessageTimeTags", false);
    decoder.configure(settings, {});
    EXPECT_FALSE(decoder.useMessageTimeTags());
    // An empty configuration brings the default back, so configure replaces earlier settings
    // instead of adding to them.
    decoder.configure({}, {});
    EXPECT_TRUE(decoder.useMessageTimeTags());
    ASSERT_TRUE(Tvl::Decode::createDecoder(110));
    EXPECT_EQ(Tvl::Decode::createDecoder(110)->kind(), 110);
}

TEST(DecoderWASSPTest, RawBathymetryBecomesAPingAtOnce)
{
    DecoderWASSP decoder = configured(false);
    const DecodeResult result = decoder.decode(packetOf(threeBeams(1234)));
    EXPECT_EQ(result.messageId, 10034);
    EXPECT_EQ(result.decoderKind, 110);
    EXPECT_EQ(result.status, 0);
    // Keep flag 0 marks a ping that is passed on at once; a held ping answers with 1.
    EXPECT_EQ(result.keepFlag, 0);
    ASSERT_EQ(result.items.size(), 1u);

    const Tvl::Data::RawDataMbe &item = ping(result);
    EXPECT_EQ(item.getSource().first, 5);
    EXPECT_DOUBLE_EQ(item.getTimeTag(), timeTag);
    // 36000 s of day placed on the day of the first packet's 10:30.
    EXPECT_DOUBLE_EQ(item.getDecodedTime(), june2021 + 36000.0);
    EXPECT_EQ(item.pingNumber(), 1234u);
    EXPECT_DOUBLE_EQ(item.soundVelocity(), 1500.0);
    EXPECT_EQ(item.txFrequency(), 160000);
    EXPECT_DOUBLE_EQ(item.pulseWidth(), 1.0 / 8000.0);
    EXPECT_TRUE(item.pingFlag7());

    struct Expected
    {
        float angle;
        double travelTime;
        float quality;
        float intensity;
        quint16 flags;
    };
    const Expected expected[] = { { -30.0f, 0.02, 3.0f, -20.5f, 0x400 },
        { 15.0f, 0.01, 0.0f, 5.0f, 0x300 }, { 0.0f, 0.005, 1.0f, 0.0f, 0x600 } };
    ASSERT_EQ(item.beams().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Tvl::Data::MbeBeam &beam = item.beams()[i];
        EXPECT_EQ(beam.beamNumber, qint32(i + 1));
        EXPECT_FLOAT_EQ(beam.beamAngle, expected[i].angle);
        EXPECT_FLOAT_EQ(beam.tiltAngle, 0.0f);
        EXPECT_NEAR(beam.travelTime, expected[i].travelTime, 1e-9);
        EXPECT_FLOAT_EQ(beam.quality, expected[i].quality);
        EXPECT_FLOAT_EQ(beam.intensity, expected[i].intensity);
        EXPECT_EQ(beam.flags, expected[i].flags) << i;
    }

    // Corrected packets are not wanted.
    const DecodeResult corrected = decoder.decode(packetOf(correctedBathy(1234, { 1, 2, 3 })));
    // With the option off a corrected packet gets message 0, as if unknown. With it on, the same
    // kind of packet gives 10038.
    EXPECT_EQ(corrected.messageId, 0);
    EXPECT_TRUE(corrected.items.empty());
}

TEST(DecoderWASSPTest, HeldPingLeavesWithItsCorrectedIntensities)
{
    DecoderWASSP decoder = configured(true);
    DecodeResult result = decoder.decode(packetOf(threeBeams(1234)));
    EXPECT_EQ(result.messageId, 10034);
    EXPECT_EQ(result.keepFlag, 1);
    // Status 1 does not mean a refused packet here: the message number is set and the ping is
    // counted as held.
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(decoder.heldPingCount(), 1u);

    // Ping 999 was never held, so the packet is recognised but releases nothing, and ping 1234
    // stays in place for the next step.
    result = decoder.decode(packetOf(correctedBathy(999, { 1 })));
    EXPECT_EQ(result.messageId, 10038);
    EXPECT_TRUE(result.items.empty());

    // A fourth value has no beam to go to.
    result = decoder.decode(packetOf(
        correctedBathy(1234, { bitsOf(42.0f), bitsOf(-10.0f), bitsOf(0.5f), bitsOf(7.0f) }),
        timeTag + 1.0));
    EXPECT_EQ(result.messageId, 10038);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.items.size(), 1u);
    const Tvl::Data::RawDataMbe &item = ping(result);
    // The ping takes the time tag of the corrected packet that released it, one second after the
    // raw packet.
    EXPECT_DOUBLE_EQ(item.getTimeTag(), timeTag + 1.0);
    ASSERT_EQ(item.beams().size(), 3u);
    EXPECT_FLOAT_EQ(item.beams()[0].intensity, 42.0f);
    EXPECT_FLOAT_EQ(item.beams()[1].intensity, -10.0f);
    EXPECT_FLOAT_EQ(item.beams()[2].intensity, 0.5f);
    EXPECT_EQ(decoder.heldPingCount(), 0u);
}

// After the ping counter wraps the oldest ping by arrival leaves first, not the lowest
// number, and it leaves with its raw intensities rather than being dropped.
TEST(DecoderWASSPTest, OldestHeldPingLeavesWhenTheBoundIsPassed)
{
    DecoderWASSP decoder = configured(true);
    // The highest possible number arrives first and 0 to 98 follow, which makes exactly 100 held
    // pings. None may leave before that bound is passed.
    EXPECT_TRUE(decoder.decode(packetOf(threeBeams(0xFFFFFFFFu))).items.empty());
    for (quint32 n = 0; n < 99; ++n)
        EXPECT_TRUE(decoder.decode(packetOf(threeBeams(n))).items.empty()) << n;
    EXPECT_EQ(decoder.heldPingCount(), 100u);

    // The 101st ping pushes one out. Choosing by lowest number would release ping 0, choosing by
    // arrival releases 0xFFFFFFFF.
    DecodeResult result = decoder.decode(packetOf(threeBeams(99)));
    EXPECT_EQ(result.keepFlag, 1);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(ping(result).pingNumber(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(ping(result).beams()[0].intensity, -20.5f);
    EXPECT_EQ(decoder.heldPingCount(), 100u);

    // A ping number that comes again sends the earlier ping of that number on.
    result = decoder.decode(packetOf(threeBeams(50)));
    // Pings 0 to 99 are held at this point. The earlier ping 50 leaves, the new one takes its
    // place, and the count stays at 100.
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(ping(result).pingNumber(), 50u);
    EXPECT_EQ(decoder.heldPingCount(), 100u);
}

TEST(DecoderWASSPTest, EntriesPastThePacketGiveNothing)
{
    DecoderWASSP decoder = configured(true);
    // Ping 7 is held during all the cases below, so that the last check can show that none of them
    // released or lost it.
    EXPECT_TRUE(decoder.decode(packetOf(threeBeams(7))).items.empty());
    const QByteArray cases[] = {
        rawBathy(8, { { 1.0f, 1.0f, 0, 1, 1.0f } }, 0, 2),
        rawBathy(8, {}, 0, 0),
        correctedBathy(7, { 1, 2 }).left(108 + 32 + 20),
        rawSensor("$GPHDT,123.4,T*00", 1, 100),
        threeBeams(8).left(100),
    };
    for (const QByteArray &bytes : cases) {
        // Works on a copy, because the array of cases is constant.
        QByteArray shortened = bytes;
        Tvl::Util::ByteWriter w(shortened);
        // Writes the actual size into the length field at byte 4. Without this, a cut packet would
        // already fail for having fewer bytes than it announces, and the checks on its entries
        // would not be reached.
        w.seek(4);
        w.u32(quint32(shortened.size()));
        // The packet type must still be recognised, which shows that the loss was noticed in the
        // entries and not in the header.
        const DecodeResult result = decoder.decode(packetOf(shortened));
        EXPECT_NE(result.messageId, 0);
        EXPECT_TRUE(result.items.empty());
    }
    // The held ping is still there for its corrected packet.
    EXPECT_EQ(decoder.decode(packetOf(correctedBathy(7, { 1, 2, 3 }))).items.size(), 1u);
}

TEST(DecoderWASSPTest, ShortOrOtherPacketsHaveNoType)
{
    // A header of exactly 36 bytes is not enough: name and length come back empty. The 40-byte
    // packet below is long enough to be read.
    const QByteArray exactHeader = Packet("BATHYRAW", 0).bytes(36).left(36);
    ASSERT_EQ(exactHeader.size(), 36);
    EXPECT_TRUE(WASSPPacketDecoder::readPacketHeader(exactHeader.constData(), 36).name.isEmpty());
    EXPECT_EQ(WASSPPacketDecoder::readPacketHeader(exactHeader.constData(), 36).length, 0u);
    const QByteArray other = Packet("PPSSTATS", 0, 40).bytes();
    // The header is read for any name; whether the decoder knows that type is decided later.
    EXPECT_EQ(WASSPPacketDecoder::readPacketHeader(other.constData(), 40).name, "PPSSTATS");
    EXPECT_EQ(WASSPPacketDecoder::readPacketHeader(other.constData(), 40).length, 40u);

    // Too short, unknown and empty packets all end the same way, with message 0 and status 1. Each
    // gets a new decoder.
    for (const QByteArray &bytes : { exactHeader, other, QByteArray() }) {
        const DecodeResult result = configured(true).decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
    }
    // Fewer bytes than the length field.
    const QByteArray cut = threeBeams(1).left(150);
    EXPECT_TRUE(configured(false).decode(packetOf(cut)).items.empty());
}

TEST(DecoderWASSPTest, SensorSentencesBecomePositionsAndMotion)
{
    DecoderWASSP decoder = configured(false);
    // Latitude 4807.038 means 48 degrees and 7.038 minutes, 48 + 7.038 / 60 = 48.1173. Longitude
    // 01131.000 is 11 + 31 / 60 = 11.51667.
    DecodeResult result = decoder.decode(packetOf(
        rawSensor("$GPGGA,100000.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", 2)));
    EXPECT_EQ(result.messageId, 10033);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &position = dynamic_cast<const Tvl::Data::RawDataPos &>(*result.items[0]);
    // The second part of the source is the sensor number given to rawSensor.
    EXPECT_EQ(position.getSource(), std::make_pair(5, 2));
    EXPECT_NEAR(position.getLatitude(), 48.1173, 1e-9);
    EXPECT_NEAR(position.getLongitude(), 11.516666666666667, 1e-9);
    EXPECT_DOUBLE_EQ(position.getTimeTag(), timeTag);
    // The sentence's own 10:00:00 on the reference day.
    EXPECT_DOUBLE_EQ(position.getDecodedTime(), june2021 + 36000.0);

    // A heave-only sentence is kept for the next attitude sentence.
    result = decoder.decode(packetOf(rawSensor("$PFEC,GPhve,0.35,A", 1)));
    EXPECT_EQ(result.messageId, 10033);
    EXPECT_TRUE(result.items.empty());
    // Uses sensor 1 like the heave sentence before it. The stored 0.35 is added to this attitude,
    // so the two sentences give one motion item.
    result = decoder.decode(packetOf(rawSensor("$PFEC,GPatt,123.5,1.5,-2.0", 1)));
    ASSERT_EQ(result.items.size(), 1u);
    const auto &motion = dynamic_cast<const Tvl::Data::RawDataMotion &>(*result.items[0]);
    EXPECT_DOUBLE_EQ(motion.getHeading(), 123.5);
    EXPECT_DOUBLE_EQ(motion.getPitch(), 1.5);
    EXPECT_DOUBLE_EQ(motion.getRoll(), -2.0);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.35);
    // Without a time of its own the sentence takes the packet's.
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), june2021 + 36000.0);

    result = decoder.decode(packetOf(rawSensor("not a sentence", 1)));
    // The packet type is valid even if its text is not, so the message number is still reported.
    EXPECT_EQ(result.messageId, 10033);
    EXPECT_TRUE(result.items.empty());
}

TEST(DecoderWASSPTest, SensorUpdateMovesTheReferenceDay)
{
    DecoderWASSP decoder = configured(false);
    Packet update("SENUPDAT", 0, 40);
    // The date fields start at byte 32: year, month, day, hour, minute, and then milliseconds
    // within the minute, so 15250 means 15.25 s.
    auto w = update.at(32);
    w.u16(2021);
    w.u8(6);
    w.u8(3);
    w.u8(9);
    w.u8(30);
    w.u16(15250);
    DecodeResult result = decoder.decode(packetOf(update.bytes()));
    EXPECT_EQ(result.messageId, 10035);
    // An update gives no item but changes the decoder, as the ping decoded after it shows.
    EXPECT_EQ(result.keepFlag, 1);
    EXPECT_TRUE(result.items.empty());
    double seconds = 0.0;
    ASSERT_TRUE(WASSPPacketDecoder::sensorUpdateTime(update.bytes().constData(), 40, seconds));
    // 3 June is two days after june2021, which stands for midnight on 1 June.
    EXPECT_DOUBLE_EQ(seconds, june2021 + 2 * 86400.0 + 9.5 * 3600.0 + 15.25);

    // 10:00 of day now lies on 3 June.
    result = decoder.decode(packetOf(threeBeams(1)));
    // The time tag of this packet still says 1 June; the day from the sensor update takes
    // precedence over it.
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_DOUBLE_EQ(ping(result).getDecodedTime(), june2021 + 2 * 86400.0 + 36000.0);

    // No date is written into this packet. It is then not accepted as an update, and message and
    // keep flag are both 0.
    Packet noDate("SENUPDAT", 0, 40);
    result = decoder.decode(packetOf(noDate.bytes()));
    EXPECT_EQ(result.messageId, 0);
    EXPECT_EQ(result.keepFlag, 0);
}

TEST(DecoderWASSPTest, PacketTimesWithoutReferenceKeepTheTimeOfDay)
{
    WASSPPacketDecoder parser(1, 0.0);
    // The stamp contains a full date in nanoseconds, but with a reference of 0 only the time of
    // day remains: 36000 s is 10:00. The cast to an integer comes before the multiplication, so
    // the product is exact.
    EXPECT_DOUBLE_EQ(parser.packetTime(quint64(june2021 + 36000.0) * 1000000000ull), 36000.0);
    parser.setReference(1, june2021 + 10.5 * 3600.0);
    EXPECT_DOUBLE_EQ(parser.packetTime(36000ull * 1000000000ull), june2021 + 36000.0);
    // Times go to the day that brings them closest to the reference. 86000 s is 23:53:20, which is
    // 48200 s after 10:30 and so more than half a day; the day before fits better, 86000 - 86400 =
    // -400.
    EXPECT_DOUBLE_EQ(parser.alignTime(86000.0), june2021 - 400.0);
}

TEST(DecoderWASSPTest, OldRawBathymetryAndSensorPackets)
{
    DecoderWASSP decoder = configured(false);
    // A header of 88 bytes is followed by 16 bytes for each of the two beams.
    Packet old("GENBATHY", 0, 88 + 2 * 16);
    auto w = old.at(20);
    // The time is in milliseconds of the day, 3600000 for 01:00. Day and month come before the
    // year here, unlike in the sensor update.
    w.f64(3600000.0);
    w.u8(1);
    w.u8(6);
    w.u16(2021);
    w.u32(88);
    w.seek(48);
    w.u32(2);
    w.seek(56);
    // The sample rate. Ranges are counted in samples, so the 50 of the first beam gives 50 / 10000
    // = 0.005 s.
    w.f32(10000.0f);
    // The fraction must be cut off: the expected frequency is 200000, while rounding would give
    // 200001.
    w.f32(200000.9f);
    w.seek(68);
    w.f32(0.0002f);
    w.seek(84);
    w.f32(1490.0f);
    // The beam records begin here, directly after the sound velocity at byte 84: range, angle and
    // a flag byte, with the intensity 12 bytes into the record.
    w.f32(50.0f);
    w.f32(12.5f);
    w.u8(0x07);
    w.seek(88 + 12);
    w.f32(-3.0f);
    w.f32(25.0f);
    w.f32(-40.0f);
    w.u8(0x01);
    w.seek(88 + 16 + 12);
    w.f32(9.0f);
    DecodeResult result = decoder.decode(packetOf(old.bytes()));
    EXPECT_EQ(result.messageId, 10036);
    ASSERT_EQ(result.items.size(), 1u);
    const Tvl::Data::RawDataMbe &item = ping(result);
    EXPECT_DOUBLE_EQ(item.getDecodedTime(), june2021 + 3600.0);
    EXPECT_EQ(item.pingNumber(), 88u);
    EXPECT_EQ(item.txFrequency(), 200000);
    EXPECT_NEAR(item.pulseWidth(), 0.0002, 1e-9);
    EXPECT_DOUBLE_EQ(item.soundVelocity(), 1490.0);
    EXPECT_FALSE(item.pingFlag7());
    ASSERT_EQ(item.beams().size(), 2u);
    EXPECT_FLOAT_EQ(item.beams()[0].beamAngle, 12.5f);
    EXPECT_NEAR(item.beams()[0].travelTime, 0.005, 1e-9);
    EXPECT_FLOAT_EQ(item.beams()[0].intensity, -3.0f);
    EXPECT_EQ(item.beams()[0].flags, 0x400);
    EXPECT_FLOAT_EQ(item.beams()[1].beamAngle, -40.0f);
    EXPECT_EQ(item.beams()[1].flags, 0x100);
    EXPECT_FLOAT_EQ(item.beams()[1].intensity, 9.0f);

    // The old sensor packet takes a heave-only sentence as motion.
    const QByteArray text = "$PFEC,GPhve,-0.25,A";
    // The text starts at byte 29, after an 8-byte time at byte 20 and one byte with the sensor
    // number.
    Packet sensor("GEN_SENS", 0, 29 + text.size() + 4);
    auto s = sensor.at(20);
    s.f64(36000.0 * 1000.0);
    s.u8(3);
    s.write(text);
    result = decoder.decode(packetOf(sensor.bytes()));
    EXPECT_EQ(result.messageId, 10037);
    // The newer sensor packet stores a heave sentence and waits for attitude, so this one must not
    // share that path.
    ASSERT_EQ(result.items.size(), 1u);
    const auto &motion = dynamic_cast<const Tvl::Data::RawDataMotion &>(*result.items[0]);
    EXPECT_DOUBLE_EQ(motion.getHeave(), -0.25);
    EXPECT_EQ(motion.getSource(), std::make_pair(5, 3));
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), june2021 + 36000.0);
}
