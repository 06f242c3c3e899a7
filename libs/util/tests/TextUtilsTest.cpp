#include "util/TextUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Tvl::Util;

TEST(TextUtilsTest, TrailingDigits)
{
    const struct
    {
        const char *text;
        const char *digits;
        const char *left;
    } cases[] = {
        { "Line12", "12", "Line" },
        { "12", "12", "" },
        { "A1B", "", "A1B" },
        { "", "", "" },
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(trailingDigits(text), QString::fromLatin1(c.digits)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.left)) << c.text;
    }
    // Numeric characters of any script count.
    QString arabic = QString("L") + QChar(0x0661) + QChar(0x0662);
    EXPECT_EQ(trailingDigits(arabic).size(), 2);
    EXPECT_EQ(countDigits(QString("a1b2") + QChar(0x0663)), 3);
}

TEST(TextUtilsTest, KeepingAndRemovingDigits)
{
    QString text = QString::fromUtf8("N 52.08°");
    keepDigitsAndPoints(text);
    EXPECT_EQ(text, "52.08");
    text = "AB12C";
    removeDigits(text);
    EXPECT_EQ(text, "ABC");
    text = "a1.2b3";
    keepDigits(text);
    EXPECT_EQ(text, "123");
    EXPECT_EQ(reversed("abc"), "cba");
    EXPECT_TRUE(isNumberText("1.5e3"));
    EXPECT_FALSE(isNumberText("1.5x"));
    EXPECT_FALSE(isNumberText(""));
}

TEST(TextUtilsTest, IndexOfNth)
{
    EXPECT_EQ(indexOfNth("a,b,c", ',', 2), 3);
    EXPECT_EQ(indexOfNth("a,b,c", ',', 1), 1);
    EXPECT_EQ(indexOfNth("a,b,c", ',', 3), -1);
    EXPECT_EQ(indexOfNth("a,b,c", ',', 0), 0);
    EXPECT_EQ(indexOfNth("a,b,c", ',', -2), 0);
}

TEST(TextUtilsTest, Comparison)
{
    const QString lcs = longestCommonSubsequence("ABCBDAB", "BDCABA");
    EXPECT_EQ(lcs.size(), 4);
    // Ties step along the second text, which gives this one of the three answers.
    EXPECT_EQ(lcs, "BDAB");
    EXPECT_EQ(longestCommonSubsequence("", "abc"), "");
    EXPECT_EQ(editDistance("kitten", "sitting"), 3);
    EXPECT_EQ(editDistance("sitting", "kitten"), 3);
    EXPECT_EQ(similarityPercent("kitten", "sitting"), 57);
    EXPECT_EQ(editDistance("", "abc"), 3);
    EXPECT_EQ(editDistance("abc", ""), 3);
    EXPECT_EQ(editDistance("flaw", "lawn"), 2);
    EXPECT_EQ(similarityPercent("abc", "abc"), 100);
    EXPECT_EQ(similarityPercent("abc", "xyz"), 0);
    // 100 - 1 * 100 / 8 = 87.5 rounds up.
    EXPECT_EQ(similarityPercent("abcdefgh", "abcdefgx"), 88);
}

// One-at-a-time hashes worked by hand from the published algorithm.
TEST(TextUtilsTest, Hashes)
{
    EXPECT_EQ(bytesHash("a", 1), 0xCA2E9442u);
    EXPECT_EQ(textHash("a"), 0xCA2E9442u);
    EXPECT_EQ(textHash(""), 0u);
    EXPECT_EQ(bytesHash("", 0), 0u);
    const char high[] = { char(0xE9) };
    EXPECT_EQ(textHash(QString(QChar(0xE9))), bytesHash(high, 1));
}

TEST(TextUtilsTest, Utf8)
{
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::wstring wide = { L'a', wchar_t(0xE9), wchar_t(0x20AC), wchar_t(0x1F600) };
    EXPECT_EQ(utf8ToWide(utf8), wide);
    EXPECT_EQ(wideToUtf8(wide), utf8);
    EXPECT_EQ(utf8ToWide(""), std::wstring());
    for (const char *bad :
        { "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\x80" })
        EXPECT_THROW(utf8ToWide(bad), std::range_error) << bad;
    EXPECT_THROW(wideToUtf8(std::wstring(1, wchar_t(0x110000))), std::range_error);
    try {
        utf8ToWide("\xC3");
    } catch (const std::range_error &error) {
        EXPECT_STREQ(error.what(), "bad conversion");
    }
}
