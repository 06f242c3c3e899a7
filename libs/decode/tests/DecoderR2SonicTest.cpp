/*
 * Feeds hand-built R2Sonic packets to DecoderR2Sonic and checks the pings, backscatter items and
 * refusals that come back. A typical test composes bytes with Packet and its section helpers,
 * wraps them with packetOf, and reads the first result item through ping or backscatter; two tests
 * near the end call the header reader and the section list directly. Angles go in as radians and
 * are expected in degrees with the sign turned. The decoder remembers the ping of the last
 * bathymetry packet and uses it for later snippets, so the order of packets on one decoder
 * matters.
 */
#include "decode/decoders/DecoderR2Sonic.h"

#include "R2SonicTestPackets.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/parsers/BathyFromTruePix.h"
#include "decode/parsers/R2SonicPingHeader.h"
#include "decode/parsers/R2SonicSectionList.h"

#include <gtest/gtest.h>

using Tvl::Decode::DecoderR2Sonic;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using namespace R2SonicTestPackets;

namespace {

// Time tag handed in with the packet. It lies 100.25 s after the 1700000000.25 expected from the
// ping header, so a mix-up of getTimeTag and getDecodedTime shows at once.
constexpr double timeTag = 1700000100.5;

// The packet points into bytes and takes no copy, so the array must live through the decode call.
// A temporary, as in packetOf(bathymetry()) written inside the call, lasts to the end of the full
// expression and is enough.
DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 12;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

// The choice of source goes in through the detailed settings, so configure has to read it back.
// With false the BTH0 packets give pings, with true the TPX0 packets do.
DecoderR2Sonic configured(bool fromTruePix)
{
    sDriverSettings settings;
    Tvl::Decode::writeBathyFromTruePix(settings.detailedSettings, fromTruePix);
    DecoderR2Sonic decoder;
    decoder.configure(settings, {});
    return decoder;
}

// The reference points into an item of result, so result must outlive it. The cast to a reference
// throws std::bad_cast for another item type, which fails the test instead of handing on a null
// pointer. Check the item count before calling.
const Tvl::Data::RawDataMbe &ping(const DecodeResult &result)
{
    return dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items.at(0));
}

const Tvl::Data::RawDataMbeBs &backscatter(const DecodeResult &result)
{
    return dynamic_cast<const Tvl::Data::RawDataMbeBs &>(*result.items.at(0));
}

// Always writes four ranges, whatever points says, so a larger count makes the header promise more
// than the packet holds. The named section comes last and is the part a test varies.
QByteArray bathymetryWith(const char *name, const QByteArray &body, quint16 points = 4)
{
    PingHeader header;
    header.points = points;
    return Packet("BTH0")
        .section("H0", header.body())
        .section("R0", scaledU16(1.0f / 1024.0f, { 100, 200, 300, 400 }))
        .section(name, body)
        .bytes();
}

// The header keeps its default count of four beams, so the result has four beam slots even when
// beams describes a single one.
QByteArray snippetPacket(const QByteArray &beams)
{
    return Packet("SNI0").section("H0", PingHeader().body()).section("S1", beams).bytes();
}

} // namespace

// Kind 109 must lead to this class in the registry too, which the dynamic_cast proves; comparing
// kind numbers alone would not. An unconfigured decoder reads BTH0, not TruePix, since the flag
// starts as false.
TEST(DecoderR2SonicTest, AnswersItsKindAndIsRegistered)
{
    DecoderR2Sonic decoder;
    EXPECT_EQ(decoder.kind(), 109);
    EXPECT_EQ(decoder.groupingMode(), 2);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    EXPECT_FALSE(decoder.bathyFromTruePix());
    const auto created = Tvl::Decode::createDecoder(109);
    ASSERT_TRUE(created);
    EXPECT_NE(dynamic_cast<DecoderR2Sonic *>(created.get()), nullptr);
    EXPECT_TRUE(configured(true).bathyFromTruePix());
}

TEST(DecoderR2SonicTest, BathymetryPacketBecomesAPing)
{
    DecoderR2Sonic decoder = configured(false);
    const DecodeResult result = decoder.decode(packetOf(bathymetry()));
    EXPECT_EQ(result.messageId, 10040);
    EXPECT_EQ(result.decoderKind, 109);
    EXPECT_EQ(result.status, 0);
    // The group id is the ping number from the header, which lets snippets of the same ping join
    // it later.
    EXPECT_EQ(result.groupId, 77);
    EXPECT_DOUBLE_EQ(result.timeTag, timeTag);
    ASSERT_EQ(result.items.size(), 1u);

    const Tvl::Data::RawDataMbe &item = ping(result);
    EXPECT_EQ(item.getSource().first, 12);
    EXPECT_DOUBLE_EQ(item.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(item.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(item.pingNumber(), 77u);
    EXPECT_EQ(item.txFrequency(), 400000);
    EXPECT_DOUBLE_EQ(item.soundVelocity(), 1480.5);
    EXPECT_NEAR(item.pulseWidth(), 0.000125, 1e-9);
    // Beam widths are stored in radians and given in degrees: 0.5 rad is 28.6479 and 0.25 rad is
    // 14.3239. The tilt of 7.162 degrees further down is 0.125 rad.
    EXPECT_NEAR(item.txBeamWidth(), 28.64788975654116, 1e-9);
    EXPECT_NEAR(item.rxBeamWidth(), 14.32394487827058, 1e-9);

    // -1 to 1 rad over four beams, port side first and negated: +-1 and +-1/3 rad.
    const double across[]
        = { 57.29577951308232, 19.098593171027442, -19.098593171027442, -57.29577951308232 };
    // The four beams run through the four combinations of the bits 0x200 and 0x400, so a shifted
    // or reversed quality order cannot match by chance.
    const quint16 flags[] = { 0x600, 0x200, 0x400, 0 };
    ASSERT_EQ(item.beams().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Tvl::Data::MbeBeam &beam = item.beams()[i];
        EXPECT_EQ(beam.beamNumber, qint32(i + 1));
        EXPECT_NEAR(beam.beamAngle, across[i], 1e-4) << i;
        EXPECT_NEAR(beam.tiltAngle, 7.16197243913529, 1e-5);
        // Raw range times the scale of the R0 section: beam 1 has 100 / 1024 = 0.09765625 s, beam
        // 4 has 400 / 1024 = 0.390625 s.
        EXPECT_DOUBLE_EQ(beam.travelTime, (i + 1) * 100 / 1024.0);
        EXPECT_FLOAT_EQ(beam.intensity, float((i + 1) * 10));
        EXPECT_EQ(beam.flags, flags[i]) << i;
    }
}

TEST(DecoderR2SonicTest, AngleStepsRunFromTheFirstAngle)
{
    // -0.5 rad, then four steps of 64/256 rad: -0.25, 0, 0.25, 0.5 rad, negated.
    QByteArray body = floats({ -0.5f, 1.0f / 256.0f });
    // The A2 body keeps 24 bytes between its two leading floats and the steps. Without this filler
    // the steps would be read from the wrong place.
    body.append(QByteArray(24, '\0'));
    // mid(4) drops the four bytes that scaledU16 puts in front of its values, because A2 carries
    // its scale, 1/256, in the second float.
    body.append(scaledU16(0.0f, { 64, 64, 64, 64 }).mid(4));
    const DecodeResult result = configured(false).decode(packetOf(bathymetryWith("A2", body)));
    ASSERT_EQ(result.items.size(), 1u);
    // The first beam already includes one step: -0.5 + 0.25 = -0.25 rad, negated and in degrees
    // 14.3239. A walk that gave beam 1 the bare first angle would yield 28.6479 here.
    const double across[] = { 14.32394487827058, 0.0, -14.32394487827058, -28.64788975654116 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(ping(result).beams()[i].beamAngle, across[i], 1e-4) << i;
}

// An even fan of n beams has n - 1 gaps, which is zero for one beam. Dividing the span by it would
// give NaN here, as 0 / 0, so the first angle, 0.5 rad, has to be taken directly.
TEST(DecoderR2SonicTest, OneBeamTakesTheFirstAngle)
{
    PingHeader header;
    header.points = 1;
    const QByteArray bytes = Packet("BTH0")
                                 .section("H0", header.body())
                                 .section("R0", scaledU16(1.0f / 1024.0f, { 100 }))
                                 .section("A0", floats({ 0.5f, 0.5f }))
                                 .bytes();
    const DecodeResult result = configured(false).decode(packetOf(bytes));
    ASSERT_EQ(result.items.size(), 1u);
    ASSERT_EQ(ping(result).beams().size(), 1u);
    EXPECT_NEAR(ping(result).beams()[0].beamAngle, -28.64788975654116, 1e-4);
}

// Ranges without angles, sections too short for the point count and section lengths that
// would not advance the walk all refuse the ping; the message id stays.
TEST(DecoderR2SonicTest, IncompletePingsGiveNoItem)
{
    // A sound pair of angles, so a case that includes it is refused for the fault it names and not
    // for a missing fan. The count of 40000 also exceeds the signed 16-bit range; read as signed
    // it would be -25536 and slip under a plain size comparison.
    const QByteArray angles = floats({ -1.0f, 1.0f });
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "ranges only",
            Packet("BTH0")
                .section("H0", PingHeader().body())
                .section("R0", scaledU16(1.0f, { 1, 2, 3, 4 }))
                .bytes() },
        { "ranges short of the count",
            Packet("BTH0")
                .section("H0", PingHeader().body())
                .section("A0", angles)
                .section("R0", scaledU16(1.0f, { 1, 2, 3 }))
                .bytes() },
        { "40000 points in four ranges", bathymetryWith("A0", angles, 40000) },
        { "intensities short", bathymetryWith("I1", scaledU16(0.0f, { 1, 2 })) },
        { "qualities missing", bathymetryWith("Q0", QByteArray()) },
        { "steps short", bathymetryWith("A2", floats({ 0.0f, 1.0f })) },
        { "zero-length section before the angles",
            Packet("BTH0")
                .section("H0", PingHeader().body())
                .section("R0", scaledU16(1.0f, { 1, 2, 3, 4 }))
                .sectionSized("I1", QByteArray(), 0)
                .section("A0", angles)
                .bytes() },
        { "zero-length header",
            Packet("BTH0")
                .sectionSized("H0", PingHeader().body(), 0)
                .section("R0", scaledU16(1.0f, { 1, 2, 3, 4 }))
                .section("A0", angles)
                .bytes() },
        { "section past the end",
            Packet("BTH0")
                .section("H0", PingHeader().body())
                .section("R0", scaledU16(1.0f, { 1, 2, 3, 4 }))
                .sectionSized("A0", angles, 60)
                .bytes() },
        { "shorter than its size", bathymetry().left(bathymetry().size() - 1) },
    };
    for (const Case &c : cases) {
        const DecodeResult result = configured(false).decode(packetOf(c.bytes));
        // The id comes from the packet name, so it is set even when the body is refused. Callers
        // must look at status and items, not at the id, to learn whether a ping was read.
        EXPECT_EQ(result.messageId, 10040) << c.what;
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_TRUE(result.items.empty()) << c.what;
    }
}

// The two packet kinds can describe the same ping, so the setting picks one. The other kind still
// gets its message id, but no item and no group id: groupId stays 0 although the header says ping
// 77.
TEST(DecoderR2SonicTest, OnlyTheSelectedBathymetryKindIsRead)
{
    const QByteArray truePix = Packet("TPX0")
                                   .section("H0", PingHeader().body(136))
                                   .section("D1", detections(77, 500, 1.0f, { { 1, 1, 0, 0 } }))
                                   .bytes();
    DecoderR2Sonic fromBathy = configured(false);
    DecodeResult result = fromBathy.decode(packetOf(truePix));
    EXPECT_EQ(result.messageId, 10041);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.groupId, 0);

    DecoderR2Sonic fromTruePix = configured(true);
    result = fromTruePix.decode(packetOf(bathymetry()));
    EXPECT_EQ(result.messageId, 10040);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.groupId, 0);
}

// Each record holds two pairs of magnitude and angle for one sample, and a pair of zeros yields no
// beam. Record 1 thus gives one beam and record 2 gives two, numbered 1 to 3 without a gap.
TEST(DecoderR2SonicTest, TruePixDetectionsBecomeBeams)
{
    // Angle scale 1/4096 rad: 2048 is 0.5 rad and 1024 is 0.25 rad, negated.
    const QByteArray bytes = Packet("TPX0")
                                 .section("H0", PingHeader().body(136))
                                 .section("D1",
                                     detections(77, 500, 1.0f / 4096.0f,
                                         { { 1000, 2048, 0, 0 }, { 300, -1024, 400, 1024 } }))
                                 .bytes();
    DecoderR2Sonic decoder = configured(true);
    const DecodeResult result = decoder.decode(packetOf(bytes));
    EXPECT_EQ(result.messageId, 10041);
    EXPECT_EQ(result.groupId, 77);
    ASSERT_EQ(result.items.size(), 1u);
    const Tvl::Data::RawDataMbe &item = ping(result);
    EXPECT_DOUBLE_EQ(item.getDecodedTime(), 1700000000.25);
    // The widths are the reverse of those in the BTH0 test: 0.25 rad on transmit and 0.5 rad on
    // receive. Do not bring the two tests into line with each other.
    EXPECT_NEAR(item.txBeamWidth(), 14.32394487827058, 1e-9);
    EXPECT_NEAR(item.rxBeamWidth(), 28.64788975654116, 1e-9);

    struct Expected
    {
        double angle;
        double travelTime;
        float intensity;
    };
    // Record k belongs to sample 500 + k, and dividing by the sample rate of 50000 gives the time:
    // 500 / 50000 = 0.01 s for the first record and 0.01002 s for both beams of the second.
    const Expected expected[] = { { -28.64788975654116, 500 / 50000.0, 1000.0f },
        { 14.32394487827058, 501 / 50000.0, 300.0f },
        { -14.32394487827058, 501 / 50000.0, 400.0f } };
    ASSERT_EQ(item.beams().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Tvl::Data::MbeBeam &beam = item.beams()[i];
        EXPECT_EQ(beam.beamNumber, qint32(i + 1));
        EXPECT_NEAR(beam.beamAngle, expected[i].angle, 1e-4) << i;
        EXPECT_NEAR(beam.tiltAngle, 7.16197243913529, 1e-5);
        EXPECT_DOUBLE_EQ(beam.travelTime, expected[i].travelTime) << i;
        EXPECT_FLOAT_EQ(beam.intensity, expected[i].intensity);
    }
}

// The travel time is a sample number divided by the sample rate, so a rate of 0 leaves nothing to
// compute. The ping number in D1 must also equal the one in H0; 78 against 77 refuses the packet.
TEST(DecoderR2SonicTest, TruePixNeedsDetectionsOfThePingAndASampleRate)
{
    PingHeader noRate;
    noRate.sampleRate = 0.0f;
    const QByteArray record = detections(77, 1, 1.0f, { { 5, 5, 0, 0 } });
    const QByteArray cases[] = {
        Packet("TPX0").section("H0", noRate.body(136)).section("D1", record).bytes(),
        Packet("TPX0")
            .section("H0", PingHeader().body(136))
            .section("D1", detections(78, 1, 1.0f, { { 5, 5, 0, 0 } }))
            .bytes(),
        // A short header reads as zeros: ping 0 and no sample rate.
        Packet("TPX0").section("H0", PingHeader().body(120)).section("D1", record).bytes(),
        // Records past the section's end.
        Packet("TPX0").section("H0", PingHeader().body(136)).section("D1", record.left(56)).bytes(),
    };
    for (const QByteArray &bytes : cases) {
        const DecodeResult result = configured(true).decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 10041);
        EXPECT_TRUE(result.items.empty());
    }
}

// Covers both ways of scaling samples, the placing of beams by index, and the group id that the
// decoder carries over from a bathymetry packet.
TEST(DecoderR2SonicTest, SnippetPacketBecomesBackscatter)
{
    QByteArray bytes = Packet("SNI0")
                           .section("H0", PingHeader().body())
                           .section("S1", snippet(1, 42, 0.0f, 0.0f, { 65535, 6554, 0 }))
                           .section("S1", snippet(2, 7, 2.0f, 4.0f, { 10, 10, 10 }))
                           .section("S1", snippet(4, 7, 0.0f, 0.0f, { 1 }))
                           .bytes();
    DecoderR2Sonic decoder = configured(false);
    DecodeResult result = decoder.decode(packetOf(bytes));
    EXPECT_EQ(result.messageId, 10043);
    EXPECT_EQ(result.status, 0);
    // No bathymetry has been decoded on this decoder yet, so the snippets have no group, although
    // their own header names ping 77.
    EXPECT_EQ(result.groupId, 0);
    ASSERT_EQ(result.items.size(), 1u);

    const Tvl::Data::RawDataMbeBs &item = backscatter(result);
    EXPECT_EQ(item.getSource().first, 12);
    EXPECT_DOUBLE_EQ(item.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(item.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(item.pingNumber(), 77);
    EXPECT_DOUBLE_EQ(item.soundVelocity(), 1480.5);
    EXPECT_DOUBLE_EQ(item.sampleFrequency(), 50000.0);
    // The fraction is kept here, while the bathymetry test expects a whole 400000.
    EXPECT_DOUBLE_EQ(item.txFrequency(), 400000.75);
    EXPECT_EQ(item.headerWords()[0], 2);
    EXPECT_EQ(item.headerWords()[1], 10043);
    EXPECT_EQ(item.headerWords()[2], 2);
    EXPECT_DOUBLE_EQ(item.headerValues()[3], 0.5);
    EXPECT_NEAR(item.headerValues()[4], 7.16197243913529, 1e-9);
    EXPECT_NEAR(item.headerValues()[5], 14.32394487827058, 1e-9);
    // The beam count follows the header, not the number of S1 sections, so beams without a snippet
    // are present but empty.
    ASSERT_EQ(item.beamCount(), 4);

    // Snippet index 1 lands in slot 1 and gets beam number 2: indices count from zero, beam
    // numbers from one.
    const Tvl::Data::BsBeam &plain = item.beams()[1];
    EXPECT_EQ(plain.beamNumber, 2);
    EXPECT_EQ(plain.words[0], 42);
    ASSERT_EQ(plain.samples.size(), 3u);
    // With both gains 0 a sample becomes 20 log10(sample / 65535): full scale gives 0 dB and 6554
    // gives about -20 dB. A sample of 0 has no logarithm and is set to 0.
    EXPECT_FLOAT_EQ(plain.samples[0], 0.0f);
    EXPECT_NEAR(plain.samples[1], -19.999337334377852, 1e-4);
    EXPECT_FLOAT_EQ(plain.samples[2], 0.0f);

    // Gains 2 at the first and 4 at the last sample.
    const Tvl::Data::BsBeam &gained = item.beams()[2];
    EXPECT_EQ(gained.beamNumber, 3);
    ASSERT_EQ(gained.samples.size(), 3u);
    // With gains given, the sample is multiplied by a gain that runs linearly over the snippet and
    // no logarithm is taken: 10 x 2, 10 x 3 and 10 x 4.
    EXPECT_FLOAT_EQ(gained.samples[0], 20.0f);
    EXPECT_FLOAT_EQ(gained.samples[1], 30.0f);
    EXPECT_FLOAT_EQ(gained.samples[2], 40.0f);
    // Beam index 4 is past the count of four.
    EXPECT_TRUE(item.beams()[3].samples.empty());

    // After a bathymetry packet, snippets group with its ping.
    decoder.decode(packetOf(bathymetry()));
    // The same bytes and the same decoder as before; just the remembered ping has changed. A new
    // decoder here would give group 0 again.
    result = decoder.decode(packetOf(bytes));
    EXPECT_EQ(result.groupId, 77);
}

// The snippet's footprint is centred on the ping's bottom detection: the two-way travel
// time of the same ping's bathymetry times the sample rate. Without it the window centres
// on the snippet.
TEST(DecoderR2SonicTest, SnippetFootprintCentresOnTheBottomDetection)
{
    struct Case
    {
        const char *name;
        quint32 bathymetryPing; // 0: none decoded before the snippets
        quint16 range;
        qint32 detection;
        double footprintMean;
    };
    // NoSample is the expected detection wherever the bathymetry cannot be used: none decoded,
    // ping 76 instead of 77, or a range of 0.
    constexpr qint32 none = Tvl::Data::BsBeam::NoSample;
    const Case cases[] = {
        { "bathymetry of the ping", 77, 20, 200, FootprintPing::meanAtTheDetection },
        { "no bathymetry", 0, 20, none, FootprintPing::meanAtTheCentre },
        { "bathymetry of another ping", 76, 20, none, FootprintPing::meanAtTheCentre },
        { "beam without a range", 77, 0, none, FootprintPing::meanAtTheCentre },
    };
    const QByteArray snippets = FootprintPing::snippets();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new decoder for each case, because the bathymetry stays in the decoder. Reused, it
        // would carry the detection of ping 77 from the first case into the one without
        // bathymetry.
        DecoderR2Sonic decoder = configured(false);
        if (c.bathymetryPing != 0) {
            const QByteArray bathy = FootprintPing::bathymetry(c.bathymetryPing, c.range);
            // Stops if the bathymetry itself is refused; the snippet checks below would otherwise
            // be testing a different situation from the one named.
            ASSERT_EQ(decoder.decode(packetOf(bathy)).items.size(), 1u);
        }
        const DecodeResult result = decoder.decode(packetOf(snippets));
        ASSERT_EQ(result.items.size(), 1u);
        const Tvl::Data::BsBeam &beam = backscatter(result).beams()[0];
        // The start of the window comes from the snippet and is 190 in all four cases. In the
        // first case the detection at 200 lies ten samples into it.
        EXPECT_EQ(beam.firstSample(), 190);
        EXPECT_EQ(beam.detectionSample(), c.detection);
        EXPECT_NEAR(FootprintPing::footprintMean(beam), c.footprintMean, 1e-9);
    }
}

TEST(DecoderR2SonicTest, SnippetSamplesPastTheSectionAreIgnored)
{
    QByteArray beam = snippet(0, 1, 0.0f, 0.0f, { 1, 2, 3, 4 });
    // Removes the last 16-bit sample while the snippet still announces four. The beam loses all
    // its samples, not just the missing one, but the item is still delivered.
    beam.chop(2);
    const DecodeResult result = configured(false).decode(packetOf(snippetPacket(beam)));
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_TRUE(backscatter(result).beams()[0].samples.empty());
}

TEST(DecoderR2SonicTest, SnippetPingHeaderNeedsItsWholeBody)
{
    PingHeader header;
    header.seconds = 100;
    header.nanoseconds = 500000000u;
    header.points = 40000;
    // A section length counts its own four bytes of name and length, so 116 means a body of 112,
    // the least a ping header needs. At 115 the body has 111 bytes and the packet gives no item.
    for (const int length : { 115, 116 }) {
        const QByteArray bytes = Packet("SNI0")
                                     .sectionSized("H0", header.body(length - 4), quint16(length))
                                     .section("S1", snippet(0, 1, 0.0f, 0.0f, { 1 }))
                                     .bytes();
        const DecodeResult result = configured(false).decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 10043) << length;
        if (length == 115) {
            EXPECT_TRUE(result.items.empty());
            continue;
        }
        ASSERT_EQ(result.items.size(), 1u);
        EXPECT_DOUBLE_EQ(backscatter(result).getDecodedTime(), 100.5);
        // 40000 is above 32767, so the count has to be read as unsigned. One snippet was sent, and
        // the other beams exist without samples.
        EXPECT_EQ(backscatter(result).beamCount(), 40000);
    }
    const QByteArray noHeader
        = Packet("SNI0").section("S1", snippet(0, 1, 0.0f, 0.0f, { 1 })).bytes();
    EXPECT_TRUE(configured(false).decode(packetOf(noHeader)).items.empty());
}

// Calls the reader without a decoder around it. It checks the name and the body length before it
// writes, so a refused section leaves the record as it was.
TEST(DecoderR2SonicTest, PingHeaderReadingRefusesOtherSections)
{
    PingHeader header;
    header.seconds = 100;
    header.nanoseconds = 500000000u;
    header.pingNumber = 0xFFFFFFFEu;
    const QByteArray body = header.body();
    Tvl::Decode::R2SonicPingHeader record;
    Tvl::Decode::R2SonicSection section { body.constData(), 112,
        Tvl::Decode::R2SonicSection::nameOf('H', '0') };
    // The first character is the low byte: 'H' is 72 and '0' is 48, and 72 + 48 x 256 = 12360.
    EXPECT_EQ(section.name, 12360u);
    ASSERT_TRUE(Tvl::Decode::readR2SonicPingHeader(section, record));
    EXPECT_DOUBLE_EQ(record.time, 100.5);
    // The unsigned 0xFFFFFFFE comes out as a signed 32-bit number, so ping numbers from 2^31
    // upwards turn negative in this record.
    EXPECT_EQ(record.pingNumber, -2);
    EXPECT_FLOAT_EQ(record.sampleRate, 50000.0f);
    EXPECT_EQ(record.pointCount, 4);

    Tvl::Decode::R2SonicPingHeader untouched;
    section.bodyLength = 111;
    EXPECT_FALSE(Tvl::Decode::readR2SonicPingHeader(section, untouched));
    section.bodyLength = 112;
    section.name = Tvl::Decode::R2SonicSection::nameOf('S', '1');
    EXPECT_EQ(section.name, 12627u);
    EXPECT_FALSE(Tvl::Decode::readR2SonicPingHeader(section, untouched));
    EXPECT_EQ(untouched.time, 0.0);
}

// Z9 and the empty G0 are stepped over and left out of the list. The second S1 gives its length as
// 3, less than the four bytes its name and length take, so the walk ends there and the A0 behind
// it is not found.
TEST(DecoderR2SonicTest, SnippetSectionListKeepsKnownNamesToTheFirstBadLength)
{
    const QByteArray bytes = Packet("SNI0")
                                 .section("H0", PingHeader().body())
                                 .section("Z9", QByteArray(4, '\0'))
                                 .section("G0", QByteArray())
                                 .section("S1", QByteArray(8, '\0'))
                                 .sectionSized("S1", QByteArray(8, '\0'), 3)
                                 .section("A0", QByteArray(8, '\0'))
                                 .bytes();
    const auto list
        = Tvl::Decode::R2SonicSectionList::ofSnippetPacket(bytes.constData(), bytes.size());
    ASSERT_EQ(list.sections().size(), 2u);
    EXPECT_EQ(list.sections()[0].bodyLength, 112u);
    EXPECT_EQ(list.sections()[1].name, 12627u);
    EXPECT_EQ(list.find(Tvl::Decode::R2SonicSection::nameOf('A', '0')), nullptr);
}

// Three names that give no message and two inputs too short to hold a name. The result still
// carries the packet's time tag, so that field is filled before the name is examined.
TEST(DecoderR2SonicTest, OtherPacketsHaveNoMessageId)
{
    const QByteArray cases[]
        = { QByteArray("WCD0") + QByteArray(20, '\0'), QByteArray("AID0") + QByteArray(20, '\0'),
              QByteArray("XYZ0") + QByteArray(20, '\0'), QByteArray("BTH"), QByteArray() };
    for (const QByteArray &bytes : cases) {
        const DecodeResult result = configured(false).decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 0) << bytes.left(4).constData();
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
        EXPECT_DOUBLE_EQ(result.timeTag, timeTag);
    }
}
