#include "util/NumberText.h"

#include <gtest/gtest.h>

using Tvl::Util::byteSizeText;
using Tvl::Util::numberText;

TEST(NumberTextTest, DropsTrailingZerosUpToTheDecimals)
{
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        { 1.23456, 3, "1.235" },
        { 120.0, 0, "120" },
        { 2.5, 3, "2.5" },
        { 10.0, 2, "10" },
        { 0.0, 2, "0" },
        { 100.0, 0, "100" },
        { -1.5, 2, "-1.5" },
        { 3.14159, -2, "3" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberText(c.value, c.decimals), QString::fromLatin1(c.text))
            << c.value << " " << c.decimals;
}

TEST(NumberTextTest, ByteSizesTakeTheLargestUnitKeepingAtLeastOne)
{
    const struct
    {
        qint64 bytes;
        const char *text;
    } cases[] = {
        { 0, "0.00 bytes" },
        { 100, "100.00 bytes" },
        { 1023, "1023.00 bytes" },
        { 1024, "1.00 KB" },
        { 1536, "1.50 KB" },
        { qint64(1) << 30, "1.00 GB" },
        { qint64(1) << 50, "1024.00 TB" },
        // Taken as unsigned: 2^64 - 1 is 2^24 TB in single precision.
        { -1, "16777216.00 TB" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(byteSizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}
