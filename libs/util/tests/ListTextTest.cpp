#include "util/ListText.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;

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
        EXPECT_EQ(intSetToRangeText(c.values), QString::fromLatin1(c.text)) << c.text;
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
        { "2'4", { 2, 4 } },
        { "-5", {} },
        { "1-3,5 7-8", { 1, 2, 3, 5, 7, 8 } },
        { "3-1", {} },
        // Only blanks, commas and apostrophes separate.
        { "1\t2", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(rangeTextToIntSet(QString::fromLatin1(c.text)), c.values) << c.text;
}

TEST(ListTextTest, TextRoundTrip)
{
    const std::set<int32_t> values { 1, 2, 3, 10, 12, 13, 99 };
    EXPECT_EQ(rangeTextToIntSet(intSetToRangeText(values)), values);
}

TEST(ListTextTest, PlainSetsAreListedInOrder)
{
    EXPECT_EQ(textToIntSet("3,1,,x,2"), (std::set<int32_t> { 1, 2, 3 }));
    EXPECT_EQ(intSetToText({ 3, 1, 2 }), "1,2,3");
    EXPECT_EQ(intSetToText({}), "");
    EXPECT_EQ(textToIntSet(" -4 , 7"), (std::set<int32_t> { -4, 7 }));
    EXPECT_EQ(textToIntSet("1-3"), std::set<int32_t> {});
}

TEST(ListTextTest, DoubleLists)
{
    EXPECT_EQ(textToDoubleList("1.5, 2 ,abc"), (QVector<double> { 1.5, 2.0 }));
    EXPECT_EQ(textToDoubleList(""), QVector<double> {});
    EXPECT_EQ(doubleListToText({ 1.5, 2.0, -0.126 }, 2), "1.5,2,-0.13");
    EXPECT_EQ(doubleListToText({}, 2), "");
}
