/*
 * Builds small grids by hand and checks which cell regions HoleFinder reports into a HoleList, and
 * how that list is sorted and trimmed. unitGrid fixes the cell positions and cover fills a block
 * with one sounding per cell except at chosen gaps, so the expected holes can be counted on paper.
 * A finder holds one grid and one list; an area or a cell maximum has to be set before run, whose
 * return value is compared with the hole count. The HoleList test needs no grid and fills the list
 * itself.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/holes/HoleFinder.h"
#include "grid/holes/HoleList.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

// Origin (0, 0), 1 m cells.
void unitGrid(Grid &grid)
{
    // The point passed in lies 64 cells from the corner that becomes (0, 0) in both directions.
    // Cell (c, r) then spans c to c + 1 and r to r + 1.
    grid.setOrigin(64.0, 64.0, 1.0, false);
}

// Covers the block of cells [c0, c1] x [r0, r1] except the cells in holes.
void cover(Grid &grid, int c0, int r0, int c1, int r1, const std::set<std::pair<int, int>> &holes)
{
    // Both ends are included, so 10 to 20 gives 11 columns.
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            // A cell named in holes gets no sounding at all. The others get one at their centre,
            // well away from the borders to neighbouring cells.
            if (!holes.count({c, r}))
                grid.layer(0)->addValue(sounding(c + 0.5, r + 0.5, -5.0));
        }
    }
}

} // namespace

TEST(HoleFinderTest, CellsTouchingAtACornerAreOneHole)
{
    Grid grid;
    unitGrid(grid);
    // (14, 14) and (15, 15) share just a corner point, while (18, 12) touches neither of them:
    // three empty cells, two holes.
    cover(grid, 10, 10, 20, 20, {{14, 14}, {15, 15}, {18, 12}});
    HoleList list;
    HoleFinder finder(grid, list);
    ASSERT_EQ(finder.run(1, 1, nullptr), 2);
    ASSERT_EQ(list.holes.size(), 2u);
    EXPECT_EQ(list.holes[0].id, 1);
    EXPECT_EQ(list.holes[1].id, 2);
    // The scan meets the northern hole first; its cells are sorted north first.
    ASSERT_EQ(list.holes[0].cells.size(), 2u);
    EXPECT_EQ(list.holes[0].cells[0].globalColumn(), 15);
    EXPECT_EQ(list.holes[0].cells[0].globalRow(), 15);
    EXPECT_EQ(list.holes[0].cells[1].globalColumn(), 14);
    EXPECT_EQ(list.holes[1].cells.size(), 1u);
    EXPECT_EQ(list.emptyCellCount, 3u);
    EXPECT_FALSE(list.areaSearch);
    EXPECT_TRUE(list.time.isValid());
    EXPECT_EQ(list.totalCellCount(), 3u);
    // (18, 12) is the cell that stands alone, so the lookup has to land on the second hole.
    const HoleList::Hole *hole = list.holeOfCell(0, 0, 18, 12);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->id, 2);
}

TEST(HoleFinderTest, DefaultMaximumTakes40000CellsNotOneMore)
{
    // A 200 x 200 hole is exactly 40000 cells; one more cell on its side makes 40001.
    for (bool extra : {false, true}) {
        Grid grid;
        unitGrid(grid);
        std::set<std::pair<int, int>> holes;
        for (int c = 1; c <= 200; ++c)
            for (int r = 1; r <= 200; ++r)
                holes.insert({c, r});
        // (201, 100) shares an edge with (200, 100) and so joins the same region instead of
        // forming a second hole.
        if (extra)
            holes.insert({201, 100});
        // The block reaches one cell past the hole on each side. Column 202 is there to close the
        // region behind the extra cell (201, 100).
        cover(grid, 0, 0, 202, 201, holes);
        HoleList list;
        HoleFinder finder(grid, list);
        // A region above the maximum is dropped whole, not cut down to 40000 cells, yet its cells
        // still show up in emptyCellCount.
        EXPECT_EQ(finder.run(1, 1, nullptr), extra ? 0 : 1) << extra;
        if (!extra) {
            EXPECT_EQ(list.holes[0].cells.size(), 40000u);
        }
        EXPECT_EQ(list.emptyCellCount, extra ? 40001u : 40000u);
    }
}

TEST(HoleFinderTest, AreaSearchCapsHitCountsAndKeepsOutsideCellsOut)
{
    Grid grid;
    unitGrid(grid);
    // 70000 hits exceed 65535, the largest value of 16 bits, where the stored hit count is
    // expected to stop.
    for (int i = 0; i < 70000; ++i)
        grid.layer(0)->addValue(sounding(2.5, 2.5, -1.0));
    grid.layer(0)->addValue(sounding(3.5, 2.5, -1.0));
    HoleList list;
    HoleFinder finder(grid, list);
    Tvl::Math::PolyLine3D area;
    // An outline without points is refused.
    EXPECT_FALSE(finder.setArea(area));
    // The centres (2.5, 2.5) and (3.5, 2.5) lie inside; the unsounded cells around them must not
    // join.
    area.setRectXY(2.0, 2.0, 4.0, 3.0);
    ASSERT_TRUE(finder.setArea(area));
    finder.maximumCells = 2147483647;
    // With a threshold of 100000 even the cell with 70000 hits counts as a hole cell.
    ASSERT_EQ(finder.run(1, 100000, nullptr), 1);
    ASSERT_EQ(list.holes[0].cells.size(), 2u);
    // Column 3 comes after column 2 in the same row.
    EXPECT_EQ(list.holes[0].cells[0].hitCount, 65535);
    EXPECT_EQ(list.holes[0].cells[1].hitCount, 1);
    EXPECT_TRUE(list.areaSearch);
    EXPECT_EQ(list.hitThreshold, 100000);
}

TEST(HoleFinderTest, AreaOverAMissingPartitionCountsItsCellsAsEmpty)
{
    Grid grid;
    unitGrid(grid);
    // This sounding creates partition (0, 0), so the grid is not empty while partition (1, 0)
    // stays missing.
    grid.layer(0)->addValue(sounding(0.5, 0.5, -1.0));
    HoleList list;
    HoleFinder finder(grid, list);
    Tvl::Math::PolyLine3D area;
    area.setRectXY(200.0, 10.0, 203.0, 12.0); // inside partition (1, 0), which does not exist
    ASSERT_TRUE(finder.setArea(area));
    ASSERT_EQ(finder.run(1, 1, nullptr), 1);
    // Centres 200.5 .. 202.5 and 10.5, 11.5 lie inside.
    EXPECT_EQ(list.holes[0].cells.size(), 6u);
    EXPECT_EQ(list.holes[0].cells[0].partitionColumn, 1);
}

TEST(HoleFinderTest, EdgeCasesOfTheWholeGridSearch)
{
    // A grid without an origin gives 0, one with an origin but no partitions gives -1.
    Grid empty;
    HoleList list;
    EXPECT_EQ(HoleFinder(empty, list).run(1, 1, nullptr), 0);

    Grid noPartitions;
    unitGrid(noPartitions);
    EXPECT_EQ(HoleFinder(noPartitions, list).run(1, 1, nullptr), -1);

    // Survey edges with soundings get empty cells beyond them: nothing outside is a hole.
    Grid edge;
    unitGrid(edge);
    cover(edge, 0, 0, 127, 127, {});
    EXPECT_EQ(HoleFinder(edge, list).run(1, 1, nullptr), 0);
}

TEST(HoleFinderTest, ThresholdLetsLowHitCellsJoinHoles)
{
    Grid grid;
    unitGrid(grid);
    cover(grid, 10, 10, 20, 20, {{15, 15}});
    grid.layer(0)->addValue(sounding(15.5, 16.5, -5.0)); // (15, 16) now has 2 hits
    HoleList list;
    HoleFinder finder(grid, list);
    // Cells with fewer hits than the threshold count as empty: at 1 those without hits, at 3 also
    // those with 1 or 2.
    ASSERT_EQ(finder.run(1, 3, nullptr), 1);
    // Every covered cell has 1 or 2 hits, so the whole block joins one region with the hole.
    EXPECT_EQ(list.holes[0].cells.size(), 121u - 0u);
}

TEST(HoleListTest, SortsFiltersAndCounts)
{
    HoleList list;
    // Just the number of cells matters here, so they stay default-built.
    for (int n : {3, 1, 5}) {
        HoleList::Hole h;
        h.cells.resize(size_t(n));
        list.holes.push_back(h);
    }
    list.sortBySizeDescending();
    EXPECT_EQ(list.holes[0].cells.size(), 5u);
    EXPECT_EQ(list.holes[2].cells.size(), 1u);
    EXPECT_EQ(list.countHolesOfAtLeast(3), 2);
    list.removeSmallHoles(1); // below 2 does nothing
    EXPECT_EQ(list.holes.size(), 3u);
    // Sizes 5, 3, 1 become 5, 3 here; the limit of 4 below then takes the 5 and leaves the 3.
    list.removeSmallHoles(2);
    EXPECT_EQ(list.holes.size(), 2u);
    list.removeLargeHoles(4);
    ASSERT_EQ(list.holes.size(), 1u);
    list.renumber();
    EXPECT_EQ(list.holes[0].id, 1);
    list.clear();
    EXPECT_TRUE(list.holes.empty());
    EXPECT_FALSE(list.time.isValid());
}
