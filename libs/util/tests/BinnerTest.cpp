#include "util/Binner.h"

#include <gtest/gtest.h>

using Tvl::Util::Binner;

TEST(Binner, FirstValueAnchorsTheOrigin)
{
    Binner binner(1.0);
    binner.add(100.7, 200.2, 5.0);
    EXPECT_DOUBLE_EQ(binner.originX(), 99.5);
    EXPECT_DOUBLE_EQ(binner.originY(), 199.5);
    ASSERT_EQ(binner.bins().size(), 1u);
    const Binner::Bin &bin = binner.bins().begin()->second;
    EXPECT_EQ(bin.column, 1);
    EXPECT_EQ(bin.row, 0);
    EXPECT_DOUBLE_EQ(bin.centreX, 101.0);
    EXPECT_DOUBLE_EQ(bin.centreY, 200.0);
    EXPECT_EQ(binner.bins().begin()->first, (uint64_t(1) << 32) | 0u);
}

TEST(Binner, ColumnRule)
{
    const struct
    {
        double offset;
        int32_t column;
    } cases[] = { { 0.0, 0 }, { 0.999, 0 }, { 1.0, 1 }, { -0.2, -1 }, { -0.999, -1 }, { -1.0, -2 },
        { -1.5, -2 }, { 2.5, 2 } };
    for (const auto &c : cases)
        EXPECT_EQ(Binner::cellIndex(c.offset, 1.0), c.column) << c.offset;
}

TEST(Binner, TwoValuesInOneBinAndTheLookUp)
{
    Binner binner(2.0);
    binner.add(10.0, 10.0, 3.0); // origin 9, 9
    binner.add(10.9, 9.5, -1.0);
    binner.add(7.0, 10.0, 7.0); // offset exactly -binSize: column -2
    EXPECT_EQ(binner.valueCount(), 3);
    const Binner::Bin *bin = binner.binAt(9.0, 9.0);
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->count, 2);
    EXPECT_DOUBLE_EQ(bin->sum, 2.0);
    EXPECT_DOUBLE_EQ(bin->min, -1.0);
    EXPECT_DOUBLE_EQ(bin->max, 3.0);
    EXPECT_DOUBLE_EQ(binner.meanAt(10.5, 10.5), 1.0);
    const Binner::Bin *left = binner.binAt(7.0, 10.0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->column, -2);
    EXPECT_DOUBLE_EQ(binner.meanAt(50.0, 50.0), 0.0);
    EXPECT_EQ(Binner(1.0).binAt(0.0, 0.0), nullptr);
}
