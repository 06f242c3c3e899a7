#include "decode/parsers/BitReader.h"
#include "decode/parsers/BitBuffer.h"

#include <gtest/gtest.h>

#include <limits>

using Tvl::Decode::BitBuffer;
using Tvl::Decode::BitReader;

namespace {

BitBuffer bufferOfBytes(std::initializer_list<quint8> bytes)
{
    BitBuffer buffer;
    for (const quint8 byte : bytes)
        buffer.appendBits(byte, 8);
    return buffer;
}

} // namespace

TEST(BitBufferTest, SplitsAFieldOverTwoBytesAndKeepsOnlyTheLowBits)
{
    BitBuffer buffer;
    buffer.appendBits(0xF, 4);
    // 101101 at bit 4: 4 bits fill byte 0 (1111 1011), the last 2 open byte 1 (01 000000).
    buffer.appendBits(0x2D, 6);
    ASSERT_EQ(buffer.bitCount(), 10u);
    ASSERT_EQ(buffer.bytes().size(), 2);
    EXPECT_EQ(quint8(buffer.bytes().at(0)), 0xFB);
    EXPECT_EQ(quint8(buffer.bytes().at(1)), 0x40);

    // Bits above n must not leak into earlier bits.
    buffer.appendBits(0xFF, 2);
    EXPECT_EQ(quint8(buffer.bytes().at(1)), 0x70);
    EXPECT_EQ(buffer.bitCount(), 12u);

    buffer.clear();
    EXPECT_EQ(buffer.bitCount(), 0u);
    EXPECT_TRUE(buffer.bytes().isEmpty());
}

TEST(BitReaderTest, ReadsFieldsAcrossByteBoundaries)
{
    // A5 3C F0 0F 81 = 10100101 00111100 11110000 00001111 10000001
    const BitBuffer buffer = bufferOfBytes({ 0xA5, 0x3C, 0xF0, 0x0F, 0x81 });
    const BitReader reader(buffer);
    struct Case
    {
        quint64 offset;
        quint32 bits;
        quint32 expected;
    };
    const Case cases[] = {
        { 0, 8, 0xA5 },
        { 3, 3, 0x1 }, // 001 inside byte 0
        { 4, 8, 0x53 },
        { 4, 32, 0x53CF00F8 }, // partial, three whole bytes, partial
        { 0, 32, 0xA53CF00F },
        { 39, 1, 1 }, // the very last bit
        { 38, 2, 1 },
    };
    for (const Case &c : cases) {
        const BitReader::Field field = reader.readUnsigned(c.offset, c.bits);
        EXPECT_TRUE(field.ok()) << c.offset << "/" << c.bits;
        EXPECT_EQ(field.value, c.expected) << c.offset << "/" << c.bits;
    }
    EXPECT_EQ(reader.readSmall(4, 8).value, 0x53u);
}

TEST(BitReaderTest, ReportsWidthBeforeRangeAndReadsZeroBitsAnywhere)
{
    const BitBuffer empty;
    const BitReader emptyReader(empty);
    const BitReader::Field tooWide = emptyReader.readUnsigned(0, 33);
    EXPECT_EQ(tooWide.error, BitReader::Error::WidthTooLarge);
    EXPECT_EQ(tooWide.message, "number of bits (33) exceed number of available bits (32)");
    EXPECT_EQ(emptyReader.readSmall(0, 9).message,
        "number of bits (9) exceed number of available bits (8)");
    EXPECT_TRUE(emptyReader.readUnsigned(1000, 0).ok());
    EXPECT_EQ(emptyReader.readUnsigned(1000, 0).value, 0u);

    const BitBuffer buffer = bufferOfBytes({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF });
    const BitReader reader(buffer);
    const BitReader::Field past = reader.readUnsigned(38, 3);
    EXPECT_EQ(past.error, BitReader::Error::OutOfRange);
    EXPECT_EQ(past.value, 0u);
    EXPECT_EQ(past.message, "offset (38) and bits (3) exceed available number of bits (40)");
    // An offset near the top of the range must not wrap around into the buffer.
    EXPECT_EQ(reader.readUnsigned(std::numeric_limits<quint64>::max() - 1, 8).error,
        BitReader::Error::OutOfRange);
    EXPECT_EQ(reader.readOrZero(38, 3), 0u);
    EXPECT_EQ(reader.readOrZero(0, 40), 0u);
    EXPECT_EQ(reader.readOrZero(8, 32), 0xFFFFFFFFu);
}

TEST(BitReaderTest, ReadsSixBitTextUpToTheFirstAt)
{
    BitBuffer buffer;
    // "HELLO" (8 5 12 12 15), then 15 codes 0 ("@"): twenty characters, 120 bits.
    for (const quint32 code : { 8u, 5u, 12u, 12u, 15u })
        buffer.appendBits(code, 6);
    for (int i = 0; i < 15; ++i)
        buffer.appendBits(0, 6);
    // " A?" (32 1 63) with trailing space (32).
    for (const quint32 code : { 32u, 1u, 63u, 32u })
        buffer.appendBits(code, 6);
    const BitReader reader(buffer);
    EXPECT_EQ(reader.readSixBitText(0, 20), QByteArray("HELLO"));
    EXPECT_EQ(reader.readSixBitText(120, 4), QByteArray(" A? "));
    // 144 bits: a text that would need bit 144 reads as empty.
    EXPECT_EQ(reader.readSixBitText(121, 4), QByteArray());
    EXPECT_EQ(reader.readSixBitText(0, 0), QByteArray());
}

TEST(BitReaderTest, SignExtendsAndConvertsCoordinates)
{
    EXPECT_EQ(Tvl::Decode::signExtend(0xFF, 8), -1);
    EXPECT_EQ(Tvl::Decode::signExtend(0x7F, 8), 127);
    EXPECT_EQ(Tvl::Decode::signExtend(0x80, 8), -128);
    // 27-bit field holding 54600000 (91 degrees): top bit clear, so the value stays.
    EXPECT_EQ(Tvl::Decode::signExtend(54600000u, 27), 54600000);

    struct Case
    {
        quint32 value;
        quint32 bits;
        qint32 resolution;
        double degrees;
    };
    const Case cases[] = {
        { 600, 28, 0, 1.0 }, // 600 tenths of a minute
        { 60000, 28, 1, 1.0 },
        { 600000, 28, 2, 1.0 },
        { 90, 28, 7, 1.5 }, // whole minutes
        // -73407500 as 28 bits: -122.3458333... degrees.
        { quint32(-73407500) & 0x0FFFFFFFu, 28, 2, -73407500.0 / 600000.0 },
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Tvl::Decode::minutesToDegrees(c.value, c.bits, c.resolution), c.degrees);

    EXPECT_DOUBLE_EQ(
        Tvl::Decode::toDegreesRounded(quint32(-73407500) & 0x0FFFFFFFu, 28, 2), -122.345833);
    // 28549700 / 600000 = 47.5828333...
    EXPECT_DOUBLE_EQ(Tvl::Decode::toDegreesRounded(28549700, 27, 2), 47.582833);
    EXPECT_DOUBLE_EQ(Tvl::Decode::toDegreesRounded(quint32(-1) & 0x7FFFFFFu, 27, 2), -0.000002);
}
