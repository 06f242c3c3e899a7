#include "util/CNumber.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

using namespace Tvl::Util;

namespace {

struct Case
{
    const char *text;
    std::optional<double> number; // none: no number
};

// A full stop is the decimal point; a comma is never a decimal point nor a thousands separator.
const Case doubleCases[] = {
    { "1.500", 1.5 },
    { "0.050", 0.05 },
    { "1,500", std::nullopt },
    { "0,050", std::nullopt },
    { "0,05", std::nullopt },
    { "1,500.5", std::nullopt },
    { "12,345,678", std::nullopt },
    { "1 500", std::nullopt },
    { "  -2.25\t", -2.25 },
    { "+3", 3.0 },
    { "1e3", 1000.0 },
    { "-1.5E-2", -0.015 },
    { ".5", 0.5 },
    { "", std::nullopt },
    { "   ", std::nullopt },
    { "abc", std::nullopt },
    { "12m", std::nullopt },
    { "0x10", std::nullopt },
};

const Case intCases[] = {
    { "1500", 1500.0 },
    { " -7 ", -7.0 },
    { "+12", 12.0 },
    { "1,500", std::nullopt },
    { "0,050", std::nullopt },
    { "1.500", std::nullopt },
    { "1 500", std::nullopt },
    { "2147483648", std::nullopt },
    { "", std::nullopt },
};

} // namespace

TEST(CNumberTest, DoublesRefuseTheCommaWhateverFollows)
{
    for (const Case &c : doubleCases) {
        double value = -77.0;
        const bool ok = readCDouble(QString::fromLatin1(c.text), value);
        EXPECT_EQ(ok, c.number.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(value, c.number.value_or(-77.0)) << '"' << c.text << '"';
        EXPECT_EQ(cDouble(QString::fromLatin1(c.text), -1.0), c.number.value_or(-1.0)) << c.text;
    }
}

TEST(CNumberTest, IntegersRefuseTheCommaWhateverFollows)
{
    for (const Case &c : intCases) {
        qint32 value = -77;
        const bool ok = readCInt(QString::fromLatin1(c.text), value);
        EXPECT_EQ(ok, c.number.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(value, qint32(c.number.value_or(-77.0))) << '"' << c.text << '"';
        EXPECT_EQ(cInt(QString::fromLatin1(c.text), -1), qint32(c.number.value_or(-1.0))) << c.text;
    }
    quint32 unsignedValue = 5U;
    EXPECT_FALSE(readCUInt(QStringLiteral("-1"), unsignedValue));
    EXPECT_FALSE(readCUInt(QStringLiteral("4,000"), unsignedValue));
    EXPECT_EQ(unsignedValue, 5U);
    EXPECT_EQ(cUInt(QStringLiteral(" 4000 ")), 4000U);
}

// The user's locale plays no part: a German default does not make the comma a decimal point.
TEST(CNumberTest, TheDefaultLocaleDoesNotCount)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    double value = 0.0;
    const bool comma = readCDouble(QStringLiteral("0,5"), value);
    const bool point = readCDouble(QStringLiteral("1.500"), value);
    QLocale::setDefault(before);
    EXPECT_FALSE(comma);
    EXPECT_TRUE(point);
    EXPECT_EQ(value, 1.5);
}
