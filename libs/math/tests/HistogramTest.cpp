#include "math/Histogram.h"

#include <gtest/gtest.h>

using namespace Tvl::Math;

TEST(HistogramTest, BinsByRoundedValue)
{
    Histogram histogram(0.1);
    for (double value : { 1.04, 0.96, 1.06 })
        histogram.addValue(value);
    EXPECT_EQ(2, histogram.bins().size());
    EXPECT_EQ(2, histogram.bins().value(1.0));
    EXPECT_EQ(1, histogram.bins().value(1.1));
    EXPECT_EQ(2, histogram.countBelow(1.05));
    EXPECT_EQ(0, histogram.countBelow(1.0));
    EXPECT_EQ(3, histogram.countBelow(2.0));
    EXPECT_EQ(0.96, histogram.minimum());
    EXPECT_EQ(1.06, histogram.maximum());
    EXPECT_EQ(3u, histogram.count());
}

TEST(HistogramTest, FreshHistogram)
{
    const Histogram histogram(0.1);
    EXPECT_EQ(0.0, histogram.mean());
    EXPECT_EQ(0.0, histogram.standardDeviation());
    EXPECT_EQ(0.0, histogram.minimum());
    EXPECT_EQ(0.0, histogram.maximum());
    EXPECT_EQ(0, histogram.countBelow(10.0));
}

TEST(HistogramTest, MeanAndPopulationDeviation)
{
    Histogram histogram(0.1);
    histogram.addValue(2.0);
    histogram.addValue(4.0);
    EXPECT_EQ(3.0, histogram.mean());
    EXPECT_EQ(1.0, histogram.standardDeviation());

    // The first value sets both extremes, even a negative one.
    Histogram negative(1.0);
    negative.addValue(-5.0);
    EXPECT_EQ(-5.0, negative.maximum());
    EXPECT_EQ(-5.0, negative.minimum());
}

TEST(HistogramTest, SignedZeroIsOneBin)
{
    Histogram histogram(0.1);
    histogram.addValue(-0.01);
    histogram.addValue(0.01);
    EXPECT_EQ(1, histogram.bins().size());
    EXPECT_EQ(2, histogram.bins().value(0.0));

    Histogram noWidth;
    noWidth.addValue(3.0);
    noWidth.addValue(-7.0);
    EXPECT_EQ(2, noWidth.bins().value(0.0));
}
