#include "decode/decoders/DecoderSeapath.h"
#include "decode/decoders/DecoderRegistry.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "util/ByteWriter.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;

namespace {

constexpr qint32 noon = 1583064000; // 2020-03-01 12:00:00 UTC

struct Record
{
    bool format26 = false;
    qint32 latitude = 1 << 29; // 45°
    qint32 longitude = -(1 << 28); // -22.5°
    qint32 height = 1234; // 12.34 m
    quint8 status = 0;
    qint32 delayedSeconds = noon - 2;
    quint16 delayedFraction = 5000;

    QByteArray bytes() const
    {
        QByteArray out(format26 ? 52 : 44, '\0');
        Tvl::Util::ByteWriter writer(out, QSysInfo::BigEndian);
        writer.u8(0xAA);
        writer.u8(format26 ? 0x53 : 0x51);
        writer.i32(noon);
        writer.u16(2500);
        writer.i32(latitude);
        writer.i32(longitude);
        writer.i32(height);
        writer.i16(-15); // heave -0.15 m
        writer.seek(28);
        writer.i16(4096); // roll 22.5°
        writer.i16(-2048); // pitch -11.25°
        writer.u16(32768); // heading 180°
        if (format26) {
            writer.seek(40);
            writer.i32(delayedSeconds);
            writer.u16(delayedFraction);
            writer.i16(42); // 0.42 m
        }
        writer.seek(format26 ? 48 : 40);
        writer.u8(status);
        return out;
    }
};

class DecoderSeapathTest : public ::testing::Test
{
protected:
    DecodeResult decode(const QByteArray &bytes)
    {
        DecoderPacket packet;
        packet.deviceId = 3;
        packet.timeTag = 500.0;
        packet.bytes = bytes.constData();
        packet.byteCount = bytes.size();
        return m_decoder.decode(packet);
    }

    template <typename T> static const T &item(const DecodeResult &result, std::size_t index)
    {
        const auto *typed = dynamic_cast<const T *>(result.items.at(index).get());
        EXPECT_NE(typed, nullptr) << index;
        return *typed;
    }

    DecoderSeapath m_decoder;
};

} // namespace

TEST_F(DecoderSeapathTest, RegisteredUnderItsKind)
{
    const auto decoder = createDecoder(114);
    ASSERT_NE(dynamic_cast<DecoderSeapath *>(decoder.get()), nullptr);
    EXPECT_EQ(decoder->kind(), 114);
}

TEST_F(DecoderSeapathTest, Format23RepeatedPositionPublishedOnce)
{
    const QByteArray record = Record().bytes();
    DecodeResult result = decode(record);
    EXPECT_EQ(result.status, DecodeResult::StatusDecoded);
    EXPECT_EQ(result.messageId, 10051);
    EXPECT_EQ(result.decoderKind, 114);
    ASSERT_EQ(result.items.size(), 2u);
    const auto &position = item<RawDataPos>(result, 0);
    EXPECT_EQ(position.getSource().first, 3);
    EXPECT_DOUBLE_EQ(position.getTimeTag(), 500.0);
    EXPECT_DOUBLE_EQ(position.getDecodedTime(), noon + 0.25);
    EXPECT_DOUBLE_EQ(position.getLatitude(), 45.0);
    EXPECT_DOUBLE_EQ(position.getLongitude(), -22.5);
    EXPECT_DOUBLE_EQ(position.getZ(), 12.34);
    EXPECT_EQ(position.getPositionMode(), 4);
    const auto &motion = item<RawDataMotion>(result, 1);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), noon + 0.25);
    EXPECT_DOUBLE_EQ(motion.getRoll(), 22.5);
    EXPECT_DOUBLE_EQ(motion.getPitch(), -11.25);
    EXPECT_DOUBLE_EQ(motion.getHeading(), 180.0);
    EXPECT_DOUBLE_EQ(motion.getHeave(), -0.15);
    EXPECT_DOUBLE_EQ(motion.getPitchError(), 0.001);
    EXPECT_DOUBLE_EQ(motion.getRollError(), 0.001);
    EXPECT_DOUBLE_EQ(motion.getHeadingError(), 0.01);
    EXPECT_DOUBLE_EQ(motion.getHeaveError(), 0.01);

    // The same fix again: motion only. Two records in one packet are both read.
    result = decode(record + record);
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_NE(dynamic_cast<const RawDataMotion *>(result.items[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const RawDataMotion *>(result.items[1].get()), nullptr);

    // A new mode publishes the same coordinates again.
    Record degraded;
    degraded.status = 0x01;
    result = decode(degraded.bytes());
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(item<RawDataPos>(result, 0).getPositionMode(), 2);
}

TEST_F(DecoderSeapathTest, StatusBits)
{
    const struct
    {
        quint8 status;
        qint32 mode;
        double heaveError, attitudeError, headingError;
    } cases[] = {
        { 0x00, 4, 0.01, 0.001, 0.01 },
        { 0x02, 0, 0.01, 0.001, 0.01 },
        { 0x03, 0, 0.01, 0.001, 0.01 },
        { 0x01, 2, 0.01, 0.001, 0.01 },
        { 0x28, 4, 1000.0, 1000.0, 0.01 },
        { 0x14, 4, 10.0, 10.0, 0.01 },
        { 0x40, 4, 0.01, 0.001, 10.0 },
        { 0xC0, 4, 0.01, 0.001, 1000.0 },
    };
    qint32 height = 100;
    for (const auto &c : cases) {
        Record record;
        record.status = c.status;
        record.height = ++height; // a new fix each time, so that a position comes out
        const DecodeResult result = decode(record.bytes());
        ASSERT_EQ(result.items.size(), 2u) << int(c.status);
        EXPECT_EQ(item<RawDataPos>(result, 0).getPositionMode(), c.mode) << int(c.status);
        const auto &motion = item<RawDataMotion>(result, 1);
        EXPECT_DOUBLE_EQ(motion.getHeaveError(), c.heaveError) << int(c.status);
        EXPECT_DOUBLE_EQ(motion.getPitchError(), c.attitudeError) << int(c.status);
        EXPECT_DOUBLE_EQ(motion.getRollError(), c.attitudeError) << int(c.status);
        EXPECT_DOUBLE_EQ(motion.getHeadingError(), c.headingError) << int(c.status);
    }
}

TEST_F(DecoderSeapathTest, ZeroPositionGivesMotionOnly)
{
    Record record;
    record.latitude = 0;
    record.longitude = 0;
    record.height = 0;
    const DecodeResult result = decode(record.bytes());
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_NE(dynamic_cast<const RawDataMotion *>(result.items[0].get()), nullptr);
}

TEST_F(DecoderSeapathTest, Format26DelayedHeave)
{
    Record first;
    first.format26 = true;
    Record second = first;
    second.height = 2000;
    second.delayedSeconds = 0;
    second.delayedFraction = 0;
    const DecodeResult result = decode(first.bytes() + second.bytes());
    EXPECT_EQ(result.messageId, 10052);
    // First record: position, motion, delayed heave; second: position, motion.
    ASSERT_EQ(result.items.size(), 5u);
    const auto &aux = item<RawDataAux>(result, 2);
    EXPECT_DOUBLE_EQ(aux.getDecodedTime(), noon - 2 + 0.5);
    const ItemValue *heave = aux.findValue(Tvl::SurveyConfig::ObsDelayedHeave);
    const ItemValue *latency = aux.findValue(Tvl::SurveyConfig::ObsDelayedHeaveLatency);
    ASSERT_NE(heave, nullptr);
    ASSERT_NE(latency, nullptr);
    EXPECT_DOUBLE_EQ(heave->value.toDouble(), 0.42);
    EXPECT_EQ(heave->unitCode, 100);
    EXPECT_DOUBLE_EQ(latency->value.toDouble(), 1.75); // 12:00:00.25 - 11:59:58.5
    EXPECT_EQ(latency->unitCode, 400);
    EXPECT_DOUBLE_EQ(item<RawDataPos>(result, 3).getZ(), 20.0);
    EXPECT_NE(dynamic_cast<const RawDataMotion *>(result.items[4].get()), nullptr);
}

TEST_F(DecoderSeapathTest, ShortAndForeignPacketsGiveNothing)
{
    Record format26;
    format26.format26 = true;
    const QByteArray record = format26.bytes();
    for (int length = 0; length < 52; ++length) {
        const DecodeResult result = decode(record.left(length));
        EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded) << length;
        EXPECT_TRUE(result.items.empty()) << length;
    }
    QByteArray foreign = record;
    foreign[1] = 0x52;
    EXPECT_TRUE(decode(foreign).items.empty());
    // A trailing partial record is left alone.
    EXPECT_EQ(decode(record + record.left(30)).items.size(), 3u);
}
