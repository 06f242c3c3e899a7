#include "decode/parsers/WitMotionParser.h"

#include <QByteArray>

#include <gtest/gtest.h>

using Tvl::Decode::WitMotionParser;

namespace {

QByteArray frame(quint8 type, qint16 i1, qint16 i2, qint16 i3, qint16 i4)
{
    QByteArray bytes;
    bytes.append(char(0x55)).append(char(type));
    for (const qint16 value : { i1, i2, i3, i4 })
        bytes.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    bytes.append(char(0)); // checksum, not looked at
    return bytes;
}

int parse(WitMotionParser &parser, const QByteArray &bytes)
{
    return parser.parseFrame(bytes.constData(), static_cast<qint32>(bytes.size()));
}

} // namespace

TEST(WitMotionParserTest, ConvertsEachFrameTypeFromItsSlot)
{
    WitMotionParser parser;
    // Before any frame every conversion is zero.
    EXPECT_EQ(parser.angles().roll, 0.0);
    EXPECT_EQ(parser.angles().yaw, 0.0);

    // Angles: x / 32768 * 180.
    EXPECT_EQ(parse(parser, frame(0x53, 8192, -4096, 16384, 0)), 0x53);
    EXPECT_DOUBLE_EQ(parser.angles().roll, 45.0);
    EXPECT_DOUBLE_EQ(parser.angles().pitch, -22.5);
    EXPECT_DOUBLE_EQ(parser.angles().yaw, 90.0);
    EXPECT_EQ(parse(parser, frame(0x53, 0, 0, -32768, 0)), 0x53);
    EXPECT_DOUBLE_EQ(parser.angles().yaw, -180.0);

    // Acceleration: 2048 / 32768 * 16 * 9.82 = 9.82; fourth value 2500 * 0.01.
    EXPECT_EQ(parse(parser, frame(0x51, 2048, -1024, 0, 2500)), 0x51);
    EXPECT_DOUBLE_EQ(parser.acceleration().axes.x, 9.82);
    EXPECT_DOUBLE_EQ(parser.acceleration().axes.y, -4.91);
    EXPECT_DOUBLE_EQ(parser.acceleration().fourth, 25.0);

    // Angular rate: 16384 / 32768 * 2000 = 1000 degrees per second.
    EXPECT_EQ(parse(parser, frame(0x52, 16384, 0, -8192, 0)), 0x52);
    EXPECT_DOUBLE_EQ(parser.angularRate().x, 1000.0);
    EXPECT_DOUBLE_EQ(parser.angularRate().z, -500.0);

    EXPECT_EQ(parse(parser, frame(0x54, -7, 300, 12345, 9)), 0x54);
    EXPECT_EQ(parser.rawValues().i1, -7);
    EXPECT_EQ(parser.rawValues().i3, 12345);

    EXPECT_EQ(parse(parser, frame(0x59, 16384, -32768, 8192, 0)), 0x59);
    EXPECT_DOUBLE_EQ(parser.quaternion().q0, 0.5);
    EXPECT_DOUBLE_EQ(parser.quaternion().q1, -1.0);
    EXPECT_DOUBLE_EQ(parser.quaternion().q2, 0.25);

    // The angle slot kept its last frame through the others.
    EXPECT_DOUBLE_EQ(parser.angles().yaw, -180.0);
}

TEST(WitMotionParserTest, RejectsShortForeignAndUnknownFrames)
{
    WitMotionParser parser;
    const QByteArray good = frame(0x53, 100, 200, 300, 0);
    QByteArray wrongStart = good;
    wrongStart[0] = char(0x54);
    const QByteArray cases[]
        = { good.left(10), wrongStart, frame(0x4F, 1, 1, 1, 1), frame(0x5A, 1, 1, 1, 1) };
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(parse(parser, bytes), 0);
    EXPECT_EQ(parser.angles().roll, 0.0);
    EXPECT_EQ(parser.parseFrame(nullptr, 11), 0);

    // Bytes after the eleventh are ignored.
    EXPECT_EQ(parse(parser, good + "trailing"), 0x53);
    EXPECT_DOUBLE_EQ(parser.angles().roll, 100.0 * 180.0 / 32768.0);
}
