#include "util/NumberText.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;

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

TEST(NumberTextTest, TrimmedKeepsTheMinimumDecimals)
{
    const struct
    {
        double value;
        int minimum;
        int maximum;
        const char *text;
    } cases[] = {
        { 5.0, 2, 1, "5.0" },
        { 5.0, 1, 3, "5.0" },
        { 2.5, 0, 3, "2.5" },
        { 2.5, 2, 3, "2.50" },
        { 2.125, 1, 3, "2.125" },
        { -3.0, 2, 4, "-3.00" },
        { 10.0, 0, 2, "10" },
        { 7.0, 3, 0, "7" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberTextTrimmed(c.value, c.minimum, c.maximum), QString::fromLatin1(c.text))
            << c.value << " " << c.minimum << " " << c.maximum;
}

TEST(NumberTextTest, Durations)
{
    const struct
    {
        double seconds;
        bool milliseconds;
        const char *text;
    } cases[] = {
        { 0.25, true, "250 ms" },
        { 0.25, false, "0.250 s" },
        { -1.5, false, "-1.500 s" },
        { -5.0, false, "5.000 s" },
        { 59.9999, false, "60.000 s" },
        { 125.5, false, "02:05.500" },
        { 3600.0, false, "01:00:00.000" },
        { 90061.5, false, "1 d 01:01:01.500" },
        { 1.5, true, "1.500 s" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(durationText(c.seconds, c.milliseconds), QString::fromLatin1(c.text))
            << c.seconds;
}

TEST(NumberTextTest, Ordinals)
{
    const struct
    {
        quint64 number;
        const char *text;
    } cases[] = {
        { 1, "1st" },
        { 2, "2nd" },
        { 3, "3rd" },
        { 4, "4th" },
        { 11, "11th" },
        { 12, "12th" },
        { 13, "13th" },
        { 21, "21st" },
        { 111, "111th" },
        { 0, "0th" },
        { 102, "102nd" },
        { 1013, "1013th" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ordinalText(c.number), QString::fromLatin1(c.text)) << c.number;
    EXPECT_EQ(ordinalText(22, true), "nd");
}

TEST(NumberTextTest, HexNumbers)
{
    EXPECT_EQ(hexToInt("1F"), 31);
    EXPECT_EQ(hexToInt("ff"), 255);
    EXPECT_EQ(hexToInt("7FFFFFFF"), 2147483647);
    EXPECT_EQ(hexToInt("G1"), 0);
    EXPECT_EQ(hexToInt(""), 0);
}
