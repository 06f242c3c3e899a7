#include "util/NumberScan.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>

using Tvl::Util::scanDouble;

namespace {

bool scan(const char *text, double &value)
{
    return scanDouble(text, text + std::strlen(text), value);
}

} // namespace

// Qt's own reading is the reference: every text reads as QString::toDouble reads it, bit for bit.
TEST(NumberScanTest, ReadsEveryTextAsQtDoes)
{
    const char *texts[] = { "0", "-0", "1", "+1", "-1", "1.", ".5", "-.5", "+.5", "007.25",
        "123456.789", "6543210.123456789", "1e5", "1E-5", "1.5e+3", "-2.5E+308", "1e309",
        "-1e400", "1e-320", "1e-400", "4.9406564584124654e-324", "0.1", "0.30000000000000004",
        "9007199254740993", "  12.5\t", "\r\n-3\n", "", " ", "+", "-", ".", "e5", "1e", "1e+",
        "1.5.5", "1-2", "+-1", "-+1", "++1", "--1", "1,5", "1 5", "0x10", "inf", "-inf", "+inf",
        "nan", "INF", "NaN", "infinity", "1d", "12abc", "1_000" };
    for (const char *text : texts) {
        bool qtOk = false;
        const double qt = QString::fromLatin1(text).toDouble(&qtOk);
        double value = -77.0;
        const bool ok = scan(text, value);
        EXPECT_EQ(qtOk, ok) << '"' << text << '"';
        if (qtOk && ok) {
            if (qt != qt)
                EXPECT_NE(value, value) << text;
            else
                EXPECT_EQ(0, std::memcmp(&qt, &value, sizeof qt)) << text << ": " << qt << " vs " << value;
        } else if (!ok) {
            EXPECT_EQ(-77.0, value) << text;
        }
    }
}

TEST(NumberScanTest, ReadsOnlyTheRangeGiven)
{
    const char text[] = "12.5,7";
    double value = 0.0;
    ASSERT_TRUE(scanDouble(text, text + 4, value));
    EXPECT_EQ(12.5, value);
    ASSERT_TRUE(scanDouble(text + 5, text + 6, value));
    EXPECT_EQ(7.0, value);
    EXPECT_FALSE(scanDouble(text, text, value));
}
