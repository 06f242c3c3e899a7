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

TEST(CoordinateTextTest, FormatNumbers)
{
    EXPECT_EQ(Tvl::Util::DecimalDegrees, 1);
    EXPECT_EQ(Tvl::Util::DegreesDecimalMinutes, 2);
    EXPECT_EQ(Tvl::Util::DegreesMinutesSeconds, 3);
    EXPECT_EQ(Tvl::Util::PlainDecimal, 4);
}

// Expected values of the sexagesimal forms from GeoConvert -p 9 (geographiclib-tools):
// 52d05.136'S gives -52.0856, 4d30'7.5"W gives -4.50208333333333.
TEST(CoordinateTextTest, ParsesEachForm)
{
    using Tvl::Util::parseNumber;
    const QChar point('.');
    const struct
    {
        const char *text; // UTF-8
        int type;
        double value;
    } cases[] = {
        { "52 05.136 S", 2, -52.0856 },
        { "52° 05.1360000' N", 2, 52.0856 },
        { "-52 05.136", 2, 52.0856 },
        { "52.5", 2, 0.0 },
        { "52", 2, 52.0 },
        { "", 2, 0.0 },
        { "4 30 7.5 W", 3, -4.50208333333333 },
        { "004° 30' 07.500000\" w", 3, -4.50208333333333 },
        { "52.5S", 1, 52.5 },
        { "-12.5 m", 4, -12.5 },
        { "52.5000000000°", 1, 52.5 },
        { "abc", 1, 0.0 },
        { "52.5", 0, 0.0 },
        { "52.5", 5, 0.0 },
    };
    for (const auto &c : cases)
        EXPECT_NEAR(parseNumber(QString::fromUtf8(c.text), c.type, point), c.value, 1e-12)
            << c.text << " type " << c.type;
}

TEST(CoordinateTextTest, ParsesWithTheGivenDecimalPoint)
{
    using Tvl::Util::parseNumber;
    EXPECT_NEAR(parseNumber("52 05,136 N", 2, QLatin1Char(',')), 52.0856, 1e-12);
    EXPECT_NEAR(parseNumber("-12,5", 4, QLatin1Char(',')), -12.5, 1e-12);
}

TEST(CoordinateTextTest, WrittenTextsReadBack)
{
    using Tvl::Util::latLonText;
    using Tvl::Util::parseNumber;
    for (const double value : { 52.0856, -33.123456, 0.5 }) {
        for (const int type : { 1, 2, 3, 4 }) {
            const QString text = latLonText(value, type, true, QLatin1Char(','), "m");
            // The plain form keeps four decimals, the others at least 1e-7 degrees.
            const double tolerance = type == 4 ? 5e-5 : 1e-7;
            EXPECT_NEAR(parseNumber(text, type, QLatin1Char(',')), value, tolerance)
                << text.toStdString();
        }
    }
}
