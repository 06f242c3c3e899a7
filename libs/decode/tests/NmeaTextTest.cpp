#include "decode/parsers/NmeaText.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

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
