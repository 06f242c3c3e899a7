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
