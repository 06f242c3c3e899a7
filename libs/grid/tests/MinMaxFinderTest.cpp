/*
 * Fills small grids with a few soundings and checks the lowest and highest value the finders
 * report for a layer, an area or the difference between two layers. Each test sets the cell size
 * before it adds values, then runs a finder with no progress object. The extremes are read after
 * execute has run, and its result tells whether any cell had a value to offer.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolMinMaxFinder.h"

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;
using Tvl::Math::Rect2D;

namespace {

void oneMetreCells(Grid &grid)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
}

} // namespace

TEST(MinMaxFinderTest, RangeOfAnAttributeOverTheLayerOrAnArea)
{
    Grid grid;
    oneMetreCells(grid);
    // With no data the result is false and both extremes read 0.0, so 0.0 alone does not prove
    // that a value was found.
    ToolMinMaxFinder empty(grid, 0, AttributeMean);
    EXPECT_FALSE(empty.execute(nullptr));
    EXPECT_EQ(empty.minimum(), 0.0);
    EXPECT_EQ(empty.maximum(), 0.0);

    grid.layer(0)->addValue(sounding(10.5, 10.5, -3.0));
    grid.layer(0)->addValue(sounding(20.5, 10.5, -5.0));
    grid.layer(0)->addValue(sounding(300.5, 10.5, -1.0)); // another partition
    ToolMinMaxFinder all(grid, 0, AttributeMean);
    ASSERT_TRUE(all.execute(nullptr));
    EXPECT_DOUBLE_EQ(all.minimum(), -5.0);
    EXPECT_DOUBLE_EQ(all.maximum(), -1.0);

    ToolMinMaxFinder part(grid, 0, AttributeMean);
    // The rectangle is given as left, top, right, bottom. Its x range 0 to 15 takes in the cell at
    // 10.5 but not the one at 20.5, so both ends become -3.
    part.area = Rect2D(0.0, 20.0, 15.0, 0.0);
    ASSERT_TRUE(part.execute(nullptr));
    EXPECT_DOUBLE_EQ(part.minimum(), -3.0);
    EXPECT_DOUBLE_EQ(part.maximum(), -3.0);

    // Empty cells only, and no partition at all.
    ToolMinMaxFinder hollow(grid, 0, AttributeMean);
    hollow.area = Rect2D(11.0, 20.0, 19.0, 0.0);
    EXPECT_FALSE(hollow.execute(nullptr));
    ToolMinMaxFinder away(grid, 0, AttributeMean);
    away.area = Rect2D(-900.0, -800.0, -850.0, -900.0);
    EXPECT_FALSE(away.execute(nullptr));
    // The layer holds data, but accuracy has to be calculated and no calculator was given, so
    // there is no value to range over.
    EXPECT_FALSE(ToolMinMaxFinder(grid, 0, AttributeSurveyAccuracy).execute(nullptr));
}

TEST(MinMaxFinderTest, RejectCountCountsCellsWithRejectsOnly)
{
    Grid grid;
    oneMetreCells(grid);
    grid.layer(0)->addValue(sounding(10.5, 10.5, -3.0, true));
    // Falls in the same one-metre cell as the point before, so that cell has two rejects and no
    // accepted value for a mean.
    grid.layer(0)->addValue(sounding(10.6, 10.4, -3.1, true));
    EXPECT_FALSE(ToolMinMaxFinder(grid, 0, AttributeMean).execute(nullptr));
    ToolMinMaxFinder rejects(grid, 0, AttributeRejectCount);
    ASSERT_TRUE(rejects.execute(nullptr));
    EXPECT_DOUBLE_EQ(rejects.minimum(), 2.0);
    EXPECT_DOUBLE_EQ(rejects.maximum(), 2.0);
}

TEST(MinMaxFinderTest, Rounding)
{
    Grid grid;
    oneMetreCells(grid);
    grid.layer(0)->addValue(sounding(10.5, 10.5, -3.141));
    grid.layer(0)->addValue(sounding(11.5, 10.5, 3.141));
    ToolMinMaxFinder finder(grid, 0, AttributeMean);
    ASSERT_TRUE(finder.execute(nullptr));
    // Rounding goes outwards so that the rounded range still encloses the data: -3.141 drops to
    // -3.15 and 3.141 rises to 3.15, where nearest rounding would give 3.14.
    EXPECT_DOUBLE_EQ(finder.minimumRounded(2), -3.15);
    EXPECT_DOUBLE_EQ(finder.maximumRounded(2), 3.15);
}

TEST(MinMaxFinderTest, DifferencesAgainstTheReferenceLayer)
{
    Grid grid;
    oneMetreCells(grid);
    ASSERT_GE(grid.layerCount(), 2);
    EXPECT_FALSE(ToolDifferenceFinder(grid, 0, 3, 5, 3).execute(nullptr));
    grid.layer(0)->addValue(sounding(10.5, 10.5, -3.0));
    grid.layer(0)->addValue(sounding(11.5, 10.5, -4.0));
    grid.layer(0)->addValue(sounding(12.5, 10.5, -9.0)); // no reference cell here
    grid.layer(1)->addValue(sounding(10.5, 10.5, -3.5));
    grid.layer(1)->addValue(sounding(11.5, 10.5, -3.5));
    ToolDifferenceFinder finder(grid, 0, 3, 1, 3);
    ASSERT_TRUE(finder.execute(nullptr));
    // The difference is layer minus reference: -4.0 - -3.5 = -0.5 and -3.0 - -3.5 = 0.5. The -9.0
    // cell has no partner and is skipped.
    EXPECT_DOUBLE_EQ(finder.minimum(), -0.5);
    EXPECT_DOUBLE_EQ(finder.maximum(), 0.5);
}
