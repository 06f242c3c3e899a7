#include "decode/decoders/DecoderAdvNavSpatial.h"
#include "decode/decoders/DecoderRegistry.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"
#include "util/ByteWriter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Decode;
using namespace Tvl::Data;

namespace {

constexpr double pi = 3.14159265358979323846;
// 2020-03-01 12:00:00 UTC (calendar.timegm).
constexpr quint32 noonSeconds = 1583064000U;

// One packet: header byte, id, length, CRC of the data (little-endian), data.
QByteArray packet(quint8 id, const QByteArray &data)
{
    QByteArray out;
    Tvl::Util::ByteWriter writer(out);
    writer.u8(0);
    writer.u8(id);
    writer.u8(quint8(data.size()));
    writer.u16(DecoderAdvNavSpatial::crc16(data.constData(), data.size()));
    writer.write(data);
    return out;
}

QByteArray systemState(quint32 seconds, quint32 microseconds = 250000U)
{
    QByteArray data(100, '\0');
    Tvl::Util::ByteWriter writer(data);
    writer.u16(5); // system status bits 0 and 2
    writer.u16(0x0070); // filter status: position mode bits 4-6 all set
    writer.u32(seconds);
    writer.u32(microseconds);
    writer.f64(pi / 6.0); // latitude 30°
    writer.f64(-pi / 4.0); // longitude -45°
    writer.f64(12.5);
    writer.seek(64);
    writer.f32(float(-pi / 36.0)); // roll -5°
    writer.f32(float(pi / 36.0)); // pitch 5°
    writer.f32(float(pi / 2.0)); // heading 90°
    writer.seek(88);
    writer.f32(0.5F);
    writer.f32(0.75F);
    writer.f32(1.25F);
    return data;
}

QByteArray floats(std::initializer_list<float> values)
{
    QByteArray data;
    Tvl::Util::ByteWriter writer(data);
    for (const float value : values)
        writer.f32(value);
    return data;
}

QByteArray rawSensors(float pressure)
{
    QByteArray data(48, '\0');
    Tvl::Util::ByteWriter writer(data);
    writer.seek(36);
    writer.f32(25.5F);
    writer.f32(pressure);
    writer.f32(18.25F);
    return data;
}

class DecoderAdvNavSpatialTest : public ::testing::Test
{
protected:
    void checkSums(bool on)
    {
        Tvl::SurveyConfig::Devices::sDriverSettings settings;
        settings.useCheckSum = on ? 2 : 1;
        m_decoder.configure(settings, {});
    }

    DecodeResult decode(const QByteArray &bytes, double timeTag = 1000.0)
    {
        DecoderPacket packet;
        packet.deviceId = 4;
        packet.timeTag = timeTag;
        packet.readTime = 3.5;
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

    static double auxValue(const RawDataAux &aux, qint32 type)
    {
        const ItemValue *value = aux.findValue(type);
        return value ? value->value.toDouble() : std::nan("");
    }

    DecoderAdvNavSpatial m_decoder;
};

} // namespace

TEST_F(DecoderAdvNavSpatialTest, RegisteredUnderItsKind)
{
    const auto decoder = createDecoder(130);
    ASSERT_NE(dynamic_cast<DecoderAdvNavSpatial *>(decoder.get()), nullptr);
    EXPECT_EQ(decoder->kind(), 130);
}

TEST_F(DecoderAdvNavSpatialTest, CrcIsCcittFalse)
{
    // The published check value of CRC-16/CCITT-FALSE.
    EXPECT_EQ(DecoderAdvNavSpatial::crc16("123456789", 9), 0x29B1);
}

TEST_F(DecoderAdvNavSpatialTest, SystemStatesOnly)
{
    DecodeResult result = decode(packet(20, systemState(noonSeconds)), 1000.0);
    EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded);
    EXPECT_EQ(result.messageId, 10420);
    EXPECT_EQ(result.decoderKind, 130);
    EXPECT_EQ(result.keepFlag, 1);
    EXPECT_TRUE(result.items.empty());

    result = decode(packet(20, systemState(noonSeconds + 1)), 1001.0);
    EXPECT_EQ(result.status, DecodeResult::StatusDecoded);
    EXPECT_EQ(result.messageId, 10420);
    EXPECT_EQ(result.keepFlag, 0);
    ASSERT_EQ(result.items.size(), 3u);
    const double epoch = noonSeconds + 1.25;

    const auto &position = item<RawDataPos>(result, 0);
    EXPECT_EQ(position.getSource().first, 4);
    EXPECT_EQ(position.getSource().second, 0);
    EXPECT_DOUBLE_EQ(position.getTimeTag(), 1001.0);
    EXPECT_DOUBLE_EQ(position.getDecodedTime(), epoch);
    EXPECT_NEAR(position.getLatitude(), 30.0, 1e-12);
    EXPECT_NEAR(position.getLongitude(), -45.0, 1e-12);
    EXPECT_DOUBLE_EQ(position.getZ(), 12.5);
    EXPECT_EQ(position.getPositionMode(), 7);
    EXPECT_DOUBLE_EQ(position.getErrorX(), 0.5);
    EXPECT_DOUBLE_EQ(position.getErrorY(), 0.75);
    EXPECT_DOUBLE_EQ(position.getErrorZ(), 1.25);

    const auto &motion = item<RawDataMotion>(result, 1);
    EXPECT_DOUBLE_EQ(motion.getDecodedTime(), epoch);
    // Float radians: within 1e-5° of the degrees (numpy: 4.99999985454646).
    EXPECT_NEAR(motion.getHeading(), 90.0, 1e-5);
    EXPECT_NEAR(motion.getPitch(), 5.0, 1e-5);
    EXPECT_NEAR(motion.getRoll(), -5.0, 1e-5);
    EXPECT_DOUBLE_EQ(motion.getHeave(), 0.0);
    EXPECT_FALSE(motion.hasErrors());

    const auto &aux = item<RawDataAux>(result, 2);
    EXPECT_DOUBLE_EQ(aux.getDecodedTime(), epoch);
    EXPECT_DOUBLE_EQ(auxValue(aux, Tvl::SurveyConfig::ObsGeneric1), 101.0);
    EXPECT_EQ(aux.findValue(Tvl::SurveyConfig::ObsGeneric3), nullptr);
}

TEST_F(DecoderAdvNavSpatialTest, HeaveClosesTheCycle)
{
    const QByteArray euler = packet(26, floats({ 0.01F, 0.02F, 0.04F }));
    const QByteArray heave = packet(58, floats({ 0.25F, 0.5F, 0.75F, 1.0F }));
    for (quint32 cycle = 0; cycle < 3; ++cycle) {
        const double tag = 2000.0 + cycle;
        DecodeResult result = decode(packet(20, systemState(noonSeconds + cycle)), tag);
        EXPECT_EQ(result.keepFlag, 1) << cycle;
        EXPECT_TRUE(result.items.empty()) << cycle;
        result = decode(euler, tag + 0.1);
        EXPECT_EQ(result.messageId, 10421);
        EXPECT_EQ(result.keepFlag, 1) << cycle;
        EXPECT_TRUE(result.items.empty()) << cycle;
        result = decode(heave, tag + 0.2);
        EXPECT_EQ(result.messageId, 10422);
        EXPECT_EQ(result.keepFlag, 0);
        ASSERT_EQ(result.items.size(), 3u) << cycle;
        const auto &motion = item<RawDataMotion>(result, 1);
        EXPECT_DOUBLE_EQ(motion.getTimeTag(), tag);
        EXPECT_DOUBLE_EQ(motion.getDecodedTime(), noonSeconds + cycle + 0.25);
        EXPECT_DOUBLE_EQ(motion.getHeave(), 0.25);
        ASSERT_TRUE(motion.hasErrors());
        // Roll, pitch, heading deviations; float 0.01 rad in degrees (numpy): 0.5729577823242186.
        EXPECT_NEAR(motion.getRollError(), 0.5729577823, 1e-9);
        EXPECT_NEAR(motion.getPitchError(), 2 * 0.5729577823, 1e-6);
        EXPECT_NEAR(motion.getHeadingError(), 4 * 0.5729577823, 1e-6);
        EXPECT_DOUBLE_EQ(motion.getHeaveError(), 0.0);
    }
}

TEST_F(DecoderAdvNavSpatialTest, EulerDeviationClosesTheCycleWithoutHeave)
{
    const QByteArray euler = packet(26, floats({ 0.01F, 0.02F, 0.04F }));
    decode(packet(20, systemState(noonSeconds)));
    EXPECT_TRUE(decode(euler).items.empty()); // first deviation packet never emits
    decode(packet(20, systemState(noonSeconds + 1)), 3000.0);
    const DecodeResult result = decode(euler, 3000.1);
    ASSERT_EQ(result.items.size(), 3u);
    EXPECT_DOUBLE_EQ(result.items[0]->getTimeTag(), 3000.0);
    EXPECT_TRUE(item<RawDataMotion>(result, 1).hasErrors());
}

TEST_F(DecoderAdvNavSpatialTest, RawSensorsAddAuxiliaryValues)
{
    const DecodeResult held = decode(packet(28, rawSensors(101325.0F)));
    EXPECT_EQ(held.messageId, 10424);
    EXPECT_EQ(held.keepFlag, 1);
    EXPECT_TRUE(held.items.empty());
    decode(packet(20, systemState(noonSeconds)));
    const DecodeResult result = decode(packet(20, systemState(noonSeconds + 1)));
    ASSERT_EQ(result.items.size(), 3u);
    const auto &aux = item<RawDataAux>(result, 2);
    EXPECT_DOUBLE_EQ(auxValue(aux, Tvl::SurveyConfig::ObsGeneric2), 25.5);
    EXPECT_DOUBLE_EQ(auxValue(aux, Tvl::SurveyConfig::ObsGeneric3), 1013.25);
    EXPECT_DOUBLE_EQ(auxValue(aux, Tvl::SurveyConfig::ObsGeneric4), 18.25);
    EXPECT_EQ(aux.findValue(Tvl::SurveyConfig::ObsGeneric1)->observationNumber(), 0);
}

TEST_F(DecoderAdvNavSpatialTest, UnixTimePacket)
{
    QByteArray data;
    Tvl::Util::ByteWriter writer(data);
    writer.u32(noonSeconds);
    writer.u32(500000U);
    const DecodeResult result = decode(packet(21, data), 77.0);
    EXPECT_EQ(result.status, DecodeResult::StatusDecoded);
    EXPECT_EQ(result.messageId, 10423);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &time = item<RawDataTime>(result, 0);
    EXPECT_DOUBLE_EQ(time.getDecodedTime(), noonSeconds + 0.5);
    EXPECT_DOUBLE_EQ(time.getTimeTag(), 77.0);
    EXPECT_DOUBLE_EQ(time.getSecondsSinceStart(), 3.5);
    EXPECT_EQ(time.getTimeInfoText(), QString("2020-03-01 12:00:00.500"));
}

TEST_F(DecoderAdvNavSpatialTest, ChecksumFailureChangesNothing)
{
    checkSums(true);
    decode(packet(20, systemState(noonSeconds)));
    QByteArray corrupt = packet(20, systemState(noonSeconds + 1));
    corrupt[5 + 30] = char(corrupt[5 + 30] ^ 0x01);
    const DecodeResult failed = decode(corrupt);
    EXPECT_EQ(failed.status, DecodeResult::StatusChecksumFailed);
    EXPECT_TRUE(failed.items.empty());
    // The stored state is still the first one: the next good state emits.
    const DecodeResult result = decode(packet(20, systemState(noonSeconds + 2)));
    ASSERT_EQ(result.items.size(), 3u);

    checkSums(false);
    EXPECT_EQ(decode(corrupt).status, DecodeResult::StatusDecoded);
}

TEST_F(DecoderAdvNavSpatialTest, ShortAndUnknownPackets)
{
    decode(packet(20, systemState(noonSeconds)));
    const QByteArray state = packet(20, systemState(noonSeconds + 1));
    // Every cut of a packet, and packets too short for their fields, give nothing.
    for (int length = 0; length < state.size(); ++length) {
        const DecodeResult result = decode(state.left(length));
        EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded) << length;
        EXPECT_EQ(result.messageId, 0) << length;
        EXPECT_TRUE(result.items.empty());
    }
    for (const quint8 id : { 20, 21, 26, 28, 58 }) {
        const DecodeResult result = decode(packet(id, QByteArray(7, '\x11')));
        EXPECT_EQ(result.status, DecodeResult::StatusNotDecoded) << int(id);
        EXPECT_EQ(result.keepFlag, 0) << int(id);
        EXPECT_TRUE(result.items.empty()) << int(id);
    }
    const DecodeResult unknown = decode(packet(99, QByteArray(16, '\0')));
    EXPECT_EQ(unknown.messageId, 0);
    EXPECT_EQ(unknown.status, DecodeResult::StatusNotDecoded);
    // The state stored before is untouched by all that.
    EXPECT_EQ(decode(state).items.size(), 3u);
}
