#include "decode/decoders/DecoderOXTS.h"
#include "decode/decoders/DecoderCodaOctopusMotion.h"
#include "decode/decoders/DecoderRegistry.h"

#include "NcomTestPackets.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using NcomTestPackets::Packet;

namespace {

// GPS minute of 2020-03-01 12:00 (calendar.timegm: (1583064000 - 315964800) / 60).
constexpr qint32 noonGpsMinutes = 21118320;
constexpr double noon = 1583064000.0;

DecodeResult decode(IDecoder &decoder, const QByteArray &bytes, double timeTag = noon)
{
    DecoderPacket packet;
    packet.deviceId = 9;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = bytes.size();
    return decoder.decode(packet);
}

template <typename T> const T &item(const DecodeResult &result, std::size_t index)
{
    const auto *typed = dynamic_cast<const T *>(result.items.at(index).get());
    EXPECT_NE(typed, nullptr) << index;
    return *typed;
}

} // namespace

TEST(DecoderOXTSTest, RegisteredKinds)
{
    const auto ncom = createDecoder(117);
    const auto mcom = createDecoder(119);
    ASSERT_NE(dynamic_cast<DecoderOXTS *>(ncom.get()), nullptr);
    ASSERT_NE(dynamic_cast<DecoderCodaOctopusMotion *>(mcom.get()), nullptr);
    EXPECT_EQ(ncom->kind(), 117);
    EXPECT_EQ(mcom->kind(), 119);
    EXPECT_TRUE(static_cast<DecoderOXTS &>(*ncom).isNcom());
    EXPECT_FALSE(static_cast<DecoderOXTS &>(*mcom).isNcom());
}

TEST(DecoderOXTSTest, ItemsOnceTheMinuteIsKnown)
{
    DecoderOXTS decoder;
    decoder.configure({}, {});
    DecodeResult result = decode(decoder,
        Packet(true).milliseconds(30500).position(0.5, -0.25, 12.5F).angles(1000000, 0, 0).bytes());
    EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded);
    EXPECT_EQ(result.messageId, 10440);
    EXPECT_EQ(result.decoderKind, 117);
    EXPECT_TRUE(result.items.empty());

    result = decode(decoder,
        Packet(true)
            .milliseconds(30600)
            .position(0.5, -0.25, 12.5F)
            .angles(1000000, 0, 0)
            .channel(0, NcomTestPackets::minutes(noonGpsMinutes, 3))
            .bytes(),
        noon + 5.0);
    EXPECT_EQ(result.status, DecodeResult::StatusDecoded);
    ASSERT_EQ(result.items.size(), 2u);
    // GPS 12:00:30.6 → UTC 12:00:12.6, less 5 ms.
    const double utc = noon + 12.595;
    const auto &position = item<RawDataPos>(result, 0);
    EXPECT_EQ(position.getSource().first, 9);
    EXPECT_DOUBLE_EQ(position.getTimeTag(), noon + 5.0);
    EXPECT_NEAR(position.getDecodedTime(), utc, 1e-6);
    EXPECT_NEAR(position.getLatitude(), 28.64788975654116, 1e-9);
    EXPECT_NEAR(position.getLongitude(), -14.32394487827058, 1e-9);
    EXPECT_DOUBLE_EQ(position.getZ(), 12.5);
    EXPECT_EQ(position.getPositionMode(), 3);
    EXPECT_FALSE(position.hasErrors());
    const auto &motion = item<RawDataMotion>(result, 1);
    EXPECT_NEAR(motion.getDecodedTime(), utc, 1e-6);
    EXPECT_NEAR(motion.getHeading(), 57.29577951308232, 1e-9);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.0);
    EXPECT_FALSE(motion.hasErrors());

    decode(decoder,
        Packet(true)
            .milliseconds(30700)
            .channel(3, NcomTestPackets::accuracies(10, 20, 30, 5))
            .bytes());
    result = decode(decoder,
        Packet(true)
            .milliseconds(30800)
            .channel(5, NcomTestPackets::accuracies(1000, 2000, 3000, 5))
            .bytes());
    ASSERT_EQ(result.items.size(), 2u);
    const auto &withErrors = item<RawDataPos>(result, 0);
    ASSERT_TRUE(withErrors.hasErrors());
    EXPECT_DOUBLE_EQ(withErrors.getErrorX(), 0.02); // east
    EXPECT_DOUBLE_EQ(withErrors.getErrorY(), 0.01); // north
    EXPECT_DOUBLE_EQ(withErrors.getErrorZ(), 0.03); // down
    const auto &attitude = item<RawDataMotion>(result, 1);
    ASSERT_TRUE(attitude.hasErrors());
    EXPECT_NEAR(attitude.getHeadingError(), 0.5729577951308232, 1e-12);
    EXPECT_NEAR(attitude.getPitchError(), 1.1459155902616465, 1e-12);
    EXPECT_NEAR(attitude.getRollError(), 1.7188733853924696, 1e-12);
    EXPECT_DOUBLE_EQ(attitude.getHeaveError(), 0.0);
}

TEST(DecoderOXTSTest, RejectedPacketsKeepTheMessageId)
{
    NcomTestPackets::MessageCatcher catcher;
    DecoderOXTS ncom;
    const QByteArray good
        = Packet(true).channel(0, NcomTestPackets::minutes(noonGpsMinutes, 1)).bytes();
    for (const QByteArray &bytes : { good.left(71), good + QByteArray(1, '\0') }) {
        catcher.messages.clear();
        const DecodeResult result = decode(ncom, bytes);
        EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded);
        EXPECT_EQ(result.messageId, 10440);
        EXPECT_TRUE(result.items.empty());
        ASSERT_EQ(catcher.messages.size(), 1);
        EXPECT_TRUE(catcher.messages.front().contains("Packet is not of the correct length"));
    }

    DecoderCodaOctopusMotion mcom;
    catcher.messages.clear();
    const DecodeResult result = decode(mcom, good);
    EXPECT_EQ(result.messageId, 10441);
    EXPECT_EQ(result.decoderKind, 119);
    EXPECT_TRUE(result.items.empty());
    ASSERT_EQ(catcher.messages.size(), 1);
    EXPECT_TRUE(catcher.messages.front().contains("Packet is not starting with sync byte"));
}

TEST(DecoderOXTSTest, McomDelayedHeave)
{
    DecoderCodaOctopusMotion decoder;
    decode(decoder,
        Packet(false)
            .milliseconds(30000)
            .channel(0, NcomTestPackets::minutes(noonGpsMinutes, 2))
            .bytes());
    QByteArray latency(8, '\0');
    latency[4] = char(0x96); // 1.5 s
    const DecodeResult result = decode(
        decoder, Packet(false).milliseconds(30100).heave(-125, 250).channel(40, latency).bytes());
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_EQ(result.messageId, 10441);
    const double utc = noon + 12.095; // GPS 12:00:30.1 → UTC 12:00:12.1, less 5 ms
    EXPECT_DOUBLE_EQ(item<RawDataMotion>(result, 1).getHeave(), -0.25);
    const auto &aux = item<RawDataAux>(result, 2);
    EXPECT_NEAR(aux.getDecodedTime(), utc - 1.5, 1e-6);
    const ItemValue *heave = aux.findValue(Tvl::SurveyConfig::ObsDelayedHeave);
    const ItemValue *delay = aux.findValue(Tvl::SurveyConfig::ObsDelayedHeaveLatency);
    ASSERT_NE(heave, nullptr);
    ASSERT_NE(delay, nullptr);
    EXPECT_DOUBLE_EQ(heave->value.toDouble(), 0.5);
    EXPECT_EQ(heave->unitCode, 100);
    EXPECT_DOUBLE_EQ(delay->value.toDouble(), 1.5);
    EXPECT_EQ(delay->unitCode, 400);
}
