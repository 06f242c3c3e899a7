#include "util/Crc16Ccitt.h"

#include <gtest/gtest.h>

using Tvl::Util::crc16Ccitt;

// The catalogued check values over "123456789" (also python's binascii.crc_hqx).
TEST(Crc16CcittTest, PublishedCheckValues)
{
    const quint8 digits[] = { '1', '2', '3', '4', '5', '6', '7', '8', '9' };
    EXPECT_EQ(crc16Ccitt(digits, 9, 0x0000), 0x31C3); // XMODEM
    EXPECT_EQ(crc16Ccitt(digits, 9, 0xFFFF), 0x29B1); // CCITT-FALSE
    // Nothing to cover leaves the seed.
    EXPECT_EQ(crc16Ccitt(digits, 0, 0x1D0F), 0x1D0F);
}

// The X.25 form: its catalogued check value, and a bit at a time over every length around
// the eight-byte steps.
TEST(Crc16CcittTest, X25CheckValueAndEveryLength)
{
    EXPECT_EQ(Tvl::Util::crc16X25("123456789", 9), 0x906E);
    EXPECT_EQ(Tvl::Util::crc16X25("", 0), 0x0000);
    char bytes[40];
    for (int i = 0; i < 40; ++i)
        bytes[i] = char(i * 37 + 11);
    for (int count = 0; count <= 40; ++count) {
        quint16 bitwise = 0xFFFF;
        for (int i = 0; i < count; ++i) {
            bitwise ^= quint8(bytes[i]);
            for (int bit = 0; bit < 8; ++bit)
                bitwise = (bitwise & 1U) ? quint16((bitwise >> 1) ^ 0x8408U) : quint16(bitwise >> 1);
        }
        EXPECT_EQ(Tvl::Util::crc16X25(bytes, count), quint16(~bitwise)) << count;
    }
}
