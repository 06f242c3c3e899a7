#include "decode/decoders/DecoderIXBlueStdBin.h"
#include "decode/decoders/DecoderRegistry.h"

#include "IXBlueTelegram.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using Block = IXBlueTelegram::Block;

namespace {

constexpr quint32 noonAndAHalf = 432005000U; // 12:00:00.5 in 100 µs
constexpr double march1st2020 = 1583020800.0; // 2020-03-01 UTC, calendar.timegm
constexpr double timeTag = 1583064000.0;

QByteArray attitude()
{
    return Block(12).f32(0, 181.5F).f32(4, 1.25F).f32(8, -0.75F);
}

QByteArray heave(float filtered)
{
    return Block(16).f32(0, 9.0F).f32(4, filtered);
}

QByteArray position(quint8 altitudeReference, float altitude)
{
    return Block(21).f64(0, 51.0).f64(8, 3.5).u8(16, altitudeReference).f32(17, altitude);
}

QByteArray date()
{
    return Block(4).u8(0, 1).u8(1, 3).u16(2, 2020);
}

QByteArray gnss(quint32 time, quint8 id, float altitude, float separation)
{
    return Block(46)
        .u32(0, time)
        .u8(4, id)
        .u8(5, 5)
        .f64(6, 52.0 + id)
        .f64(14, 4.0)
        .f32(22, altitude)
        .f32(26, 0.5F)
        .f32(30, 0.75F)
        .f32(34, 1.5F)
        .f32(42, separation);
}

class DecoderIXBlueStdBinTest : public ::testing::Test
{
protected:
    void checkSums(bool on)
    {
        Tvl::SurveyConfig::Devices::sDriverSettings settings;
        settings.useCheckSum = on ? 2 : 1;
        m_decoder.configure(settings, {});
    }

    DecodeResult decode(const QByteArray &bytes)
    {
        DecoderPacket packet;
        packet.deviceId = 7;
        packet.timeTag = timeTag;
        packet.readTime = 12.5;
        packet.bytes = bytes.constData();
        packet.byteCount = bytes.size();
        return m_decoder.decode(packet);
    }

    template <typename T> const T &item(const DecodeResult &result, std::size_t index)
    {
        const auto *typed = dynamic_cast<const T *>(result.items.at(index).get());
        EXPECT_NE(typed, nullptr) << index;
        return *typed;
    }

    DecoderIXBlueStdBin m_decoder;
};

} // namespace

TEST_F(DecoderIXBlueStdBinTest, RegisteredUnderItsKind)
{
    const auto decoder = createDecoder(133);
    ASSERT_NE(dynamic_cast<DecoderIXBlueStdBin *>(decoder.get()), nullptr);
    EXPECT_EQ(decoder->kind(), 133);
}

TEST_F(DecoderIXBlueStdBinTest, AttitudeAndHeaveGiveOneMotionItem)
{
    const DecodeResult result = decode(
        IXBlueTelegram(4, noonAndAHalf).block(0, attitude()).block(2, heave(0.5F)).bytes());
    EXPECT_EQ(result.status, DecodeResult::StatusDecoded);
    EXPECT_EQ(result.messageId, 10417);
    EXPECT_EQ(result.decoderKind, 133);
    EXPECT_EQ(result.keepFlag, 0);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &motion = item<RawDataMotion>(result, 0);
    EXPECT_EQ(motion.getSource().second, 0);
    EXPECT_EQ(motion.getSource().first, 7);
    EXPECT_DOUBLE_EQ(motion.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(motion.getHeading(), 181.5);
    EXPECT_DOUBLE_EQ(motion.getRoll(), 1.25);
    EXPECT_DOUBLE_EQ(motion.getPitch(), -0.75);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.5);
    EXPECT_FALSE(motion.hasErrors());
    // No date block: no decoded time.
    EXPECT_FALSE(motion.getDecodedTime() > 0.0);
}

TEST_F(DecoderIXBlueStdBinTest, PositionsInOrderWithTimes)
{
    const DecodeResult result
        = decode(IXBlueTelegram(5, noonAndAHalf)
                     .block(0, attitude())
                     .block(1, Block(12).f32(0, 0.25F).f32(4, 0.125F).f32(8, 0.5F))
                     .block(7, position(1, 30.0F))
                     .block(8, Block(16).f32(0, 2.0F).f32(4, 3.0F).f32(8, 9.0F).f32(12, 4.0F))
                     .block(13, date())
                     .block(15, Block(16).u32(0, 0x11))
                     // 11:59:59.0 of the day, and id 1 at 12:59:58.0: an hour off the telegram.
                     .block(1001, gnss(431990000U, 0, 20.0F, 45.5F))
                     .block(1002, gnss(467980000U, 1, 10.0F, 40.0F))
                     .bytes());
    ASSERT_EQ(result.status, DecodeResult::StatusDecoded);
    ASSERT_EQ(result.items.size(), 5u);
    const double telegramTime = march1st2020 + 43200.5;

    const auto &system = item<RawDataPos>(result, 0);
    EXPECT_EQ(system.getSource().second, 10);
    EXPECT_DOUBLE_EQ(system.getDecodedTime(), telegramTime);
    EXPECT_DOUBLE_EQ(system.getLatitude(), 51.0);
    EXPECT_DOUBLE_EQ(system.getLongitude(), 3.5);
    EXPECT_DOUBLE_EQ(system.getZ(), 30.0); // reference byte 1: not geoidal, nothing added
    EXPECT_EQ(system.getPositionMode(), 3);
    ASSERT_TRUE(system.hasErrors());
    EXPECT_DOUBLE_EQ(system.getErrorX(), 3.0); // east
    EXPECT_DOUBLE_EQ(system.getErrorY(), 2.0); // north
    EXPECT_DOUBLE_EQ(system.getErrorZ(), 4.0); // altitude

    const auto &first = item<RawDataPos>(result, 1);
    EXPECT_EQ(first.getSource().second, 1);
    EXPECT_DOUBLE_EQ(first.getDecodedTime(), march1st2020 + 43199.0);
    EXPECT_DOUBLE_EQ(first.getLatitude(), 52.0);
    EXPECT_DOUBLE_EQ(first.getZ(), 65.5);
    EXPECT_EQ(first.getPositionMode(), 5);
    EXPECT_DOUBLE_EQ(first.getErrorX(), 0.75);
    EXPECT_DOUBLE_EQ(first.getErrorY(), 0.5);
    EXPECT_DOUBLE_EQ(first.getErrorZ(), 1.5);

    const auto &second = item<RawDataPos>(result, 2);
    EXPECT_EQ(second.getSource().second, 2);
    // 12:59:58.0 is moved back one hour to lie within half an hour of 12:00:00.5.
    EXPECT_DOUBLE_EQ(second.getDecodedTime(), march1st2020 + 43198.0);
    EXPECT_DOUBLE_EQ(second.getZ(), 50.0);

    const auto &motion = item<RawDataMotion>(result, 3);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), telegramTime);
    ASSERT_TRUE(motion.hasErrors());
    EXPECT_DOUBLE_EQ(motion.getPitchError(), 0.5);
    EXPECT_DOUBLE_EQ(motion.getRollError(), 0.125);
    EXPECT_DOUBLE_EQ(motion.getHeadingError(), 0.25);
    EXPECT_DOUBLE_EQ(motion.getHeaveError(), 0.0);

    const auto &time = item<RawDataTime>(result, 4);
    EXPECT_EQ(time.getSource().second, 0);
    EXPECT_DOUBLE_EQ(time.getDecodedTime(), telegramTime);
    EXPECT_DOUBLE_EQ(time.getSecondsSinceStart(), 12.5);
    EXPECT_TRUE(time.getTimeInfoText().contains("12:00:00.500"))
        << time.getTimeInfoText().toStdString();
}

TEST_F(DecoderIXBlueStdBinTest, GeoidalAltitudeTakesLatestSeparation)
{
    const QByteArray systemOnly
        = IXBlueTelegram(4, noonAndAHalf).block(7, position(0, 30.0F)).bytes();
    // No separation reported yet: the altitude as received.
    DecodeResult result = decode(systemOnly);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_DOUBLE_EQ(item<RawDataPos>(result, 0).getZ(), 30.0);

    result = decode(IXBlueTelegram(4, noonAndAHalf)
                        .block(7, position(0, 30.0F))
                        .block(1001, gnss(432000000U, 0, 20.0F, 45.5F))
                        .bytes());
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_DOUBLE_EQ(item<RawDataPos>(result, 0).getZ(), 75.5);
    // Without a date the external fix has no decoded time either.
    EXPECT_FALSE(item<RawDataPos>(result, 1).getDecodedTime() > 0.0);

    result = decode(systemOnly);
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_DOUBLE_EQ(item<RawDataPos>(result, 0).getZ(), 75.5);
}

TEST_F(DecoderIXBlueStdBinTest, DelayedHeaveItem)
{
    // Smart heave valid 2.4 s before the telegram: latency rounds to 2 s.
    const DecodeResult result = decode(IXBlueTelegram(4, noonAndAHalf)
                                           .block(0, attitude())
                                           .block(2, heave(0.5F))
                                           .block(3, Block(8).u32(0, 431981000U).f32(4, -0.25F))
                                           .block(13, date())
                                           .bytes());
    ASSERT_EQ(result.items.size(), 3u);
    // The motion keeps the real-time heave; the delayed value goes to its own item.
    EXPECT_DOUBLE_EQ(item<RawDataMotion>(result, 0).getHeave(), 0.5);
    const auto &aux = item<RawDataAux>(result, 1);
    EXPECT_NEAR(aux.getDecodedTime(), march1st2020 + 43198.1, 1e-6);
    const ItemValue *heaveValue = aux.findValue(Tvl::SurveyConfig::ObsDelayedHeave);
    const ItemValue *latency = aux.findValue(Tvl::SurveyConfig::ObsDelayedHeaveLatency);
    ASSERT_NE(heaveValue, nullptr);
    ASSERT_NE(latency, nullptr);
    EXPECT_DOUBLE_EQ(heaveValue->value.toDouble(), -0.25);
    EXPECT_EQ(heaveValue->unitCode, 100);
    EXPECT_DOUBLE_EQ(latency->value.toDouble(), 2.0);
    EXPECT_EQ(latency->unitCode, 400);
    EXPECT_EQ(heaveValue->observationNumber(), 0);
    EXPECT_NE(dynamic_cast<const RawDataTime *>(result.items[2].get()), nullptr);
}

TEST_F(DecoderIXBlueStdBinTest, ChecksumAndUnrecognisedTelegrams)
{
    const QByteArray good = IXBlueTelegram(4, noonAndAHalf).block(0, attitude()).bytes();
    QByteArray corrupt = good;
    corrupt[good.size() - 10] = char(corrupt[good.size() - 10] ^ 0x40);
    const QByteArray garbage("not a telegram");

    const struct
    {
        bool checking;
        const QByteArray *bytes;
        qint32 status;
        std::size_t items;
    } cases[] = {
        { false, &good, DecodeResult::StatusDecoded, 1 },
        { false, &corrupt, DecodeResult::StatusDecoded, 1 },
        { false, &garbage, DecodeResult::StatusNotDecoded, 0 },
        { true, &good, DecodeResult::StatusDecoded, 1 },
        { true, &corrupt, DecodeResult::StatusChecksumFailed, 0 },
        { true, &garbage, DecodeResult::StatusChecksumFailed, 0 },
    };
    for (const auto &c : cases) {
        checkSums(c.checking);
        const DecodeResult result = decode(*c.bytes);
        EXPECT_EQ(result.status, c.status) << c.checking << " " << c.bytes->toHex().constData();
        EXPECT_EQ(result.items.size(), c.items);
        EXPECT_EQ(result.messageId, 10417);
    }
    // Every prefix of a telegram is handled without reading past it.
    checkSums(false);
    for (int length = 0; length < good.size(); ++length)
        EXPECT_EQ(decode(good.left(length)).status, DecodeResult::StatusNotDecoded) << length;
}
