#include "decode/parsers/BinaryDecoder.h"
#include "decode/parsers/ByteCursor.h"

#include <gtest/gtest.h>

#include <array>

using Tvl::Util::BinaryDecoder;
using Tvl::Util::ByteCursor;

TEST(BinaryDecoderTest, ReadsInEitherOrder)
{
    const std::array<quint8, 8> bytes { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08 };
    const BinaryDecoder little;
    const BinaryDecoder big(true);
    EXPECT_EQ(little.order(), 0);
    EXPECT_EQ(big.order(), 1);
    EXPECT_EQ(little.toUInt16(bytes.data()), 0x0201);
    EXPECT_EQ(big.toUInt16(bytes.data()), 0x0102);
    EXPECT_EQ(little.toUInt24(bytes.data()), 0x030201u);
    EXPECT_EQ(big.toUInt24(bytes.data()), 0x010203u);
    EXPECT_EQ(little.toUInt32(bytes.data()), 0x04030201u);
    EXPECT_EQ(big.toUInt32(bytes.data()), 0x01020304u);
    EXPECT_EQ(big.toUInt64(bytes.data()), 0x0102030405060708ull);
}

TEST(BinaryDecoderTest, SignedValuesExtendTheirSign)
{
    const std::array<quint8, 4> bytes { 0xFE, 0xFF, 0xFF, 0xFF };
    BinaryDecoder decoder;
    EXPECT_EQ(decoder.toInt16(bytes.data()), -2);
    EXPECT_EQ(decoder.toInt24(bytes.data()), -2);
    EXPECT_EQ(decoder.toInt32(bytes.data()), -2);
    decoder.setOrder(BinaryDecoder::BigEndian);
    // 0xFEFFFF as 24 bits is -65537.
    EXPECT_EQ(decoder.toInt24(bytes.data()), -65537);
    const std::array<quint8, 3> positive { 0x7F, 0xFF, 0xFF };
    EXPECT_EQ(decoder.toInt24(positive.data()), 8388607);
}

TEST(BinaryDecoderTest, WrittenValuesReadBack)
{
    for (bool bigEndian : { false, true }) {
        const BinaryDecoder decoder(bigEndian);
        std::array<quint8, 8> buffer {};
        decoder.putInt16(buffer.data(), -12345);
        EXPECT_EQ(decoder.toInt16(buffer.data()), -12345);
        decoder.putInt32(buffer.data(), -123456789);
        EXPECT_EQ(decoder.toInt32(buffer.data()), -123456789);
        decoder.putFloat(buffer.data(), -1.5f);
        EXPECT_EQ(decoder.toFloat(buffer.data()), -1.5f);
        decoder.putDouble(buffer.data(), 52.123456789);
        EXPECT_EQ(decoder.toDouble(buffer.data()), 52.123456789);
    }
    // IEEE 754 1.0f is 0x3F800000.
    std::array<quint8, 4> one {};
    BinaryDecoder(true).putFloat(one.data(), 1.0f);
    EXPECT_EQ(one, (std::array<quint8, 4> { 0x3F, 0x80, 0x00, 0x00 }));
}

TEST(BinaryDecoderTest, CursorResetsToItsStart)
{
    const std::array<quint8, 4> bytes { 1, 2, 3, 4 };
    ByteCursor cursor(bytes.data(), 4);
    EXPECT_EQ(cursor.current, bytes.data());
    EXPECT_EQ(cursor.end, bytes.data() + 4);
    cursor.current += 3;
    cursor.end = cursor.current;
    EXPECT_EQ(cursor.reset(), bytes.data() + 4);
    EXPECT_EQ(cursor.current, bytes.data());
}
