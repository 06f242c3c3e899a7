#include "decode/decoders/DecoderPOSMV.h"
#include "decode/decoders/DecoderRegistry.h"

#include "PosMvTestGroups.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace PosMvTestGroups;
using Tvl::SurveyConfig::Devices::DecodeResult;

namespace {

constexpr double packetTime = utcTime + 0.5;

DecodeResult decode(DecoderPOSMV &decoder, const QByteArray &bytes)
{
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 9;
    packet.timeTag = packetTime;
    packet.bytes = bytes.constData();
    packet.byteCount = bytes.size();
    return decoder.decode(packet);
}

// A decoder that knows the GPS week and offset.
void prime(DecoderPOSMV &decoder)
{
    decode(decoder, gnssStatus());
}

template <typename T> const T *itemAs(const DecodeResult &result, std::size_t index)
{
    return index < result.items.size() ? dynamic_cast<const T *>(result.items[index].get())
                                       : nullptr;
}

} // namespace

TEST(DecoderPOSMVTest, RegisteredUnderItsKind)
{
    const auto decoder = createDecoder(112);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->kind(), 112);
    EXPECT_NE(dynamic_cast<DecoderPOSMV *>(decoder.get()), nullptr);
}

TEST(DecoderPOSMVTest, NavigationWaitsForTheGpsWeek)
{
    DecoderPOSMV decoder;
    const DecodeResult early = decode(decoder, vesselNavigation());
    EXPECT_TRUE(early.items.empty());
    EXPECT_EQ(early.messageId, 10431);
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(early.keepFlag, 0);
    EXPECT_EQ(early.decoderKind, 112);

    const DecodeResult status = decode(decoder, gnssStatus());
    EXPECT_TRUE(status.items.empty());
    EXPECT_EQ(status.messageId, 10431);
    EXPECT_EQ(status.keepFlag, 1);
    EXPECT_EQ(status.status, 1);

    const DecodeResult nav = decode(decoder, vesselNavigation());
    EXPECT_EQ(nav.messageId, 10430);
    EXPECT_EQ(nav.status, 0);
    EXPECT_EQ(nav.keepFlag, 0);
    ASSERT_EQ(nav.items.size(), 2u);
    const auto *pos = itemAs<Tvl::Data::RawDataPos>(nav, 0);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->getSource(), Tvl::Data::IRawData::Source(9, 1));
    EXPECT_EQ(pos->getTimeTag(), packetTime);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), utcTime);
    EXPECT_EQ(pos->getLatitude(), 52.5);
    EXPECT_EQ(pos->getLongitude(), 4.25);
    EXPECT_EQ(pos->getZ(), 43.75);
    EXPECT_FALSE(pos->hasErrors());
    const auto *motion = itemAs<Tvl::Data::RawDataMotion>(nav, 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getSource(), Tvl::Data::IRawData::Source(9, 1));
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), utcTime);
    EXPECT_EQ(motion->getRoll(), 1.5);
    EXPECT_EQ(motion->getPitch(), -2.25);
    EXPECT_EQ(motion->getHeading(), 271.0);
    EXPECT_EQ(motion->getHeave(), 0.0);
    EXPECT_FALSE(motion->hasErrors());
}

TEST(DecoderPOSMVTest, PerformanceGroupGivesErrorsAndKeep)
{
    DecoderPOSMV decoder;
    prime(decoder);
    const DecodeResult result = decode(decoder, performance() + vesselNavigation());
    EXPECT_EQ(result.messageId, 10430);
    EXPECT_EQ(result.keepFlag, 1);
    ASSERT_EQ(result.items.size(), 2u);
    const auto *pos = itemAs<Tvl::Data::RawDataPos>(result, 0);
    ASSERT_NE(pos, nullptr);
    ASSERT_TRUE(pos->hasErrors());
    EXPECT_EQ(pos->getErrorX(), 0.25); // east
    EXPECT_EQ(pos->getErrorY(), 0.5); // north
    EXPECT_EQ(pos->getErrorZ(), 1.0); // down
    const auto *motion = itemAs<Tvl::Data::RawDataMotion>(result, 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getPitchError(), 0.0625);
    EXPECT_EQ(motion->getRollError(), 0.125);
    EXPECT_EQ(motion->getHeadingError(), 0.375);
    EXPECT_TRUE(motion->hasHeaveError());
    EXPECT_EQ(motion->getHeaveError(), 0.0);
}

TEST(DecoderPOSMVTest, GroupsByNumber)
{
    const QByteArray sensor2
        = Group(103, 110).put<double>(34, 10.0).put<double>(42, 20.0).put<float>(102, -0.125f);
    const struct
    {
        QByteArray bytes;
        qint32 messageId;
        qint32 keep;
        std::vector<qint32> slotIds;
    } cases[] = {
        { gnssStatus(), 10431, 1, {} },
        { Group(10, 60), 10431, 1, {} },
        { Group(11, 64), 10431, 1, {} },
        { performance(104) + performance(105), 10431, 1, {} },
        { sensor2, 10430, 0, { 103, 103 } },
        { receiverData(gga + "\r\n"), 10430, 0, { 10001 } },
        { Group(20, 40), 10431, 0, {} },
        // Time 1 of 0: dropped, the next group still counts.
        { vesselNavigation(0.0) + sensor2, 10430, 0, { 103, 103 } },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        DecoderPOSMV decoder;
        prime(decoder);
        const DecodeResult result = decode(decoder, cases[i].bytes);
        EXPECT_EQ(result.messageId, cases[i].messageId);
        EXPECT_EQ(result.keepFlag, cases[i].keep);
        ASSERT_EQ(result.items.size(), cases[i].slotIds.size());
        for (std::size_t k = 0; k < result.items.size(); ++k) {
            const auto *raw = itemAs<Tvl::Data::IRawData>(result, k);
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(raw->getSource().second, cases[i].slotIds[k]);
        }
    }

    DecoderPOSMV decoder;
    prime(decoder);
    const DecodeResult sensor = decode(decoder, sensor2);
    const auto *motion = itemAs<Tvl::Data::RawDataMotion>(sensor, 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getHeave(), -0.125);
    const DecodeResult gnss = decode(decoder, receiverData(gga + "\r\n"));
    ASSERT_EQ(gnss.items.size(), 1u);
    const auto *pos = itemAs<Tvl::Data::RawDataPos>(gnss, 0);
    ASSERT_NE(pos, nullptr);
    EXPECT_DOUBLE_EQ(pos->getLatitude(), 52.5);
    EXPECT_EQ(pos->getPositionMode(), 2);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), utcTime);
}

TEST(DecoderPOSMVTest, TrueHeave)
{
    DecoderPOSMV decoder;
    // Untimed before any GNSS status: 45000.5 s of the day moved to the packet's day,
    // 2020-04-08 00:00 = 1586304000, so 1586349000.5.
    const DecodeResult untimed = decode(decoder, trueHeave(0.0, 0.0, 45000.5));
    EXPECT_EQ(untimed.messageId, 10430);
    ASSERT_EQ(untimed.items.size(), 1u);
    const auto *aux = itemAs<Tvl::Data::RawDataAux>(untimed, 0);
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->getSource(), Tvl::Data::IRawData::Source(9, 102));
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), 1586349000.5);
    const auto &values = aux->values();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].itemType, 43);
    EXPECT_EQ(values[0].unitCode, 100);
    EXPECT_EQ(values[0].value, 0.75);
    EXPECT_EQ(values[1].itemType, 44);
    EXPECT_EQ(values[1].value, -0.5);
    EXPECT_EQ(values[2].itemType, 45);
    EXPECT_EQ(values[2].unitCode, 400);
    EXPECT_EQ(values[2].value, 100.0);

    // Timed but still in seconds of the week: nothing.
    EXPECT_TRUE(
        decode(decoder, trueHeave(secondsOfWeek, 0.0, secondsOfWeek - 120.0)).items.empty());
    prime(decoder);
    const DecodeResult timed
        = decode(decoder, trueHeave(secondsOfWeek, 0.0, secondsOfWeek - 120.0));
    ASSERT_EQ(timed.items.size(), 1u);
    const auto *delayed = itemAs<Tvl::Data::RawDataAux>(timed, 0);
    ASSERT_NE(delayed, nullptr);
    EXPECT_DOUBLE_EQ(delayed->getDecodedTime(), utcTime - 120.0);
    EXPECT_EQ(delayed->values()[2].value, 120.0);

    // Bad status: cleared, no item.
    EXPECT_TRUE(decode(decoder, trueHeave(secondsOfWeek, 0.0, 1.0, 2)).items.empty());
}

TEST(DecoderPOSMVTest, DamagedPacketsGiveNothing)
{
    DecoderPOSMV decoder;
    prime(decoder);
    QByteArray overlong = vesselNavigation();
    overlong[6] = char(0xFF);
    overlong[7] = char(0xFF);
    for (const QByteArray &bytes : { QByteArray(), QByteArray("$GRP"), overlong,
             vesselNavigation().left(131), QByteArray("x") + vesselNavigation(),
             Group(1, 40).bytes(), Group(1, 20, 0.0).bytes() }) {
        const DecodeResult result = decode(decoder, bytes);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.messageId, 10431);
        EXPECT_EQ(result.status, 1);
    }
    // A complete group before half of another still counts.
    const DecodeResult partial = decode(decoder, vesselNavigation() + vesselNavigation().left(60));
    EXPECT_EQ(partial.items.size(), 2u);
}
