#include "decode/parsers/SbgBinaryParser.h"
#include "decode/parsers/SbgFrame.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Tvl::Decode;

namespace {

// Bitwise CRC-16/KERMIT, written apart from the table form under test.
quint16 kermit(const std::vector<quint8> &bytes, std::size_t from, std::size_t to)
{
    quint16 crc = 0;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0x8408) : quint16(crc >> 1);
    }
    return crc;
}

class Payload
{
public:
    explicit Payload(std::size_t size)
        : m_bytes(size, 0)
    { }

    template <typename T> Payload &put(std::size_t offset, T value)
    {
        std::memcpy(m_bytes.data() + offset, &value, sizeof(T)); // little-endian host
        return *this;
    }

    std::vector<quint8> frame(quint8 id, quint8 messageClass = 0) const
    {
        std::vector<quint8> frame { 0xFF, 0x5A, id, messageClass, quint8(m_bytes.size() & 0xFF),
            quint8(m_bytes.size() >> 8) };
        // Sized before the payload is copied in: GCC 12 warns of a range inserted past the head.
        const std::size_t head = frame.size();
        frame.resize(head + m_bytes.size());
        std::copy(m_bytes.begin(), m_bytes.end(), frame.begin() + head);
        const quint16 crc = kermit(frame, 2, frame.size());
        frame.push_back(quint8(crc & 0xFF));
        frame.push_back(quint8(crc >> 8));
        frame.push_back(0x33);
        return frame;
    }

private:
    std::vector<quint8> m_bytes;
};

// 2020-03-01 12:00:00.5 UTC.
constexpr double utcNoon = 1583020800.0 + 43200.5;

std::vector<quint8> utcFrame(quint32 timeStamp)
{
    return Payload(21)
        .put<quint32>(0, timeStamp)
        .put<quint16>(6, 2020)
        .put<quint8>(8, 3)
        .put<quint8>(9, 1)
        .put<quint8>(10, 12)
        .put<quint8>(11, 0)
        .put<quint8>(12, 0)
        .put<quint32>(13, 500000000u)
        .frame(2);
}

std::vector<quint8> navigationFrame(quint32 timeStamp)
{
    return Payload(72)
        .put<quint32>(0, timeStamp)
        .put<double>(28, 52.5)
        .put<double>(36, 4.25)
        .put<double>(44, 40.0)
        .put<float>(52, 2.5f)
        .put<float>(56, 0.5f)
        .put<float>(60, 0.25f)
        .put<float>(64, 1.0f)
        .frame(8);
}

Tvl::Data::IRawData_Ptr decode(SbgBinaryParser &parser, const std::vector<quint8> &frame)
{
    return parser.decodeFrame(frame.data(), qint64(frame.size()), 100.0, 7);
}

} // namespace

TEST(SbgFrameTest, CrcCheckValue)
{
    const char *text = "123456789";
    EXPECT_EQ(crc16Kermit(reinterpret_cast<const quint8 *>(text), 9), 0x2189);
}

TEST(SbgFrameTest, FrameChecks)
{
    const std::vector<quint8> empty = Payload(0).frame(6, 1);
    ASSERT_EQ(empty.size(), 9u);
    EXPECT_TRUE(sbgFrameCrcOk(empty.data(), 9));
    const CrcFrameInfo info = checkCrcFrame(empty.data(), 9);
    EXPECT_EQ(info.messageId, 6 | (1 << 8));
    EXPECT_EQ(info.frameLength, 9);

    const auto rejected = [](std::vector<quint8> frame, qint64 length) {
        return checkCrcFrame(frame.data(), length).messageId == 0;
    };
    std::vector<quint8> frame = Payload(4).put<quint32>(0, 1234).frame(1);
    EXPECT_FALSE(rejected(frame, 13));
    EXPECT_TRUE(rejected(frame, 8));
    auto badCrc = frame;
    badCrc[6] ^= 1;
    EXPECT_TRUE(rejected(badCrc, 13));
    auto badSync = frame;
    badSync[1] = 0x5B;
    EXPECT_TRUE(rejected(badSync, 13));
    auto badEnd = frame;
    badEnd[12] = 0x34;
    EXPECT_TRUE(rejected(badEnd, 13));
    // A payload length that does not fill the frame.
    auto longer = Payload(4).frame(1);
    longer[4] = 5;
    const quint16 crc = kermit(longer, 2, 10);
    longer[10] = quint8(crc & 0xFF);
    longer[11] = quint8(crc >> 8);
    EXPECT_TRUE(sbgFrameCrcOk(longer.data(), 13));
    EXPECT_TRUE(rejected(longer, 13));
    EXPECT_EQ(SbgBinaryParser::frameOverhead(), 9);
}

TEST(SbgBinaryParserTest, WithUtcTimeNothingComesBeforeTheUtcLog)
{
    SbgBinaryParser parser(true);
    EXPECT_EQ(decode(parser, navigationFrame(2000000)), nullptr);
    EXPECT_EQ(parser.toTime(2000000), 0.0);
    EXPECT_EQ(decode(parser, utcFrame(1000000)), nullptr);

    const auto item = decode(parser, navigationFrame(2000000));
    const auto *pos = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
    ASSERT_NE(pos, nullptr);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), utcNoon + 1.0);
    EXPECT_EQ(pos->getSource(), Tvl::Data::IRawData::Source(7, 10));
    EXPECT_EQ(pos->getTimeTag(), 100.0);
    EXPECT_EQ(pos->getLatitude(), 52.5);
    EXPECT_EQ(pos->getLongitude(), 4.25);
    EXPECT_EQ(pos->getZ(), 42.5);
    EXPECT_EQ(pos->getErrorX(), 0.25);
    EXPECT_EQ(pos->getErrorY(), 0.5);
    EXPECT_EQ(pos->getErrorZ(), 1.0);
}

TEST(SbgBinaryParserTest, SensorTimeWrapsPastTwoToThe32)
{
    SbgBinaryParser parser(true);
    decode(parser, utcFrame(0xFFFFFF00u));
    EXPECT_DOUBLE_EQ(parser.toTime(0x00000100u), utcNoon + 512e-6);
    EXPECT_DOUBLE_EQ(parser.toTime(0xFFFFFE00u), utcNoon - 256e-6);

    SbgBinaryParser sensorTime(false);
    EXPECT_DOUBLE_EQ(sensorTime.toTime(2500000u), 2.5);
    parser.setUseUtcTime(false);
    parser.setUseUtcTime(true);
    EXPECT_EQ(parser.toTime(0x00000100u), 0.0);
}

TEST(SbgBinaryParserTest, NavigationModeFromTheStatusLog)
{
    SbgBinaryParser parser(false);
    decode(parser, Payload(22).put<quint32>(16, 0x1234u).frame(1));
    const auto item = decode(parser, navigationFrame(3000000));
    const auto *pos = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->getPositionMode(), 4);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), 3.0);
}

TEST(SbgBinaryParserTest, GnssPositionsWithModeAndAge)
{
    SbgBinaryParser parser(false);
    const struct
    {
        quint8 id;
        quint32 status;
        qint32 slot;
        qint32 mode;
    } cases[] = {
        { 14, 5u << 6, 1, 5 },
        { 17, (5u << 6) | 1u, 2, -5 },
    };
    for (const auto &c : cases) {
        const auto frame = Payload(57)
                               .put<quint32>(0, 1000000)
                               .put<quint32>(4, c.status)
                               .put<double>(12, -33.5)
                               .put<double>(20, 151.25)
                               .put<double>(28, 10.0)
                               .put<float>(36, -1.0f)
                               .put<float>(40, 0.5f)
                               .put<float>(44, 0.75f)
                               .put<float>(48, 2.0f)
                               .put<quint16>(55, 250)
                               .frame(c.id);
        const auto item = decode(parser, frame);
        const auto *pos = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
        ASSERT_NE(pos, nullptr) << int(c.id);
        EXPECT_EQ(pos->getSource().second, c.slot);
        EXPECT_EQ(pos->getPositionMode(), c.mode);
        EXPECT_DOUBLE_EQ(pos->getDiffAge(), 2.5);
        EXPECT_EQ(pos->getZ(), 9.0);
        EXPECT_EQ(pos->getErrorX(), 0.75);
        EXPECT_EQ(pos->getErrorY(), 0.5);
    }
}

TEST(SbgBinaryParserTest, ShipMotionTakesTheStoredEulerAngles)
{
    SbgBinaryParser parser(false);
    const auto shipMotion = [](quint8 id, quint16 status) {
        return Payload(46)
            .put<quint32>(0, 9000000)
            .put<float>(16, -0.25f)
            .put<quint16>(44, status)
            .frame(id);
    };
    EXPECT_EQ(decode(parser, shipMotion(9, 1)), nullptr);

    // Roll 0.1 rad, pitch -0.05 rad, yaw -0.5 rad.
    decode(parser,
        Payload(28)
            .put<quint32>(0, 4000000)
            .put<float>(4, 0.1f)
            .put<float>(8, -0.05f)
            .put<float>(12, -0.5f)
            .put<float>(16, 0.001f)
            .put<float>(20, 0.002f)
            .put<float>(24, 0.01f)
            .frame(6));
    for (quint8 id = 9; id <= 12; ++id) {
        const auto item = decode(parser, shipMotion(id, id == 9 ? 1 : 0));
        const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(item.get());
        ASSERT_NE(motion, nullptr) << int(id);
        EXPECT_EQ(motion->getSource().second, id - 8);
        EXPECT_DOUBLE_EQ(motion->getDecodedTime(), 4.0);
        EXPECT_NEAR(motion->getRoll(), 5.729577951308232, 1e-6);
        EXPECT_NEAR(motion->getPitch(), -2.864788975654116, 1e-6);
        EXPECT_NEAR(motion->getHeading(), 360.0 - 28.64788975654116, 1e-5);
        EXPECT_EQ(motion->getHeave(), -0.25);
        EXPECT_NEAR(motion->getHeadingError(), 0.5729577951308232, 1e-6);
        EXPECT_EQ(motion->getHeaveError(), id == 9 ? 0.01 : 1000.0);
    }
}

TEST(SbgBinaryParserTest, HighRateShipMotionGivesDelayedHeave)
{
    SbgBinaryParser parser(false);
    decode(parser, Payload(28).put<quint32>(0, 14000000).frame(6));
    const auto item
        = decode(parser, Payload(20).put<quint32>(0, 4000000).put<float>(16, 0.123456f).frame(32));
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(item.get());
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->getSource(), Tvl::Data::IRawData::Source(7, 1));
    EXPECT_DOUBLE_EQ(aux->getDecodedTime(), 4.0);
    ASSERT_EQ(aux->values().size(), 2u);
    EXPECT_EQ(aux->values()[0].itemType, 43);
    EXPECT_EQ(aux->values()[0].unitCode, 100);
    EXPECT_DOUBLE_EQ(aux->values()[0].value.toDouble(), 0.1235);
    EXPECT_EQ(aux->values()[1].itemType, 45);
    EXPECT_EQ(aux->values()[1].unitCode, 400);
    EXPECT_EQ(aux->values()[1].value.toDouble(), 10.0);
}

// A frame whose payload is shorter than its log's fields must not be read past its end.
TEST(SbgBinaryParserTest, ShortPayloadsGiveNothing)
{
    SbgBinaryParser parser(false);
    decode(parser, Payload(28).put<quint32>(0, 1).frame(6));
    for (quint8 id : { 1, 2, 6, 8, 9, 14, 17, 32 }) {
        for (std::size_t size : { 0, 4, 15 })
            EXPECT_EQ(decode(parser, Payload(size).frame(id)), nullptr) << int(id) << " " << size;
    }
    EXPECT_EQ(decode(parser, Payload(60).frame(99)), nullptr);
}
