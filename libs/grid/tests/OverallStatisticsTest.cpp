/*
 * Checks the totals that the statistics tool gathers from cells holding a known set of values. The
 * tests share one fill of seven values in two cells, so expected results can be worked out by
 * hand. The tool is run over the whole layer, again after a value is added, within an area, and
 * with a progress object that cancels.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/tools/ToolOverallStatistics.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

// Lets the first progress report pass and asks for a stop from the second on, through both the
// return value and isCancelled. It keeps the last percentage, so a test can see how far the run
// got.
class CancelAtOnce : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        last = percent;
        return ++calls > 1;
    }
    bool isCancelled() override { return calls > 1; }
    int calls = 0;
    int last = -1;
};

// 2 m cells from (0, 0): 1, 2, 3, 4 in one cell, 10, 12, 14 in a cell of another partition.
void fill(Grid &grid)
{
    grid.setOrigin(64.0, 64.0, 2.0, false);
    for (double z : { 1.0, 2.0, 3.0, 4.0 })
        grid.layer(0)->addValue(sounding(3.0, 5.0, z));
    for (double z : { 10.0, 12.0, 14.0 })
        grid.layer(0)->addValue(sounding(301.0, 5.0, z));
}

TEST(OverallStatisticsTest, EmptyLayer)
{
    Grid grid;
    grid.setOrigin(64.0, 64.0, 2.0, false);
    ToolOverallStatistics tool(grid, 0);
    EXPECT_FALSE(tool.execute(nullptr));
    EXPECT_EQ(tool.meanOfCellMeans(), 0.0);
    EXPECT_EQ(tool.meanStdDev(), 0.0);
    EXPECT_EQ(tool.meanValuesPerCell(), 0);
    EXPECT_EQ(tool.cellsWithData(), 0);
    // An empty run leaves the extremes inverted, the minimum above the maximum, while the means
    // read zero. Callers must look at the result of execute before using them.
    EXPECT_EQ(tool.minimum(), std::numeric_limits<double>::max());
    EXPECT_EQ(tool.maximum(), -std::numeric_limits<double>::max());
}

TEST(OverallStatisticsTest, SevenValuesInTwoCells)
{
    Grid grid;
    fill(grid);
    ToolOverallStatistics tool(grid, 0);
    ASSERT_TRUE(tool.execute(nullptr));
    EXPECT_EQ(tool.cellsWithData(), 2);
    EXPECT_EQ(tool.valueCount(), 7);
    // 7 values in 2 cells give 3.5, which is cut to 3. Below, 8 values in 3 cells give 2.67 and
    // read 2, so the fraction is dropped, not rounded.
    EXPECT_EQ(tool.meanValuesPerCell(), 3);
    // Each cell weighs the same however many values it has: this is 7.25, while the mean of all
    // seven values would be 46 / 7, about 6.57.
    EXPECT_DOUBLE_EQ(tool.meanOfCellMeans(), (2.5 + 12.0) / 2.0);
    // Population deviations: sqrt(5/4) and sqrt(8/3).
    EXPECT_NEAR(tool.meanStdDev(), (std::sqrt(1.25) + std::sqrt(8.0 / 3.0)) / 2.0, 1e-6);
    EXPECT_EQ(tool.minimum(), 1.0);
    EXPECT_EQ(tool.maximum(), 14.0);

    // A cell of one value counts toward the mean of the means only.
    grid.layer(0)->addValue(sounding(7.0, 5.0, 30.0));
    // The same tool runs a second time, so execute must start its totals afresh; carried over, the
    // cell count would be 5 instead of 3.
    ASSERT_TRUE(tool.execute(nullptr));
    EXPECT_EQ(tool.cellsWithData(), 3);
    EXPECT_DOUBLE_EQ(tool.meanOfCellMeans(), (2.5 + 12.0 + 30.0) / 3.0);
    EXPECT_NEAR(tool.meanStdDev(), (std::sqrt(1.25) + std::sqrt(8.0 / 3.0)) / 2.0, 1e-6);
    EXPECT_EQ(tool.meanValuesPerCell(), 2);
    EXPECT_EQ(tool.maximum(), 30.0);
}

TEST(OverallStatisticsTest, AnAreaKeepsToItsCells)
{
    Grid grid;
    fill(grid);
    ToolOverallStatistics tool(grid, 0);
    tool.setArea(Tvl::Math::Rect2D(2.5, 5.5, 3.5, 4.5));
    ASSERT_TRUE(tool.execute(nullptr));
    EXPECT_EQ(tool.cellsWithData(), 1);
    EXPECT_EQ(tool.valueCount(), 4);
    EXPECT_DOUBLE_EQ(tool.meanOfCellMeans(), 2.5);
    EXPECT_EQ(tool.maximum(), 4.0);

    // This area lies in the same partition as the first cell but over cells without values, so the
    // result is false.
    tool.setArea(Tvl::Math::Rect2D(100.5, 5.5, 101.5, 4.5));
    EXPECT_FALSE(tool.execute(nullptr));
}

TEST(OverallStatisticsTest, ProgressStartsAtZeroAndACancelStops)
{
    Grid grid;
    fill(grid);
    ToolOverallStatistics tool(grid, 0);
    CancelAtOnce progress;
    tool.execute(&progress);
    EXPECT_EQ(progress.calls, 2);
    // The second report still says 0 percent, so the cancel takes effect before all seven values
    // are counted.
    EXPECT_EQ(progress.last, 0);
    EXPECT_LT(tool.valueCount(), 7);
}

} // namespace
