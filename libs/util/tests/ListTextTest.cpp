#include "util/ListText.h"

#include <gtest/gtest.h>

using Tvl::Util::intListToText;
using Tvl::Util::textToIntList;

TEST(ListTextTest, RunsCollapseToFirstAndLast)
{
    const struct
    {
        std::set<int32_t> values;
        const char *text;
    } cases[] = {
        { {}, "" },
        { { 4 }, "4" },
        { { 4, 5 }, "4-5" },
        { { 1, 3, 4, 5, 7 }, "1,3-5,7" },
        { { 2000, 2001, 2005, 2006, 2007 }, "2000-2001,2005-2007" },
        { { 1, 3 }, "1,3" },
        { { -2, -1, 0 }, "-2-0" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(intListToText(c.values), QString::fromLatin1(c.text)) << c.text;
}

TEST(ListTextTest, ParsesItemsAndRanges)
{
    const struct
    {
        const char *text;
        std::set<int32_t> values;
    } cases[] = {
        { "", {} },
        { "1,3-5,7", { 1, 3, 4, 5, 7 } },
        { "0,3,4", { 0, 3, 4 } },
        { " 2  8,,9 ", { 2, 8, 9 } },
        { "1'2", { 1, 2 } },
        { "5-3", {} },
        { "a,4,1-b,2-3-4", { 4 } },
        { "4-5", { 4, 5 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(textToIntList(QString::fromLatin1(c.text)), c.values) << c.text;
}

TEST(ListTextTest, TextRoundTrip)
{
    const std::set<int32_t> values { 1, 2, 3, 10, 12, 13, 99 };
    EXPECT_EQ(textToIntList(intListToText(values)), values);
}
