/*
 * Merges one grid into another with GridMerger and looks the resulting cells up by position with
 * ToolCellFinder. Merging works where cell sizes agree and the two origins lie whole partitions
 * apart; other geometries and empty sources are refused and leave the target as it was. The anchor
 * helper places the partitions' origin, so each test can choose how the two grids line up.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridMerger.h"

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

// The centre lies 64 cells from the partitions' origin, so this puts the origin at (shift, 0).
// Cell size 2 and shift 256 give the centre (384, 128) and the origin (256, 0).
void anchor(Grid &grid, double cellSize, double shift = 0.0)
{
    grid.setOrigin(64.0 * cellSize + shift, 64.0 * cellSize, cellSize, false);
}

} // namespace

TEST(GridMergerTest, AddsCountsAndMeansCellByCell)
{
    Grid project;
    anchor(project, 1.0);
    project.layer(0)->addValue(sounding(3.5, 3.5, -2.0));
    Grid file;
    // Gives both grids the same origin and cell size, so equal positions mean equal cells.
    project.copyGeometryTo(file);
    file.layer(0)->addValue(sounding(3.2, 3.7, -4.0));
    file.layer(0)->addValue(sounding(300.5, 3.5, -7.0, true)); // another partition, rejected
    ASSERT_TRUE(GridMerger(project).merge(file));
    auto cell = ToolCellFinder(project, 0).valueAt(3.5, 3.5);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 2u);
    // The mean of -2 and -4, weighted by one hit each.
    EXPECT_DOUBLE_EQ(cell->mean(), -3.0);
    auto far = ToolCellFinder(project, 0).valueAt(300.5, 3.5);
    ASSERT_TRUE(far);
    // A rejected sounding alone must still carry its partition over.
    EXPECT_EQ(far->count() + far->rejectedCount(), 1u);
}

// A target without an origin has no geometry to compare, so it takes over the source's. The
// sounding at 11 lies west of that origin at 256, in partition -1, which the lookup must find too.
TEST(GridMergerTest, TargetWithoutOriginTakesTheSources)
{
    Grid project(2.0);
    Grid file;
    anchor(file, 2.0, 256.0);
    file.layer(0)->addValue(sounding(11.0, 11.0, -5.0));
    ASSERT_TRUE(GridMerger(project).merge(file));
    ASSERT_TRUE(project.hasOrigin());
    auto cell = ToolCellFinder(project, 0).valueAt(11.0, 11.0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 1u);
}

TEST(GridMergerTest, PartitionsWholePartitionsApartLineUp)
{
    Grid project;
    anchor(project, 1.0);
    project.layer(0)->addValue(sounding(300.5, 10.5, -2.0));
    Grid file;
    anchor(file, 1.0, 256.0); // two partitions of 128 m east
    // The file's partition 0 is the project's partition 2. The sounding at 5.5 lies in the file's
    // partition -2, which becomes partition 0 and is new to the project.
    file.layer(0)->addValue(sounding(300.2, 10.7, -4.0));
    file.layer(0)->addValue(sounding(5.5, 10.5, -1.0));
    ASSERT_TRUE(GridMerger(project).merge(file));
    auto cell = ToolCellFinder(project, 0).valueAt(300.5, 10.5);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 2u);
    EXPECT_DOUBLE_EQ(cell->mean(), -3.0);
    auto west = ToolCellFinder(project, 0).valueAt(5.5, 10.5);
    ASSERT_TRUE(west);
    EXPECT_EQ(west->count(), 1u);
    EXPECT_DOUBLE_EQ(west->mean(), -1.0);
}

TEST(GridMergerTest, RefusesAnotherGeometry)
{
    Grid project;
    anchor(project, 1.0);
    Grid file;
    anchor(file, 1.0, 0.5); // half a cell off
    file.layer(0)->addValue(sounding(3.5, 3.5, -2.0));
    EXPECT_FALSE(GridMerger(project).merge(file));
    EXPECT_TRUE(project.isEmpty());
    Grid coarser;
    anchor(coarser, 2.0);
    coarser.layer(0)->addValue(sounding(3.5, 3.5, -2.0));
    // Cells of 2 m don't fit a project of 1 m cells, even with the same partition origin.
    EXPECT_FALSE(GridMerger(project).merge(coarser));
}

TEST(GridMergerTest, OffsetsAreRoundedToEightDecimals)
{
    struct Case {
        double partitions;
        bool merged;
    };
    // Half a partition is 64 whole cells, yet 2.5 is refused: partitions must coincide, not just
    // cells. At eight decimals 3.000000001 rounds to 3 and counts as whole.
    for (const Case c : {Case{2.5, false}, Case{3.000000001, true}, Case{3.0, true}}) {
        Grid project;
        anchor(project, 1.0);
        project.layer(0)->addValue(sounding(3.5, 3.5, -2.0));
        Grid file;
        anchor(file, 1.0, 128.0 * c.partitions);
        file.layer(0)->addValue(sounding(400.5, 3.5, -4.0));
        EXPECT_EQ(GridMerger(project).merge(file), c.merged) << c.partitions;
        // After a merge the sounding at 400.5 fills the project's partition 3 beside partition 0.
        EXPECT_EQ(project.layer(0)->partitionCount(), c.merged ? 2 : 1) << c.partitions;
    }
}

TEST(GridMergerTest, EmptySourceIsRefusedAndOnlyHeightsAndIntensitiesMerge)
{
    Grid project;
    anchor(project, 1.0);
    Grid empty;
    anchor(empty, 1.0);
    // An anchored grid without soundings is refused just like one that has no origin at all.
    EXPECT_FALSE(GridMerger(project).merge(empty));
    EXPECT_FALSE(GridMerger(project).merge(Grid()));

    Grid file;
    anchor(file, 1.0);
    file.layer(0)->addValue(sounding(3.5, 3.5, -4.0));
    file.layer(1)->addValue(sounding(3.5, 3.5, -9.0));
    file.layer(3)->addValue(sounding(3.5, 3.5, 40.0));
    ASSERT_TRUE(GridMerger(project).merge(file));
    // Layer 1 of the file had a sounding, but its partition isn't brought over.
    EXPECT_EQ(project.layerPartitionCount(1), 0);
    auto intensity = ToolCellFinder(project, 3).valueAt(3.5, 3.5);
    ASSERT_TRUE(intensity);
    EXPECT_DOUBLE_EQ(intensity->mean(), 40.0);
}
