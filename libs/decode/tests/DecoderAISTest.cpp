/*
 * Feeds AIS sentences to DecoderAIS and checks the target, position and motion items that come
 * out. Known lines go through decodeLine() with a fixed time and device id, and further payloads
 * are assembled bit by bit with Builder. A packet may hold several lines; their target records
 * share one item, placed ahead of position and motion. The set-up passed to configure() decides
 * which items a vessel gives. Class B static parts are held between packets, so that test sends
 * two packets to the same decoder.
 */
#include "decode/decoders/DecoderAIS.h"

#include "AisTestPayload.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTarget.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

using AisTestPayload::Builder;
using Tvl::Decode::DecoderAIS;
using Tvl::Decode::Testing::decodeLine;
using Tvl::Decode::Testing::withChecksum;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DeviceDecodeSetup;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr double packetTime = 1766000000.5;
constexpr qint32 deviceId = 12;
// The vessel's MMSI, which is also the slot of its position and motion items.
constexpr qint32 vessel = 477553000;

// Public examples: a type 1 report of MMSI 477553000 (-122.345833, 47.582833, heading 181)
// and a two-part type 5 report of MMSI 351759000 ("EVER DIADEM").
const QByteArray type1Line = "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C";
// The two lines are parts 1 and 2 of one message, tied together by sequence number 1, and travel
// in a single packet.
const QByteArray type5Lines
    = "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C\r\n"
      "!AIVDM,2,2,1,A,88888888880,2*25\r\n";

DecodeResult decode(DecoderAIS &decoder, const QByteArray &bytes)
{
    return decodeLine(decoder, bytes, packetTime, deviceId);
}

// An entry pairs an item kind (1 position, 2 motion, 10 target) with a slot, which is the MMSI to
// follow or the slot for own-ship reports. Checksum mode 1 lets a line without a checksum through,
// mode 2 does not.
void configure(
    DecoderAIS &decoder, std::vector<DeviceDecodeSetup::SlotEntry> entries, qint32 useCheckSum = 1)
{
    sDriverSettings settings;
    settings.useCheckSum = useCheckSum;
    DeviceDecodeSetup setup;
    setup.slotEntries = std::move(entries);
    decoder.configure(settings, setup);
}

// The pointer belongs to the result, so the result must outlive it. Null means that the index is
// out of range or the item has another type.
template <typename Item> const Item *itemAt(const DecodeResult &result, size_t index)
{
    return index < result.items.size() ? dynamic_cast<const Item *>(result.items[index].get())
                                       : nullptr;
}

QByteArray ownShipLine()
{
    QByteArray line = type1Line;
    // VDO marks a report about the own ship. The checksum is left as it was and no longer matches
    // (M to O turns 5C into 5E), so this line suits checksum mode 1 and not mode 2.
    line.replace("VDM", "VDO");
    return line;
}

} // namespace

TEST(DecoderAISTest, AnswersItsKindAndIsRegistered)
{
    DecoderAIS decoder;
    EXPECT_EQ(decoder.kind(), 142);
    EXPECT_EQ(decoder.groupingMode(), 0);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    const auto created = Tvl::Decode::createDecoder(142);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->kind(), 142);
}

TEST(DecoderAISTest, UnconfiguredGivesTargetsPositionAndMotionOfEveryVessel)
{
    DecoderAIS decoder;
    const DecodeResult result = decode(decoder, type1Line + "\r\n" + type5Lines);
    EXPECT_EQ(result.messageId, 10123);
    EXPECT_EQ(result.decoderKind, 142);
    EXPECT_EQ(result.status, 0);
    EXPECT_DOUBLE_EQ(result.timeTag, packetTime);
    EXPECT_EQ(result.groupId, 0);
    EXPECT_EQ(result.keepFlag, 0);
    ASSERT_EQ(result.items.size(), 3u);

    // One target item for the packet, holding both vessels' records.
    const auto *target = itemAt<Tvl::Data::RawDataTarget>(result, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getSource().first, deviceId);
    EXPECT_EQ(target->targetSource(), 1);
    ASSERT_EQ(target->positionReports().size(), 1u);
    ASSERT_EQ(target->staticReports().size(), 1u);
    EXPECT_EQ(target->positionReports()[0].targetId, vessel);
    EXPECT_DOUBLE_EQ(target->positionReports()[0].time, packetTime);
    EXPECT_EQ(target->staticReports()[0].targetId, 351759000);
    // The name keeps its padding to the full 20 characters.
    EXPECT_EQ(target->staticReports()[0].name, "EVER DIADEM         ");

    const auto *position = itemAt<Tvl::Data::RawDataPos>(result, 1);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->getSource(), Tvl::Data::IRawData::Source(deviceId, vessel));
    EXPECT_DOUBLE_EQ(position->getLatitude(), 47.582833);
    EXPECT_DOUBLE_EQ(position->getLongitude(), -122.345833);
    EXPECT_DOUBLE_EQ(position->getZ(), 0.0);
    EXPECT_TRUE(position->isGeographic());
    EXPECT_EQ(position->getPositionMode(), 0);
    EXPECT_DOUBLE_EQ(position->getTimeTag(), packetTime);
    // Decoded time stays 0; the packet's time is found in the time tag.
    EXPECT_EQ(position->getDecodedTime(), 0.0);

    const auto *motion = itemAt<Tvl::Data::RawDataMotion>(result, 2);
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->getSource(), Tvl::Data::IRawData::Source(deviceId, vessel));
    EXPECT_DOUBLE_EQ(motion->getHeading(), 181.0);
    EXPECT_EQ(motion->getRoll(), 0.0);
    EXPECT_EQ(motion->getPitch(), 0.0);
    EXPECT_EQ(motion->getHeave(), 0.0);
    EXPECT_DOUBLE_EQ(motion->getTimeTag(), packetTime);
}

TEST(DecoderAISTest, SelectsItemsFromTheConfiguredSystems)
{
    struct Case
    {
        const char *name;
        std::vector<DeviceDecodeSetup::SlotEntry> systems;
        QByteArray line;
        size_t targets, positions, motions;
        qint32 slot;
    };
    // Own-ship reports take the configured slot 99, not the MMSI in the message, and do not become
    // targets even when kind 10 is wanted. Another vessel gives a position if its MMSI is listed
    // for it, and otherwise a target if kind 10 is present. An empty set-up gives position and
    // motion but no target, unlike a decoder on which configure() has not been called.
    const Case cases[] = {
        { "own vessel tracked", { { 1, 99 }, { 2, 99 } }, ownShipLine(), 0, 1, 1, 99 },
        { "own vessel with targets", { { 10, 0 }, { 1, 99 } }, ownShipLine(), 0, 1, 0, 99 },
        { "other vessel tracked", { { 10, 0 }, { 1, vessel } }, type1Line, 0, 1, 0, vessel },
        { "other vessel as target", { { 10, 0 }, { 1, 99 } }, type1Line, 1, 0, 0, 0 },
        { "empty set-up", {}, type1Line, 0, 1, 1, vessel },
        { "motion only", { { 2, vessel } }, type1Line, 0, 0, 1, vessel },
    };
    for (const Case &c : cases) {
        DecoderAIS decoder;
        configure(decoder, c.systems);
        const DecodeResult result = decode(decoder, c.line);
        size_t targets = 0, positions = 0, motions = 0;
        for (const auto &item : result.items) {
            const auto *raw = dynamic_cast<const Tvl::Data::IRawData *>(item.get());
            ASSERT_TRUE(raw);
            switch (item->getKind()) {
            // A target item can hold several vessels, so its slot is not compared with the table.
            case 10:
                ++targets;
                break;
            case 1:
                ++positions;
                EXPECT_EQ(raw->getSource().second, c.slot) << c.name;
                break;
            case 2:
                ++motions;
                EXPECT_EQ(raw->getSource().second, c.slot) << c.name;
                break;
            default:
                ADD_FAILURE() << c.name << ": kind " << item->getKind();
            }
        }
        EXPECT_EQ(targets, c.targets) << c.name;
        EXPECT_EQ(positions, c.positions) << c.name;
        EXPECT_EQ(motions, c.motions) << c.name;
        EXPECT_EQ(result.status, result.items.empty() ? 1 : 0) << c.name;
    }
}

TEST(DecoderAISTest, MotionHeadingFallsBackToCourseThenZero)
{
    struct Case
    {
        qint64 course, heading;
        double expected;
    };
    // Course is in tenths of a degree, so 1234 is 123.4. Heading 511 and course 3600 mean not
    // available, which leads from heading to course and then to 0.
    const Case cases[] = { { 1234, 77, 77.0 }, { 1234, 511, 123.4 }, { 3600, 511, 0.0 } };
    for (const Case &c : cases) {
        Builder payload(168);
        // field() takes start bit, width and value. Coordinates are in 1/600000 degree: 2700000 is
        // 4.5 and 31350000 is 52.25.
        payload.field(0, 6, 1).field(8, 30, 244000001).field(61, 28, 2700000);
        payload.field(89, 27, 31350000).field(116, 12, c.course).field(128, 9, c.heading);
        DecoderAIS decoder;
        configure(decoder, { { 2, 244000001 } });
        const DecodeResult result = decode(decoder, AisTestPayload::sentence(payload));
        const auto *motion = itemAt<Tvl::Data::RawDataMotion>(result, 0);
        ASSERT_TRUE(motion);
        EXPECT_NEAR(motion->getHeading(), c.expected, 1e-5);
    }
}

TEST(DecoderAISTest, PositionNeedsCoordinatesAndStaticOnlyReportsGiveTargetsOnly)
{
    // Position not available: the motion item remains, the position item does not.
    Builder payload(168);
    // 108600000 / 600000 = 181 and 54600000 / 600000 = 91, the AIS values for no position. The
    // heading of 45 is present, so motion can still be given.
    payload.field(0, 6, 1).field(8, 30, 244000002).field(61, 28, 108600000);
    payload.field(89, 27, 54600000).field(128, 9, 45);
    DecoderAIS decoder;
    DecodeResult result = decode(decoder, AisTestPayload::sentence(payload));
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0]->getKind(), 10);
    EXPECT_EQ(result.items[1]->getKind(), 2);

    result = decode(decoder, type5Lines);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0]->getKind(), 10);
}

TEST(DecoderAISTest, ChecksumSettingDropsBadLines)
{
    QByteArray noChecksum = type1Line;
    noChecksum.chop(3);
    QByteArray wrongChecksum = type1Line;
    wrongChecksum.replace("*5C", "*5D");
    struct Case
    {
        QByteArray bytes;
        qint32 useCheckSum;
        bool decoded;
    };
    // Mode 2 needs a checksum that is both there and right. The last row shows that a freshly
    // computed one passes; its coordinates of 60000 are 0.1 degree.
    const Case cases[] = {
        { type1Line + "\r\n", 2, true },
        { noChecksum, 2, false },
        { wrongChecksum, 2, false },
        { noChecksum, 1, true },
        { withChecksum(AisTestPayload::sentence(Builder(168)
                                                    .field(0, 6, 1)
                                                    .field(8, 30, 7)
                                                    .field(61, 28, 60000)
                                                    .field(89, 27, 60000))),
            2, true },
    };
    for (const Case &c : cases) {
        DecoderAIS decoder;
        configure(decoder, {}, c.useCheckSum);
        const DecodeResult result = decode(decoder, c.bytes);
        EXPECT_EQ(!result.items.empty(), c.decoded) << c.bytes.constData();
        EXPECT_EQ(result.status, c.decoded ? 0 : 1);
        // The message id is set for dropped lines too, so status or the item list has to tell
        // failure.
        EXPECT_EQ(result.messageId, 10123);
    }
}

TEST(DecoderAISTest, NonsenseAndEmptyPacketsGiveNothing)
{
    DecoderAIS decoder;
    // An empty packet, bare line ends, a sentence that is not AIS, an empty payload, and a cut
    // sentence with bytes outside the AIS payload alphabet.
    const QByteArray cases[] = { QByteArray(), "\n\n", "$GPGGA,123519,4807.038,N,01131.000,E",
        "!AIVDM,1,1,,A,,0*26", "!AIVDM,1,1,,A,\xff\xff\xff" };
    for (const QByteArray &bytes : cases) {
        const DecodeResult result = decode(decoder, bytes);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.messageId, 10123);
    }
    Tvl::SurveyConfig::Devices::DecoderPacket nullPacket;
    // Announces 40 bytes with no data set, so the count alone must not make the decoder read.
    nullPacket.byteCount = 40;
    EXPECT_TRUE(decoder.decode(nullPacket).items.empty());
}

// A class B vessel's name (part A) and its type and dimensions (part B) arrive apart; either
// part gives the target the whole record. Expected values: gpsdecode -j of the same lines
// (NOORDER ZON, ship type 37, bow 12, stern 6, port 2, starboard 3).
TEST(DecoderAISTest, ClassBStaticPartsAreMergedPerVessel)
{
    const QByteArray partA = "!AIVDM,1,1,,A,H3`l7@0ptu8@E:1`tp0000000000,0*35";
    const QByteArray partB = "!AIVDM,1,1,,A,H3`l7@4U123401=@4ijkl01P6230,0*59";
    struct Case
    {
        QByteArray first;
        QByteArray second;
    };
    for (const Case &c : { Case { partA, partB }, Case { partB, partA } }) {
        // A new decoder per order, because parts held from the first order would already complete
        // the record in the second.
        DecoderAIS decoder;
        decode(decoder, c.first);
        const DecodeResult result = decode(decoder, c.second);
        const auto *targets = itemAt<Tvl::Data::RawDataTarget>(result, 0);
        ASSERT_NE(targets, nullptr);
        ASSERT_EQ(targets->staticReports().size(), 1u);
        const Tvl::Data::TargetStatic &s = targets->staticReports()[0];
        EXPECT_EQ(s.targetId, 244123456);
        EXPECT_EQ(s.name.trimmed(), "NOORDER ZON");
        EXPECT_EQ(s.shipType, 37);
        // Length is bow plus stern, 12 + 6 = 18, and width is port plus starboard, 2 + 3 = 5.
        EXPECT_FLOAT_EQ(s.length, 18.0f);
        EXPECT_FLOAT_EQ(s.width, 5.0f);
        EXPECT_EQ(s.text2.trimmed(), "PD1234");
    }
    // Part B alone still names nothing, so it gives no target.
    DecoderAIS alone;
    EXPECT_TRUE(decode(alone, partB).items.empty());
}
