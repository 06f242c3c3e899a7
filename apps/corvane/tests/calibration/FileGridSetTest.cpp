/*
 * Checks how FileGridSet compares the coverage of two files of one head, either as surfaces or as
 * three-dimensional point cells. The set is built first for a number of files and heads, then
 * filled file by file, and only then queried. The static comparisons and PointCellGrid are also
 * tested directly.
 */
#include "ProjectFixture.h"

#include "project/FileGridSet.h"
#include "project/PointCellGrid.h"

#include "grid/Grid.h"

#include <gtest/gtest.h>

namespace {

// A flat 10 by 10 patch at height z with one footprint in the middle of each 1 m cell, so it fills
// exactly 100 cells.
std::vector<Tvl::MbeCalc::PingRecord> surface(double x0, double z, int head = 7)
{
    std::vector<Tvl::MbeCalc::PingRecord> pings;
    for (int y = 0; y < 10; ++y) {
        std::vector<Tvl::Math::Point3D> beams;
        for (int x = 0; x < 10; ++x)
            beams.push_back({ x0 + x + 0.5, y + 0.5, z });
        pings.push_back(CorvaneTest::ping(head, beams));
    }
    return pings;
}

TEST(FileGridSetTest, SurfacesCommonCellsAndMeanDifference)
{
    FileGridSet grids;
    // The third argument selects the kind of grid: 0 compares surfaces, 1 in a later test compares
    // point cells.
    grids.build(2, { 7 }, 0, { 0, 0, 0 }, 1.0);
    grids.addFilePings(0, surface(0.0, -20.0));
    grids.addFilePings(1, surface(5.0, -20.5));
    const OverlapResult r = grids.query(7, 0, 1);
    EXPECT_EQ(r.cellsOfFirst, 100);
    EXPECT_EQ(r.cellsOfSecond, 100);
    EXPECT_EQ(r.common, 50);
    EXPECT_DOUBLE_EQ(r.overlapSize, 50.0);
    // First minus second: -20 - (-20.5) = 0.5.
    EXPECT_NEAR(r.meanDifference, 0.5, 1e-6);
    // Head 8 was not in the list given to build, so nothing is in common.
    EXPECT_EQ(grids.query(8, 0, 1).common, 0);

    // A refill of one file starts it empty; the other keeps its cells.
    grids.addFilePings(1, surface(20.0, -20.0));
    EXPECT_EQ(grids.query(7, 0, 1).common, 0);
    EXPECT_EQ(grids.query(7, 0, 1).cellsOfFirst, 100);
}

TEST(FileGridSetTest, DifferentCellSizesOrOriginsGiveZeros)
{
    PointCellGrid one({ 0, 0, 0 }, 1.0, 1.0, 1.0);
    PointCellGrid shifted({ 0.5, 0, 0 }, 1.0, 1.0, 1.0);
    PointCellGrid coarse({ 0, 0, 0 }, 2.0, 2.0, 2.0);
    for (PointCellGrid *g : { &one, &shifted, &coarse }) {
        for (int i = 0; i < 10; ++i)
            g->addPoint({ 0.7, 0.5, 0.5 });
    }
    // Compared with itself the grid has one common cell, so ten points are enough and the zeros
    // below come from the mismatch alone.
    EXPECT_EQ(FileGridSet::comparePointCells(one, one).common, 1);
    for (const PointCellGrid *g : { &shifted, &coarse }) {
        const OverlapResult r = FileGridSet::comparePointCells(one, *g);
        EXPECT_EQ(r.common, 0);
        EXPECT_EQ(r.cellsOfFirst, 0);
        EXPECT_EQ(r.overlapSize, 0.0);
    }
    Tvl::Grid::Grid fine(0.0, 0.0, 1.0, false);
    Tvl::Grid::Grid moved(0.5, 0.0, 1.0, false);
    Tvl::Grid::Grid wide(0.0, 0.0, 2.0, false);
    EXPECT_EQ(FileGridSet::compareSurfaces(fine, moved).cellsOfFirst, 0);
    EXPECT_EQ(FileGridSet::compareSurfaces(fine, wide).cellsOfFirst, 0);
}

TEST(FileGridSetTest, PointOnABoundaryGoesToTheUpperCell)
{
    PointCellGrid grid({ 0, 0, 0 }, 0.5, 0.5, 0.5);
    // Dividing by 0.5 gives exactly 2, 1 and -1, also on the negative side.
    grid.addPoint({ 1.0, 0.5, -0.5 });
    EXPECT_NE(grid.find(2, 1, -1), nullptr);
    EXPECT_EQ(grid.find(1, 0, -2), nullptr);
}

TEST(FileGridSetTest, PointCellsNeedMoreThanFourPointsEach)
{
    FileGridSet grids;
    grids.build(2, { 7 }, 1, { 0, 0, 0 }, 1.0);
    std::vector<Tvl::Math::Point3D> four(4, { 0.5, 0.5, 0.5 });
    std::vector<Tvl::Math::Point3D> many(100, { 0.6, 0.5, 0.5 });
    many.push_back({ 5.5, 5.5, 5.5 });
    grids.addFilePings(0, { CorvaneTest::ping(7, four) });
    grids.addFilePings(1, { CorvaneTest::ping(7, many) });
    OverlapResult r = grids.query(7, 0, 1);
    EXPECT_EQ(r.common, 0);
    // A cell with four points is too thin to be common but still counts as a cell of its file.
    EXPECT_EQ(r.cellsOfFirst, 1);
    EXPECT_EQ(r.cellsOfSecond, 2);
    four.push_back({ 0.5, 0.5, 0.5 });
    // The refill replaces the four points with five; adding to them would have made nine.
    grids.addFilePings(0, { CorvaneTest::ping(7, four) });
    r = grids.query(7, 0, 1);
    EXPECT_EQ(r.common, 1);
    EXPECT_NEAR(r.meanDifference, 0.1, 1e-9);
    // One common cell of size 1 gives 1, so this is not a percentage.
    EXPECT_DOUBLE_EQ(r.overlapSize, 1.0);
}

} // namespace
