/*
 * Builds 7k records byte by byte, passes them through DecodeResonSeabat7K and compares the message
 * id, status, flags and items that come back. The decoder carries state from packet to packet: a
 * 7000 record must be stored before a 7027 ping decodes, a 1015 record adds errors to later
 * positions, and a 7004 record supplies the beam angles for 7006. The order of decode calls within
 * a test is therefore part of what it checks. The fixture gives a fresh decoder per test, and
 * cases that need other options build their own. Angles go in as radians and are expected in
 * degrees.
 */
#include "Records7k.h"

#include "data/ItemValue.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>

using namespace Tvl::Decode;
using Tvl::Data::MbeBeam;
using Tvl::Data::RawDataMbe;
using Tvl::Data::RawDataMotion;
using Tvl::Data::RawDataPos;

namespace {

// 1000.25 has an exact binary form, so EXPECT_EQ can compare it. It is the packet's time tag,
// checked apart from the decoded time that comes from the record itself.
constexpr double timeTag = 1000.25;
constexpr qint32 deviceId = 9;

// Gives the single item of a result as the wanted type, or null when there are no items, several
// items, or one of another type. The size check also keeps front() from being called on an empty
// list.
template <typename Item> std::shared_ptr<Item> only(const DecodeResult &result)
{
    if (result.items.size() != 1)
        return nullptr;
    return std::dynamic_pointer_cast<Item>(result.items.front());
}

class Decoder7kTest : public ::testing::Test
{
protected:
    DecodeResult decode(const QByteArray &bytes)
    {
        return Records7k::decode(decoder, bytes, timeTag, deviceId);
    }
    DecodeResult decode(quint32 type, const Records7k::Body &body, Records7k::Frame frame = {})
    {
        // The frame kind follows the decoder's options, whatever the caller set, so the packet and
        // the decoder reading it agree on whether a network frame comes first.
        frame.network = decoder.options().useNetworkFrame;
        return decode(Records7k::packet(type, body, frame));
    }
    // Must run before ping(), because detections are refused until settings are held. ASSERT_EQ
    // needs a void function, and a failure leaves this helper, not the calling test.
    void storeSettings(const Records7k::Settings &settings = {})
    {
        ASSERT_EQ(decode(7000, Records7k::sonarSettings(settings)).messageId, 10020);
    }
    // Null means that the record was refused or did not give exactly one multibeam item.
    std::shared_ptr<RawDataMbe> ping(const Records7k::RawDetections &record)
    {
        return only<RawDataMbe>(decode(7027, Records7k::rawDetections(record)));
    }

    // The flags are, in order, old bathymetry records, slot assignment and network frame.
    // GoogleTest makes a new fixture object per test, so stored settings and navigation errors do
    // not leak into the next test.
    DecodeResonSeabat7K decoder { false, false, true };
};

} // namespace

TEST(Seabat7KDecodeOptionsTest, DefaultsReadAndWrite)
{
    EXPECT_EQ(Seabat7KDecodeOptions(), Seabat7KDecodeOptions(false, false, true));

    Seabat7KDecodeOptions options(true, false, true);
    // An absent key leaves its option alone, so the first flag stays true. The text "false" must
    // read as boolean false: (true, false, true) becomes (true, true, false).
    options.read({ { "ASSIGN_SLOTIDS", true }, { "USE_NETWORK_FRAME", "false" } });
    EXPECT_EQ(options, Seabat7KDecodeOptions(true, true, false));

    QVariantMap written;
    Seabat7KDecodeOptions(false, true, false).write(written);
    // Options that are false are written too, hence three keys and not one.
    EXPECT_EQ(written.size(), 3);
    EXPECT_EQ(written.value("USE_OLD_BATHY_RECORDS"), QVariant(false));
    EXPECT_EQ(written.value("ASSIGN_SLOTIDS"), QVariant(true));
    EXPECT_EQ(written.value("USE_NETWORK_FRAME"), QVariant(false));
}

TEST_F(Decoder7kTest, InterfaceAnswersAndRegistry)
{
    EXPECT_EQ(decoder.kind(), 104);
    EXPECT_EQ(decoder.groupingMode(), 1);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    // -1 is the answer before configure() has run; a configured decoder with no snippet record
    // wanted answers 0.
    EXPECT_EQ(decoder.snippetRecord(), -1);

    const std::unique_ptr<IDecoder> created = createDecoder(104);
    const auto *reson = dynamic_cast<DecodeResonSeabat7K *>(created.get());
    ASSERT_NE(reson, nullptr);
    EXPECT_EQ(reson->options(), Seabat7KDecodeOptions(false, false, true));
}

TEST_F(Decoder7kTest, ConfigureChoosesSnippetsAndReadsOptions)
{
    struct Case
    {
        std::set<qint32> wanted;
        qint32 snippetRecord;
    };
    // 7058 wins when both snippet ids are wanted. An id that selects no snippets, such as 10021,
    // gives 0 just like an empty set.
    const Case cases[] = {
        { {}, 0 },
        { { 10027 }, 7028 },
        { { 10028 }, 7058 },
        { { 10027, 10028 }, 7058 },
        { { 10021 }, 0 },
    };
    for (const Case &c : cases) {
        DecodeResonSeabat7K configured(false, false, true);
        DeviceDecodeSetup setup;
        setup.wantedRecordIds = c.wanted;
        sDriverSettings settings;
        // One key is set, so the other two options must keep the values given to the constructor.
        settings.detailedSettings = { { "USE_OLD_BATHY_RECORDS", true } };
        configured.configure(settings, setup);
        EXPECT_EQ(configured.snippetRecord(), c.snippetRecord);
        EXPECT_EQ(configured.options(), Seabat7KDecodeOptions(true, false, true));
    }
}

// The packet must be longer than the frames and hold what its size field says.
TEST_F(Decoder7kTest, FramingLengthAndSizeField)
{
    struct Case
    {
        bool network;
        int length;
        qint64 sizeField;
        bool decoded;
    };
    // The frames take 100 bytes with the network frame and 64 without, so 101 and 65 are the
    // shortest accepted lengths. A size field above the real length is refused (102 in 101 bytes),
    // while extra bytes behind the stated size pass (101 in 120).
    const Case cases[] = {
        { true, 100, 100, false },
        { true, 101, 101, true },
        { true, 101, 102, false },
        { true, 120, 101, true },
        { false, 64, 64, false },
        { false, 65, 65, true },
        { false, 65, 66, false },
    };
    for (const Case &c : cases) {
        DecodeResonSeabat7K framed(false, false, c.network);
        // A side-scan record is recognised from its frame alone.
        QByteArray bytes = Records7k::packet(7007, QByteArray(), { c.network, {}, 0 });
        bytes.resize(c.length);
        // The size stands at offset 12 with the network frame and at offset 8 without it. It is
        // overwritten after resize() so that length and size field can disagree.
        const int sizeOffset = c.network ? 12 : 8;
        Tvl::Util::ByteWriter writer(bytes);
        writer.seek(sizeOffset);
        writer.u32(quint32(c.sizeField));

        const DecodeResult result = Records7k::decode(framed, bytes, timeTag);
        EXPECT_EQ(result.messageId, c.decoded ? 10503 : 0) << c.network << " " << c.length;
        EXPECT_EQ(result.decoderKind, 104);
        // Status is 1 for accepted packets as well, because a side-scan record gives a message id
        // but no items.
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.timeTag, timeTag);
    }
    const DecodeResult none = Records7k::decode(decoder, QByteArray(), timeTag);
    EXPECT_EQ(none.messageId, 0);
    EXPECT_EQ(none.decoderKind, 104);
}

TEST_F(Decoder7kTest, MessageIdsOfTheRecords)
{
    storeSettings();
    Records7k::RawDetections detections;
    detections.detections.resize(2);
    Records7k::Body navigation(41);
    navigation.u8(0, 1);
    // One attitude entry takes 18 bytes after the count byte, which makes 19.
    Records7k::Body attitude(19);
    attitude.u8(0, 1);
    Records7k::Body sideScan(12);
    // Offset 8 holds the number that comes back as the group id.
    sideScan.u32(8, 4321);

    struct Case
    {
        quint32 type;
        Records7k::Body body;
        qint32 messageId;
        std::size_t items;
        qint32 keepFlag;
        qint64 groupId;
    };
    // The records that later ones depend on, 7000 and 1015, give no item but a non-zero keep flag.
    // 7004 and 7006 give nothing while old bathymetry is off, and 7028 gives nothing while no
    // snippet record is chosen.
    const Case cases[] = {
        { 7000, Records7k::sonarSettings(), 10020, 0, 3, 77 },
        { 7027, Records7k::rawDetections(detections), 10021, 1, 0, 77 },
        { 1003, Records7k::Body(36), 10022, 1, 0, 0 },
        { 1012, Records7k::Body(12), 10023, 1, 0, 0 },
        { 1013, Records7k::Body(4), 10024, 1, 0, 0 },
        { 1015, navigation, 10025, 0, 1, 0 },
        { 1016, attitude, 10026, 1, 0, 0 },
        { 1017, Records7k::Body(8), 10502, 1, 0, 0 },
        { 7007, sideScan, 10503, 0, 0, 4321 },
        { 7042, sideScan, 10504, 0, 0, 4321 },
        { 7004, Records7k::Body(12), 0, 0, 0, 0 },
        { 7006, Records7k::Body(24), 0, 0, 0, 0 },
        { 7028, Records7k::Body(46), 0, 0, 0, 0 },
        { 7001, Records7k::Body(40), 0, 0, 0, 0 },
    };
    for (const Case &c : cases) {
        const DecodeResult result = decode(c.type, c.body);
        EXPECT_EQ(result.messageId, c.messageId) << c.type;
        EXPECT_EQ(result.items.size(), c.items) << c.type;
        // Status tells whether items came out, not whether the record was recognised: 7000 has
        // message id 10020 and still status 1.
        EXPECT_EQ(result.status, c.items ? 0 : 1) << c.type;
        EXPECT_EQ(result.keepFlag, c.keepFlag) << c.type;
        EXPECT_EQ(result.groupId, c.groupId) << c.type;
        EXPECT_EQ(result.decoderKind, 104) << c.type;
    }
}

TEST_F(Decoder7kTest, RawDetectionsMakeAPing)
{
    Records7k::Settings settings;
    settings.txPulseType = 1;
    storeSettings(settings);

    Records7k::RawDetections record;
    record.pingNumber = 4242;
    // The second value is the detection point in samples. The expected times follow from 20000
    // samples per second: 400 / 20000 = 0.02 and 1000 / 20000 = 0.05.
    record.detections = {
        { 0, 400.0f, 0.5f, 0x1, 3, 12.5f },
        { 1, 1000.0f, -0.25f, 0x2, 1, -3.25f },
    };
    const auto mbe = ping(record);
    ASSERT_NE(mbe, nullptr);

    EXPECT_EQ(mbe->getSource(), RawDataMbe::Source(deviceId, 0));
    EXPECT_DOUBLE_EQ(mbe->getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(mbe->getDecodedTime(), Records7k::defaultSeconds);
    EXPECT_EQ(mbe->txFrequency(), 400000);
    EXPECT_DOUBLE_EQ(mbe->pulseWidth(), 8e-05);
    // The beam widths are 0.015625 and 0.03125 radians turned into degrees.
    EXPECT_DOUBLE_EQ(mbe->txBeamWidth(), 0.8952465548919113);
    EXPECT_DOUBLE_EQ(mbe->rxBeamWidth(), 1.7904931097838226);
    EXPECT_EQ(mbe->pingNumber(), 4242u);
    EXPECT_DOUBLE_EQ(mbe->soundVelocity(), 1500.5);
    EXPECT_EQ(mbe->pingFlags(), 0);
    EXPECT_EQ(mbe->pingCode(), 1);
    ASSERT_EQ(mbe->beams().size(), 2u);

    const MbeBeam &first = mbe->beams()[0];
    // Beam numbers start at 1 although the record counts from 0. The receive angle changes its
    // sign as well as its unit: 0.5 rad becomes -28.65 degrees and -0.25 rad becomes 14.32.
    EXPECT_EQ(first.beamNumber, 1);
    EXPECT_FLOAT_EQ(first.beamAngle, -28.64788975654116f);
    EXPECT_FLOAT_EQ(first.tiltAngle, 3.580986219567645f);
    EXPECT_DOUBLE_EQ(first.travelTime, 0.02);
    EXPECT_FLOAT_EQ(first.intensity, 12.5f);
    EXPECT_FLOAT_EQ(first.quality, 3.0f);
    // Detection flag 0x1 maps to 0x400 and 0x2 to 0x200. The second beam also gets 0x100, because
    // its quality 1 has just one of the two low bits.
    EXPECT_EQ(first.flags, 0x400);
    EXPECT_EQ(first.auxByte, 0);
    EXPECT_DOUBLE_EQ(first.delay, 0.0);

    const MbeBeam &second = mbe->beams()[1];
    EXPECT_EQ(second.beamNumber, 2);
    EXPECT_FLOAT_EQ(second.beamAngle, 14.32394487827058f);
    EXPECT_DOUBLE_EQ(second.travelTime, 0.05);
    EXPECT_FLOAT_EQ(second.intensity, -3.25f);
    EXPECT_FLOAT_EQ(second.quality, 1.0f);
    EXPECT_EQ(second.flags, 0x200 | 0x100);
}

TEST_F(Decoder7kTest, PulseWidthFollowsThePulseType)
{
    struct Case
    {
        quint32 pulseType;
        float bandwidth;
        double pulseWidth;
    };
    // Type 0 uses the pulse width stored in the settings, a float, so the expected value is
    // widened from 0.000125f and not written as a double. Type 1 uses the inverse of the
    // bandwidth, 1 / 12500 = 8e-05. Type 2 with zero bandwidth must give 0.
    const Case cases[] = {
        { 0, 12500.0f, double(0.000125f) },
        { 1, 12500.0f, 8e-05 },
        { 2, 0.0f, 0.0 },
    };
    for (const Case &c : cases) {
        Records7k::Settings settings;
        settings.txPulseType = c.pulseType;
        settings.receiverBandwidth = c.bandwidth;
        // New settings replace those already held, so one decoder can serve the whole table.
        storeSettings(settings);
        const auto mbe = ping({});
        ASSERT_NE(mbe, nullptr);
        EXPECT_DOUBLE_EQ(mbe->pulseWidth(), c.pulseWidth) << c.pulseType;
    }
}

TEST_F(Decoder7kTest, QualityBitsGiveTheInvalidFlag)
{
    storeSettings();
    Records7k::RawDetections record;
    for (quint32 quality : { 0u, 1u, 2u, 3u, 7u })
        record.detections.push_back({ 0, 100.0f, 0.0f, 0, quality, 0.0f });
    const auto mbe = ping(record);
    ASSERT_NE(mbe, nullptr);
    // Exactly one of the two low bits marks the beam invalid. None (0) and both (3) leave the flag
    // clear, and 7 counts as 3 because higher bits are masked off: 7 & 3 = 3.
    const quint16 expected[] = { 0, 0x100, 0x100, 0, 0 };
    const float quality[] = { 0, 1, 2, 3, 3 };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mbe->beams()[i].flags & 0x100, expected[i]) << i;
        EXPECT_FLOAT_EQ(mbe->beams()[i].quality, quality[i]) << i;
    }
}

TEST_F(Decoder7kTest, IntensityNeedsTheFullField)
{
    storeSettings();
    // The strength is a four-byte float at offset 22, so a field needs 22 + 4 = 26 bytes to hold
    // it. Sizes 18 and 22 are still accepted, with a strength of 0.
    for (quint32 size : { 18u, 22u, 26u }) {
        Records7k::RawDetections record;
        record.fieldSize = size;
        record.detections = { { 0, 100.0f, 0.0f, 0, 3, 9.0f } };
        // The strength sits at 22 even when the field is shorter: fill it anyway.
        Records7k::Body body = Records7k::rawDetections(record);
        // Detections start at offset 99 of the body, which puts the first strength at 121.
        body.f32(99 + 22, 9.0f);
        const auto mbe = only<RawDataMbe>(decode(7027, body));
        ASSERT_NE(mbe, nullptr) << size;
        EXPECT_FLOAT_EQ(mbe->beams()[0].intensity, size >= 26 ? 9.0f : 0.0f) << size;
        EXPECT_DOUBLE_EQ(mbe->beams()[0].travelTime, 0.005) << size;
    }
}

TEST_F(Decoder7kTest, MultiDetectionAndSnippetFlags)
{
    storeSettings();
    struct Case
    {
        quint32 pingFlags;
        quint32 detectionFlags;
        qint32 expectedPingFlags;
        quint16 primary;
        qint8 index;
    };
    const quint32 bit14 = 1u << 14;
    const quint32 index2 = 2u << 9;
    // Ping flags come out shifted left by two: 0x10 gives 0x40 and 0x50 gives 0x140. With 0x10
    // alone, bits 9 to 12 of the detection flags give the index, index 0 is the primary detection
    // (0x4000), and bit 14 is ignored. With 0x40 set, bit 14 decides the primary flag and the
    // index stays 0. With neither, bit 14 has no effect.
    const Case cases[] = {
        { 0x10, 0, 0x40, 0x4000, 0 },
        { 0x10, index2, 0x40, 0, 2 },
        { 0x10, index2 | bit14, 0x40, 0, 2 },
        { 0x50, 0, 0x140, 0, 0 },
        { 0x50, bit14, 0x140, 0x4000, 0 },
        { 0x40, bit14 | index2, 0x100, 0x4000, 0 },
        { 0x00, bit14, 0x00, 0, 0 },
        { 0x10, 0xFu << 9, 0x40, 0, 15 },
    };
    for (const Case &c : cases) {
        Records7k::RawDetections record;
        record.flags = c.pingFlags;
        record.detections = { { 0, 100.0f, 0.0f, c.detectionFlags, 3, 0.0f } };
        const auto mbe = ping(record);
        ASSERT_NE(mbe, nullptr);
        EXPECT_EQ(mbe->pingFlags(), c.expectedPingFlags) << c.pingFlags;
        EXPECT_EQ(mbe->beams()[0].flags & 0x4000, c.primary)
            << c.pingFlags << " " << c.detectionFlags;
        EXPECT_EQ(mbe->beams()[0].auxByte, c.index) << c.pingFlags << " " << c.detectionFlags;
    }
}

TEST_F(Decoder7kTest, RawDetectionsRefused)
{
    Records7k::RawDetections record;
    record.detections.resize(3);
    EXPECT_EQ(decode(7027, Records7k::rawDetections(record)).messageId, 0) << "before 7000";

    storeSettings();
    // The same record passes once settings are held, so the refusals below come from what those
    // cases change.
    ASSERT_NE(ping(record), nullptr);

    Records7k::Frame noTime;
    // Year 0 and day 0 convert to time 0, which counts as no time.
    noTime.time = { 0, 0, 0.0f, 0, 0 };
    EXPECT_TRUE(decode(7027, Records7k::rawDetections(record), noTime).items.empty());

    Records7k::Body body = Records7k::rawDetections(record);
    QByteArray cut = Records7k::packet(7027, body);
    // Removes the four checksum bytes and one byte of the last detection. The size field is then
    // rewritten to the new length; otherwise the framing check would refuse the packet before the
    // record's own length is looked at.
    cut.chop(4 + 1);
    Tvl::Util::ByteWriter sizeField(cut);
    sizeField.seek(12);
    sizeField.u32(quint32(cut.size()));
    EXPECT_TRUE(decode(cut).items.empty()) << "one byte short";

    Records7k::Settings silent;
    silent.soundVelocity = 0.0f;
    // The settings themselves are accepted with a sound velocity of 0; it is the ping relying on
    // them that is refused.
    storeSettings(silent);
    EXPECT_TRUE(ping(record).get() == nullptr) << "no sound velocity";
}

// A field below the 18 bytes of a detection would be read past its end, and a count times
// a field size that wraps in 32 bits would pass a 32-bit length check.
TEST_F(Decoder7kTest, RawDetectionSizesFromTheRecordAreChecked)
{
    storeSettings();
    Records7k::RawDetections small;
    // Four fields of 17 bytes make 68, enough data for three detections of 18, so the refusal is
    // due to the field size and not to a lack of bytes.
    small.fieldSize = 17;
    small.detections.resize(4);
    const DecodeResult refused = decode(7027, Records7k::rawDetections(small));
    EXPECT_EQ(refused.messageId, 0);
    EXPECT_TRUE(refused.items.empty());

    Records7k::RawDetections wrapping;
    // 0x10000 * 0x10000 is 2^32, which becomes 0 in 32 bits and would look like a list that fits.
    wrapping.fieldSize = 0x10000;
    wrapping.countOverride = 0x10000;
    EXPECT_TRUE(decode(7027, Records7k::rawDetections(wrapping)).items.empty());

    Records7k::RawDetections tooMany;
    tooMany.fieldSize = 18;
    tooMany.detections.resize(2);
    // Claims 3 * 18 = 54 bytes where two detections fill 36.
    tooMany.countOverride = 3;
    EXPECT_TRUE(decode(7027, Records7k::rawDetections(tooMany)).items.empty());
}

TEST_F(Decoder7kTest, SlotFromTheSystemEnumerator)
{
    storeSettings();
    Records7k::Frame frame;
    frame.systemEnumerator = 3;
    Records7k::RawDetections record;
    record.detections.resize(1);
    // Without slot assignment the enumerator 3 is ignored and the slot is 0.
    EXPECT_EQ(
        only<RawDataMbe>(decode(7027, Records7k::rawDetections(record), frame))->getSource().second,
        0);

    // Settings are held per decoder, so this one needs its own 7000 record before the ping.
    DecodeResonSeabat7K assigning(false, true, true);
    ASSERT_EQ(
        Records7k::decode(assigning, Records7k::packet(7000, Records7k::sonarSettings())).messageId,
        10020);
    const auto mbe = only<RawDataMbe>(Records7k::decode(
        assigning, Records7k::packet(7027, Records7k::rawDetections(record), frame)));
    ASSERT_NE(mbe, nullptr);
    EXPECT_EQ(mbe->getSource().second, 3);
}

TEST_F(Decoder7kTest, OldBathymetryFromGeometryAndBathymetry)
{
    // This decoder expects no network frame, so send() builds its packets without one. The lambda
    // refers to the same decoder throughout, which keeps stored records across calls.
    DecodeResonSeabat7K old(true, false, false);
    auto send = [&old](quint32 type, const Records7k::Body &body) {
        return Records7k::decode(old, Records7k::packet(type, body, { false, {}, 0 }), timeTag);
    };
    ASSERT_EQ(send(7000, Records7k::sonarSettings()).messageId, 10020);
    Records7k::RawDetections raw;
    raw.detections.resize(1);
    // In this mode 7027 gives nothing even with settings held; pings come from 7006.
    EXPECT_EQ(send(7027, Records7k::rawDetections(raw)).messageId, 0);

    // Two beams: vertical angles, horizontal angles, then room for the two other arrays.
    Records7k::Body geometry(12 + 2 * 16);
    // Four float arrays for two beams need 12 + 2 * 16 = 44 bytes. The vertical angles at 12 and
    // 16 become the tilt, and the horizontal angles at 20 and 24 become the beam angle with its
    // sign changed.
    geometry.u32(8, 2).f32(12, 0.125f).f32(16, 0.0625f).f32(20, 0.5f).f32(24, -0.25f);
    const DecodeResult stored = send(7004, geometry);
    EXPECT_EQ(stored.messageId, 10500);
    EXPECT_EQ(stored.keepFlag, 1);
    EXPECT_TRUE(stored.items.empty());

    auto bathymetry = [](quint32 pingNumber, quint32 count) {
        // After 24 bytes the values follow array by array, not beam by beam: travel times at 24
        // and 28, quality bytes at 32 and 33, strengths at 34 and 38. That is 4 + 1 + 4 = 9 bytes
        // per beam.
        Records7k::Body b(24 + 9 * 2);
        b.u32(8, pingNumber).u32(14, count).f32(20, 1490.25f);
        b.f32(24, 0.03f).f32(28, 0.04f);
        b.u8(32, 0x4 | 0x1).u8(33, 0x8 | 0x3);
        b.f32(34, 21.5f).f32(38, -7.0f);
        return b;
    };
    const DecodeResult result = send(7006, bathymetry(55, 2));
    EXPECT_EQ(result.messageId, 10501);
    const auto mbe = only<RawDataMbe>(result);
    ASSERT_NE(mbe, nullptr);
    EXPECT_EQ(mbe->pingNumber(), 55u);
    // Sound velocity is taken from the 7006 record, while pulse width, frequency and beam width
    // come from the stored settings.
    EXPECT_DOUBLE_EQ(mbe->soundVelocity(), 1490.25);
    EXPECT_DOUBLE_EQ(mbe->pulseWidth(), double(0.000125f));
    EXPECT_EQ(mbe->txFrequency(), 400000);
    EXPECT_DOUBLE_EQ(mbe->txBeamWidth(), 0.8952465548919113);
    EXPECT_DOUBLE_EQ(mbe->getDecodedTime(), Records7k::defaultSeconds);
    ASSERT_EQ(mbe->beams().size(), 2u);
    EXPECT_EQ(mbe->beams()[1].beamNumber, 2);
    EXPECT_FLOAT_EQ(mbe->beams()[0].tiltAngle, 7.16197243913529f);
    EXPECT_FLOAT_EQ(mbe->beams()[0].beamAngle, -28.64788975654116f);
    EXPECT_FLOAT_EQ(mbe->beams()[1].tiltAngle, 3.580986219567645f);
    EXPECT_FLOAT_EQ(mbe->beams()[1].beamAngle, 14.32394487827058f);
    // Travel time is already in seconds here, so no sample rate is involved.
    EXPECT_DOUBLE_EQ(mbe->beams()[0].travelTime, double(0.03f));
    // Quality 0x5 has bit 0x4, giving 0x400, and just one low bit, giving 0x100. Quality 0xB has
    // bit 0x8, giving 0x200, and both low bits, so it is not marked invalid.
    EXPECT_EQ(mbe->beams()[0].flags, 0x400 | 0x100);
    EXPECT_EQ(mbe->beams()[1].flags, 0x200);
    EXPECT_FLOAT_EQ(mbe->beams()[0].intensity, 21.5f);
    EXPECT_FLOAT_EQ(mbe->beams()[1].intensity, -7.0f);

    // Ping number 0 takes the decoder's own count.
    EXPECT_EQ(only<RawDataMbe>(send(7006, bathymetry(0, 2)))->pingNumber(), 1u);
    // Ping 55 did not advance that count; a second ping numbered 0 does, from 1 to 2.
    EXPECT_EQ(only<RawDataMbe>(send(7006, bathymetry(0, 2)))->pingNumber(), 2u);
    EXPECT_EQ(send(7006, bathymetry(9, 3)).messageId, 0) << "beam count differs";

    // Two beams need 24 + 2 * 9 = 42 bytes and this body has 33.
    Records7k::Body cut(24 + 9);
    cut.u32(8, 1).u32(14, 2);
    EXPECT_EQ(send(7006, cut).messageId, 0) << "record shorter than its beams";
    // 28 bytes where two beams need 44. The refusal must leave the geometry already held
    // untouched, as the last ping still relies on its two beams.
    Records7k::Body shortGeometry(12 + 16);
    shortGeometry.u32(8, 2);
    EXPECT_EQ(send(7004, shortGeometry).messageId, 0);
    EXPECT_EQ(send(7006, bathymetry(10, 2)).messageId, 10501) << "geometry kept";
}

TEST_F(Decoder7kTest, PositionsGeographicAndGrid)
{
    Records7k::Body geographic(36);
    // Latitude is at offset 8, longitude at 16, z at 24, the position type at 32 (0 geographic, 1
    // grid) and the mode at 35. 0.75 rad becomes 42.97 degrees.
    geographic.f64(8, 0.75).f64(16, -1.5).f64(24, 12.5).u8(32, 0).u8(35, 4);
    const DecodeResult result = decode(1003, geographic);
    const auto position = only<RawDataPos>(result);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getSource(), RawDataPos::Source(deviceId, 1003));
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), Records7k::defaultSeconds);
    EXPECT_DOUBLE_EQ(position->getTimeTag(), timeTag);
    EXPECT_TRUE(position->isGeographic());
    EXPECT_DOUBLE_EQ(position->getLatitude(), 42.97183463481174);
    EXPECT_DOUBLE_EQ(position->getLongitude(), -85.94366926962348);
    EXPECT_DOUBLE_EQ(position->getZ(), 12.5);
    EXPECT_EQ(position->getPositionMode(), 4);
    EXPECT_FALSE(position->hasErrors());

    Records7k::Body navigation(41);
    // The error at offset 17 serves both x and y, the one at 25 serves z. They are held and
    // attached to later positions, which is why the first position had none.
    navigation.u8(0, 2).f32(17, 0.25f).f32(25, 0.5f);
    ASSERT_EQ(decode(1015, navigation).messageId, 10025);

    Records7k::Body grid(36);
    // In a grid position offset 8 becomes y and offset 16 becomes x, and the values are not
    // converted.
    grid.f64(8, 5800000.5).f64(16, 430000.25).f64(24, -3.0).u8(32, 1).u8(35, 2);
    const auto projected = only<RawDataPos>(decode(1003, grid));
    ASSERT_NE(projected, nullptr);
    EXPECT_FALSE(projected->isGeographic());
    EXPECT_DOUBLE_EQ(projected->getX(), 430000.25);
    EXPECT_DOUBLE_EQ(projected->getY(), 5800000.5);
    EXPECT_DOUBLE_EQ(projected->getZ(), -3.0);
    EXPECT_EQ(projected->getPositionMode(), 2);
    ASSERT_TRUE(projected->hasErrors());
    EXPECT_DOUBLE_EQ(projected->getErrorX(), 0.25);
    EXPECT_DOUBLE_EQ(projected->getErrorY(), 0.25);
    EXPECT_DOUBLE_EQ(projected->getErrorZ(), 0.5);

    Records7k::Frame cut;
    // Without the checksum the packet ends with the body, so 35 bytes are really one too few. The
    // last check shows that 36 are enough.
    cut.checksum = false;
    EXPECT_EQ(decode(1003, Records7k::Body(35), cut).messageId, 0) << "short";
    EXPECT_EQ(decode(1015, Records7k::Body(40), cut).messageId, 0) << "short";
    EXPECT_EQ(decode(1003, Records7k::Body(36), cut).messageId, 10022);
}

TEST_F(Decoder7kTest, MotionRecords)
{
    Records7k::Body rph(12);
    // Roll, pitch and heave in that order. The angles are converted, 0.125 rad to 7.16 degrees,
    // and heave is passed on unchanged.
    rph.f32(0, 0.125f).f32(4, -0.25f).f32(8, 0.75f);
    const auto motion = only<RawDataMotion>(decode(1012, rph));
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getSource(), RawDataMotion::Source(deviceId, 1012));
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), Records7k::defaultSeconds);
    EXPECT_DOUBLE_EQ(motion->getRoll(), 7.16197243913529);
    EXPECT_DOUBLE_EQ(motion->getPitch(), -14.32394487827058);
    EXPECT_DOUBLE_EQ(motion->getHeave(), 0.75);
    // Heading comes in a 1013 record, and its absence here must differ from a heading of 0.
    EXPECT_FALSE(motion->hasHeading());

    Records7k::Body heading(4);
    heading.f32(0, 1.0f);
    const auto headingItem = only<RawDataMotion>(decode(1013, heading));
    ASSERT_NE(headingItem, nullptr);
    EXPECT_EQ(headingItem->getSource().second, 1013);
    EXPECT_DOUBLE_EQ(headingItem->getHeading(), 57.29577951308232);

    Records7k::Frame cut;
    cut.checksum = false;
    EXPECT_EQ(decode(1012, Records7k::Body(11), cut).messageId, 0) << "short";
    EXPECT_EQ(decode(1013, Records7k::Body(3), cut).messageId, 0) << "short";
}

TEST_F(Decoder7kTest, AttitudeEntries)
{
    // A count byte is followed by 18 bytes per entry: a 16-bit time offset in milliseconds, then
    // roll, pitch, heave and heading as floats. The second entry therefore starts at 1 + 18 = 19.
    Records7k::Body attitude(1 + 2 * 18);
    attitude.u8(0, 2);
    attitude.u16(1, 0).f32(3, 0.125f).f32(7, 0.0625f).f32(11, -0.5f).f32(15, 0.5f);
    attitude.u16(19, 250).f32(21, -0.25f).f32(25, 1.0f).f32(29, 1.25f).f32(33, 0.75f);
    const DecodeResult result = decode(1016, attitude);
    EXPECT_EQ(result.messageId, 10026);
    ASSERT_EQ(result.items.size(), 2u);
    const auto first = std::dynamic_pointer_cast<RawDataMotion>(result.items[0]);
    const auto second = std::dynamic_pointer_cast<RawDataMotion>(result.items[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getSource(), RawDataMotion::Source(deviceId, 1016));
    EXPECT_DOUBLE_EQ(first->getDecodedTime(), Records7k::defaultSeconds);
    EXPECT_DOUBLE_EQ(first->getRoll(), 7.16197243913529);
    EXPECT_DOUBLE_EQ(first->getPitch(), 3.580986219567645);
    EXPECT_DOUBLE_EQ(first->getHeave(), -0.5);
    EXPECT_DOUBLE_EQ(first->getHeading(), 28.64788975654116);
    // The entry's 250 ms are added to the time of the record.
    EXPECT_DOUBLE_EQ(second->getDecodedTime(), Records7k::defaultSeconds + 0.25);
    EXPECT_DOUBLE_EQ(second->getRoll(), -14.32394487827058);
    EXPECT_DOUBLE_EQ(second->getPitch(), 57.29577951308232);
    EXPECT_DOUBLE_EQ(second->getHeave(), 1.25);
    EXPECT_DOUBLE_EQ(second->getHeading(), 42.97183463481174);

    // A count of zero is refused, not reported as a 10026 without items.
    Records7k::Body none(1);
    EXPECT_EQ(decode(1016, none).messageId, 0);
    // Two entries need 37 bytes and this body has 19. The one entry that would fit is not returned
    // either.
    Records7k::Body beyond(1 + 18);
    beyond.u8(0, 2);
    const DecodeResult cut = decode(1016, beyond);
    EXPECT_EQ(cut.messageId, 0) << "more entries than the record holds";
    EXPECT_TRUE(cut.items.empty());
}

TEST_F(Decoder7kTest, PanAndTilt)
{
    Records7k::Body panTilt(8);
    panTilt.f32(0, 0.5f).f32(4, -0.25f);
    const auto aux = only<Tvl::Data::RawDataAux>(decode(1017, panTilt));
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->getSource().first, deviceId);
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), Records7k::defaultSeconds);
    ASSERT_EQ(aux->values().size(), 2u);
    // The values keep the order of the record: the first float gives item type 48 and the second
    // 47.
    EXPECT_EQ(aux->values()[0].itemType, 48);
    EXPECT_EQ(aux->values()[0].unitCode, 300);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 28.64788975654116);
    EXPECT_EQ(aux->values()[1].itemType, 47);
    EXPECT_EQ(aux->values()[1].unitCode, 300);
    EXPECT_DOUBLE_EQ(aux->values()[1].value.toDouble(), -14.32394487827058);
}

TEST(Record7kTest, TimeConversion)
{
    struct Case
    {
        quint16 year;
        quint16 day;
        quint8 hours;
        quint8 minutes;
        float seconds;
        double expected;
    };
    // Days count from 1: day 45 of 2023 is 14 February, and day 366 of 2024 is 31 December, as
    // that is a leap year. Fractions of a second are kept. Year 0 gives 0, the same as the start
    // of 1970.
    const Case cases[] = {
        { 2023, 45, 12, 34, 56.5f, 1676378096.5 },
        { 2024, 366, 23, 59, 59.25f, 1735689599.25 },
        { 2000, 1, 0, 0, 0.0f, 946684800.0 },
        { 1970, 1, 0, 0, 0.0f, 0.0 },
        { 0, 0, 0, 0, 0.0f, 0.0 },
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(seconds7k(c.year, c.day, c.hours, c.minutes, c.seconds), c.expected)
            << c.year << " " << c.day;
}

TEST(Record7kTest, ConversionsToIntegersStayDefined)
{
    EXPECT_EQ(truncated7k(400000.75), 400000);
    // Truncation goes towards zero, whereas rounding takes 2.5 up to 3.
    EXPECT_EQ(truncated7k(-2.5), -2);
    EXPECT_EQ(rounded7k(2.5), 3);
    EXPECT_EQ(rounded7k(2.49), 2);
    // Converting a double that does not fit the integer type is undefined in C++, so values too
    // large, NaN and infinity must be caught and give 0.
    EXPECT_EQ(truncated7k(1e20), 0);
    EXPECT_EQ(truncated7k(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(truncated7k(std::numeric_limits<double>::infinity()), 0);
}
