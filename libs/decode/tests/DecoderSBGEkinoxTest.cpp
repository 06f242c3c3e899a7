#include "decode/decoders/DecoderSBGEkinox.h"
#include "decode/decoders/DecoderRegistry.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Tvl::Decode;

namespace {

// Bitwise CRC-16 (reflected 0x8408, initial 0), apart from the table form in the library.
quint16 crc16(const std::vector<quint8> &bytes, std::size_t from, std::size_t to)
{
    quint16 crc = 0;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
    }
    return crc;
}

std::vector<quint8> frame(quint8 logId, std::vector<quint8> payload)
{
    std::vector<quint8> bytes { 0xFF, 0x5A, logId, 0, quint8(payload.size() & 0xFF),
        quint8(payload.size() >> 8) };
    // Sized before the payload is copied in: GCC 12 warns of a range inserted past the head.
    const std::size_t head = bytes.size();
    bytes.resize(head + payload.size());
    std::copy(payload.begin(), payload.end(), bytes.begin() + head);
    const quint16 crc = crc16(bytes, 2, bytes.size());
    bytes.push_back(quint8(crc & 0xFF));
    bytes.push_back(quint8(crc >> 8));
    bytes.push_back(0x33);
    return bytes;
}

template <typename T> void put(std::vector<quint8> &payload, std::size_t offset, T value)
{
    std::memcpy(payload.data() + offset, &value, sizeof(T)); // little-endian host
}

std::vector<quint8> logFrame(quint8 logId, std::size_t size, quint32 timeStamp = 1000000)
{
    std::vector<quint8> payload(size, 0);
    put<quint32>(payload, 0, timeStamp);
    return frame(logId, payload);
}

// 2021-06-15 08:30:00 UTC = 1623745800 s.
std::vector<quint8> utcFrame(quint32 timeStamp)
{
    std::vector<quint8> payload(21, 0);
    put<quint32>(payload, 0, timeStamp);
    put<quint16>(payload, 6, 2021);
    payload[8] = 6;
    payload[9] = 15;
    payload[10] = 8;
    payload[11] = 30;
    payload[12] = 0;
    return frame(2, payload);
}

constexpr double utcReference = 1623745800.0;

Tvl::SurveyConfig::Devices::DecodeResult decode(
    DecoderSBGEkinox &decoder, const std::vector<quint8> &bytes)
{
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 4;
    packet.timeTag = 1623745801.25;
    packet.readTime = 12.0;
    packet.bytes = reinterpret_cast<const char *>(bytes.data());
    packet.byteCount = qint32(bytes.size());
    return decoder.decode(packet);
}

void configure(DecoderSBGEkinox &decoder, int timeTagMethod)
{
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.timeTagMethod = timeTagMethod;
    decoder.configure(settings, {});
}

} // namespace

TEST(DecoderSBGEkinoxTest, RegisteredUnderItsKind)
{
    const auto decoder = createDecoder(111);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->kind(), 111);
    EXPECT_NE(dynamic_cast<DecoderSBGEkinox *>(decoder.get()), nullptr);
}

TEST(DecoderSBGEkinoxTest, LogsGiveTheirMessageIdsKeepFlagsAndItems)
{
    DecoderSBGEkinox decoder;
    configure(decoder, 2);
    // UTC log at sensor time 1 s; the later logs at 1 s as well.
    const auto utc = decode(decoder, utcFrame(1000000));
    EXPECT_EQ(utc.messageId, 10401);
    EXPECT_EQ(utc.keepFlag, 1);
    EXPECT_TRUE(utc.items.empty());
    EXPECT_EQ(utc.status, 1);
    EXPECT_EQ(utc.decoderKind, 111);
    EXPECT_EQ(utc.timeTag, 1623745801.25);

    const struct
    {
        quint8 logId;
        std::size_t payloadSize;
        qint32 messageId;
        qint32 keep;
        qint32 slot; // 0: no item
    } cases[] = {
        { 1, 22, 10400, 1, 0 },
        { 6, 28, 10402, 1, 0 },
        { 8, 72, 10404, 0, 10 },
        { 9, 46, 10405, 0, 1 },
        { 10, 46, 10405, 0, 2 },
        { 11, 46, 10405, 0, 3 },
        { 12, 46, 10405, 0, 4 },
        { 14, 57, 10403, 0, 1 },
        { 17, 57, 10403, 0, 2 },
        { 32, 20, 10406, 0, 0 }, // checked apart: an auxiliary item without a slot rule
        { 3, 30, 0, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.logId));
        const auto result = decode(decoder, logFrame(c.logId, c.payloadSize));
        EXPECT_EQ(result.messageId, c.messageId);
        EXPECT_EQ(result.keepFlag, c.keep);
        EXPECT_EQ(result.decoderKind, 111);
        if (c.logId == 32) {
            ASSERT_EQ(result.items.size(), 1u);
            EXPECT_NE(dynamic_cast<const Tvl::Data::RawDataAux *>(result.items[0].get()), nullptr);
            continue;
        }
        if (c.slot == 0) {
            EXPECT_TRUE(result.items.empty());
            EXPECT_EQ(result.status, 1);
            continue;
        }
        ASSERT_EQ(result.items.size(), 1u);
        EXPECT_EQ(result.status, 0);
        const auto *raw = dynamic_cast<const Tvl::Data::IRawData *>(result.items[0].get());
        ASSERT_NE(raw, nullptr);
        EXPECT_EQ(raw->getSource(), Tvl::Data::IRawData::Source(4, c.slot));
        EXPECT_DOUBLE_EQ(raw->getDecodedTime(), utcReference);
        if (c.logId >= 9 && c.logId <= 12)
            EXPECT_NE(dynamic_cast<const Tvl::Data::RawDataMotion *>(raw), nullptr);
        else
            EXPECT_NE(dynamic_cast<const Tvl::Data::RawDataPos *>(raw), nullptr);
    }
}

TEST(DecoderSBGEkinoxTest, DeviceTimeWaitsForTheUtcLog)
{
    DecoderSBGEkinox decoder;
    configure(decoder, 0);
    EXPECT_TRUE(decoder.usesDeviceTime());
    const auto before = decode(decoder, logFrame(8, 72));
    EXPECT_EQ(before.messageId, 10404);
    EXPECT_TRUE(before.items.empty());
    EXPECT_EQ(before.status, 1);

    // Host time tags: items come at once, timed by the sensor clock.
    DecoderSBGEkinox hostTime;
    configure(hostTime, 1);
    EXPECT_FALSE(hostTime.usesDeviceTime());
    const auto result = decode(hostTime, logFrame(8, 72, 2500000));
    ASSERT_EQ(result.items.size(), 1u);
    const auto *pos = dynamic_cast<const Tvl::Data::RawDataPos *>(result.items[0].get());
    ASSERT_NE(pos, nullptr);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), 2.5);
}

TEST(DecoderSBGEkinoxTest, ChangingTheTimeTagMethodForgetsTheUtcReference)
{
    DecoderSBGEkinox decoder;
    configure(decoder, 2);
    decode(decoder, utcFrame(1000000));
    configure(decoder, 3); // still device time: reference kept
    EXPECT_EQ(decode(decoder, logFrame(8, 72)).items.size(), 1u);
    configure(decoder, 1);
    configure(decoder, 2); // changed twice: reference cleared
    EXPECT_TRUE(decode(decoder, logFrame(8, 72)).items.empty());
}

TEST(DecoderSBGEkinoxTest, RejectedFramesGiveNothing)
{
    DecoderSBGEkinox decoder;
    configure(decoder, 1);
    std::vector<quint8> badCrc = logFrame(8, 72);
    badCrc[10] ^= 0x01;
    std::vector<quint8> truncated = logFrame(8, 72);
    truncated.resize(40);
    // Length field larger than the frame, CRC made to match.
    std::vector<quint8> overlong = logFrame(8, 4);
    overlong[4] = 200;
    const quint16 crc = crc16(overlong, 2, overlong.size() - 3);
    overlong[overlong.size() - 3] = quint8(crc & 0xFF);
    overlong[overlong.size() - 2] = quint8(crc >> 8);
    for (const auto &bytes : { badCrc, truncated, overlong, std::vector<quint8> {} }) {
        const auto result = decode(decoder, bytes);
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.keepFlag, 0);
    }
}
