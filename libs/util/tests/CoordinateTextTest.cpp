#include "util/CoordinateText.h"

#include <gtest/gtest.h>

using Tvl::Util::latLonText;

namespace {

struct Case
{
    double value;
    int type;
    bool latitude;
    const char *expected; // UTF-8
};

} // namespace

TEST(CoordinateTextTest, Forms)
{
    const Case cases[] = {
        { 52.5, 1, true, "52.5000000000°" },
        { 52.5, 2, true, "52° 30.0000000' N" },
        { -4.25, 2, false, "004° 15.0000000' W" },
        { 52.0856, 2, true, "52° 05.1360000' N" },
        { 52.5, 3, true, "52° 30' 00.000000\" N" },
        { -33.5, 3, true, "33° 30' 00.000000\" S" },
        { -4.5, 3, false, "004° 30' 00.000000\" W" },
        { 181.0, 2, false, "179° 00.0000000' W" },
        { 180.0, 3, false, "180° 00' 00.000000\" W" },
        { 95.0, 2, true, "90° 00.0000000' N" },
        { 0.0, 2, false, "000° 00.0000000' E" },
        { 52.5, 4, true, "52.5000" },
        { 52.5, 0, true, "" },
        { 52.5, 5, true, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(latLonText(c.value, c.type, c.latitude, QLatin1Char('.')),
            QString::fromUtf8(c.expected))
            << c.value << " type " << c.type;
}

// The printed part is rounded before it is written, so it never reads 60.
TEST(CoordinateTextTest, RoundedSixtyCarries)
{
    EXPECT_EQ(latLonText(52.999999999333, 2, true, QLatin1Char('.')),
        QString::fromUtf8("53° 00.0000000' N"));
    EXPECT_EQ(latLonText(59.99999999999, 2, true, QLatin1Char('.')),
        QString::fromUtf8("60° 00.0000000' N"));
    EXPECT_EQ(latLonText(10.9999999999, 3, false, QLatin1Char('.')),
        QString::fromUtf8("011° 00' 00.000000\" E"));
}

TEST(CoordinateTextTest, DecimalPointAndUnit)
{
    EXPECT_EQ(
        latLonText(52.0856, 2, true, QLatin1Char(',')), QString::fromUtf8("52° 05,1360000' N"));
    EXPECT_EQ(latLonText(1234.56789, 4, true, QLatin1Char('.'), QStringLiteral("m")),
        QStringLiteral("1234.5679 m"));
}
