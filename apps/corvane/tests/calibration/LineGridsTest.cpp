#include "ProjectFixture.h"

#include "project/LineGrids.h"
#include "project/VoxelGrid.h"

#include "grid/Grid.h"

#include <gtest/gtest.h>

namespace {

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

TEST(LineGridsTest, SurfacesCommonCellsAndMeanDifference)
{
    LineGrids grids;
    grids.build(2, { 7 }, false, { 0, 0, 0 }, 1.0);
    grids.addLine(0, surface(0.0, -20.0));
    grids.addLine(1, surface(5.0, -20.5));
    const LineOverlap r = grids.compare(7, 0, 1);
    EXPECT_EQ(r.cellsOfFirst, 100);
    EXPECT_EQ(r.cellsOfSecond, 100);
    EXPECT_EQ(r.common, 50);
    EXPECT_DOUBLE_EQ(r.sharedSize, 50.0);
    EXPECT_NEAR(r.meanDifference, 0.5, 1e-6);
    EXPECT_EQ(grids.compare(8, 0, 1).common, 0);

    // A refill of one file starts it empty; the other keeps its cells.
    grids.addLine(1, surface(20.0, -20.0));
    const LineOverlap apart = grids.compare(7, 0, 1);
    EXPECT_EQ(apart.common, 0);
    EXPECT_EQ(apart.cellsOfFirst, 100);
    EXPECT_EQ(apart.cellsOfSecond, 100);
    EXPECT_EQ(apart.sharedSize, 0.0);
    EXPECT_EQ(apart.meanDifference, 0.0);
}

TEST(LineGridsTest, DifferentCellSizesOrOriginsGiveZeros)
{
    VoxelGrid one({ 0, 0, 0 }, { 1.0, 1.0, 1.0 });
    VoxelGrid shifted({ 0.5, 0, 0 }, { 1.0, 1.0, 1.0 });
    VoxelGrid coarse({ 0, 0, 0 }, { 2.0, 2.0, 2.0 });
    for (VoxelGrid *g : { &one, &shifted, &coarse }) {
        for (int i = 0; i < 10; ++i)
            g->add({ 0.7, 0.5, 0.5 });
    }
    EXPECT_EQ(compareLineGrids(one, one).common, 1);
    for (const VoxelGrid *g : { &shifted, &coarse }) {
        const LineOverlap r = compareLineGrids(one, *g);
        EXPECT_EQ(r.common, 0);
        EXPECT_EQ(r.cellsOfFirst, 0);
        EXPECT_EQ(r.sharedSize, 0.0);
    }
    Tvl::Grid::Grid fine(0.0, 0.0, 1.0, false);
    Tvl::Grid::Grid moved(0.5, 0.0, 1.0, false);
    Tvl::Grid::Grid wide(0.0, 0.0, 2.0, false);
    EXPECT_EQ(compareLineGrids(fine, moved).cellsOfFirst, 0);
    EXPECT_EQ(compareLineGrids(fine, wide).cellsOfFirst, 0);
}

TEST(LineGridsTest, VoxelBoundariesFloorAndNegativeOffsets)
{
    VoxelGrid grid({ 0, 0, 0 }, { 0.5, 0.5, 0.5 });
    EXPECT_DOUBLE_EQ(grid.add({ 1.0, 0.5, -0.5 }), -0.5);
    EXPECT_NE(grid.find({ 2, 1, -1 }), nullptr);
    EXPECT_EQ(grid.find({ 1, 0, -2 }), nullptr);
    // The returned sum is the voxel's, so a second point in it adds up.
    EXPECT_DOUBLE_EQ(grid.add({ 1.2, 0.6, -0.4 }), -0.9);
    EXPECT_EQ(grid.find({ 2, 1, -1 })->count, 2);

    VoxelGrid shifted({ 10, 10, 10 }, { 1.0, 2.0, 4.0 });
    shifted.add({ 9.5, 7.9, 10.0 });
    EXPECT_NE(shifted.find({ -1, -2, 0 }), nullptr);

    shifted.reset({ 0, 0, 0 }, { 1.0, 1.0, 1.0 });
    EXPECT_TRUE(shifted.cells().empty());
    EXPECT_EQ(shifted.voxelSize().y, 1.0);
    const VoxelGrid plain;
    EXPECT_EQ(plain.voxelSize().z, 1.0);
    EXPECT_EQ(plain.origin().x, 0.0);
}

TEST(LineGridsTest, InvalidPingsRejectedBeamsAndUnbuiltLinesAddNothing)
{
    LineGrids grids;
    grids.build(2, { 7 }, false, { 0, 0, 0 }, 1.0);
    std::vector<Tvl::MbeCalc::PingRecord> pings = surface(0.0, -20.0);
    pings[0].valid = 0;
    for (Tvl::MbeCalc::BeamEntry &beam : pings[1].beams)
        beam.flags = Tvl::MbeCalc::BeamEntry::BlockedByLimit;
    pings[2].beams[0].flags = Tvl::MbeCalc::BeamEntry::Unsolved;
    grids.addLine(0, pings);
    grids.addLine(1, surface(0.0, -20.0));
    const LineOverlap r = grids.compare(7, 0, 1);
    EXPECT_EQ(r.cellsOfFirst, 100 - 10 - 10 - 1);
    EXPECT_EQ(r.cellsOfSecond, 100);
    EXPECT_EQ(r.common, 79);
    EXPECT_DOUBLE_EQ(r.meanDifference, 0.0);
    for (const LineOverlap &none : { grids.compare(7, 0, 5), grids.compare(7, -1, 1) }) {
        EXPECT_EQ(none.common, 0);
        EXPECT_EQ(none.cellsOfFirst, 0);
        EXPECT_EQ(none.cellsOfSecond, 0);
        EXPECT_EQ(none.sharedSize, 0.0);
    }
    // A line of a transducer that has no grid is skipped.
    grids.addLine(1, surface(0.0, -20.0, 8));
    EXPECT_EQ(grids.compare(7, 0, 1).cellsOfSecond, 0);
}

TEST(LineGridsTest, PointCellsNeedMoreThanFourPointsEach)
{
    LineGrids grids;
    grids.build(2, { 7 }, true, { 0, 0, 0 }, 1.0);
    std::vector<Tvl::Math::Point3D> four(4, { 0.5, 0.5, 0.5 });
    std::vector<Tvl::Math::Point3D> many(100, { 0.6, 0.5, 0.5 });
    many.push_back({ 5.5, 5.5, 5.5 });
    grids.addLine(0, { CorvaneTest::ping(7, four) });
    grids.addLine(1, { CorvaneTest::ping(7, many) });
    LineOverlap r = grids.compare(7, 0, 1);
    EXPECT_EQ(r.common, 0);
    EXPECT_EQ(r.cellsOfFirst, 1);
    EXPECT_EQ(r.cellsOfSecond, 2);
    four.push_back({ 0.5, 0.5, 0.5 });
    grids.addLine(0, { CorvaneTest::ping(7, four) });
    r = grids.compare(7, 0, 1);
    EXPECT_EQ(r.common, 1);
    EXPECT_NEAR(r.meanDifference, 0.1, 1e-9);
    EXPECT_DOUBLE_EQ(r.sharedSize, 1.0);
}

} // namespace
