#include "util/KeySequenceTexts.h"

#include <gtest/gtest.h>

using Tvl::Util::keySequenceTexts;

TEST(KeySequenceTextsTest, FourModifiersTimesSeventyOneKeys)
{
    const QStringList texts = keySequenceTexts();
    ASSERT_EQ(texts.size(), 4 * 71);
    EXPECT_EQ(texts.first(), "Backtab");
    EXPECT_EQ(texts[16], "F2");
    EXPECT_EQ(texts[26], "F12");
    EXPECT_EQ(texts[27], "*");
    EXPECT_EQ(texts[33], "0");
    EXPECT_EQ(texts[43], ":");
    EXPECT_EQ(texts[45], "A");
    EXPECT_EQ(texts[71], "Ctrl+Backtab");
    EXPECT_EQ(texts[71 + 16], "Ctrl+F2");
    EXPECT_EQ(texts[142 + 45], "Shift+A");
    EXPECT_EQ(texts.last(), "Alt+Z");
    QStringList unique = texts;
    EXPECT_EQ(unique.removeDuplicates(), 0);
}
