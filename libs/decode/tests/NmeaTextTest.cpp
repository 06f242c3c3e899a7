#include "decode/parsers/NmeaText.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(NmeaTextTest, ChecksumOfRecordedSentences)
{
    const struct
    {
        const char *sentence;
        bool ok;
    } cases[] = {
        { "$GNGGA,181141.00,5230.88855,N,01327.85591,E,1,12,0.93,62.6,M,42.1,M,,*79", true },
        { "$GNGST,181141.00,46,,,,4.7,1.9,5.3*4A\r\n", true },
        { "$GPHDT,,T*1b", true },
        { "$GPHDT,,T*1C", false },
        { "$GPHDT,,T*1", false },
        { "$GPHDT,,T*", false },
        { "$GPHDT,,T", false },
        { "$GPHDT,,T*1G", false },
        { "", true },
        // XOR up to the first "*", digits after the last one.
        { "$GPGSV,4,1,15,02,11,115,36,0$PTNTA,20160203131539,2,T4,000000066,+107,3,0,3*18", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(nmeaChecksumOk(QString::fromLatin1(c.sentence)), c.ok) << c.sentence;
}

TEST(NmeaTextTest, TimeFields)
{
    const struct
    {
        const char *field;
        bool ok;
        double seconds;
    } cases[] = {
        { "123456.78", true, 45296.78 },
        { "000000", true, 0.0 },
        { "235959.999", true, 86399.999 },
        { " 181141.00 ", true, 65501.0 },
        { "", false, 0.0 },
        { "abc", false, 0.0 },
        { "-000001", false, 0.0 },
        { "240000", false, 0.0 },
        { "126000", false, 0.0 },
        { "1e300", false, 0.0 },
    };
    for (const auto &c : cases) {
        double seconds = -1.0;
        EXPECT_EQ(parseNmeaTime(QString::fromLatin1(c.field), false, seconds), c.ok) << c.field;
        if (c.ok) {
            EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.field;
        }
    }
    double cut = 0.0;
    ASSERT_TRUE(parseNmeaTime(QStringLiteral("000001.23456"), true, cut));
    EXPECT_NEAR(cut, 1.234, 1e-12);
}
