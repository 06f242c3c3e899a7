/*
 * Checks how covered cells around a start cell are found and how their values are blended. One
 * finder returns a single cell, searching outwards by ring; the other walks straight lines and
 * keeps its hits as cells and addresses that match by index. The interpolator takes those two
 * lists as arguments, so a search has to come first and both calls need the same start cell.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/InverseDistanceInterpolator.h"
#include "grid/tools/ToolCellNeighborFinder.h"
#include "grid/tools/ToolClosestCellFinder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

void unitGrid(Grid &grid)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
}

// The half-cell offset puts the sounding at the cell's centre, away from the edges shared with
// neighbours. With one sounding in a cell its mean is z itself.
void put(Grid &grid, int c, int r, double z)
{
    grid.layer(0)->addValue(sounding(c + 0.5, r + 0.5, z));
}

} // namespace

TEST(ClosestCellFinderTest, RingsFromTheAxesOutwardsCornersLast)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> covered; // each with height = 10 c + r
        int radius;
        double expected; // DBL_MAX: nothing found
    };
    // The heights tell which cell was chosen: 10 x 12 + 11 = 131 can only be cell (12, 11), two
    // columns and one row from the start (10, 10), which wins over the corners (12, 12) and (8,
    // 12).
    const Case cases[] = {
        {"radius 0 looks at the cell only", {{11, 10}}, 0, DBL_MAX},
        {"radius 0 finds the cell itself", {{10, 10}}, 0, 110.0},
        {"on-axis beats off-axis", {{11, 11}, {10, 9}}, 1, 109.0},
        {"nearer the axis beats farther", {{12, 12}, {11, 12}}, 2, 122.0},
        {"corners come last", {{12, 12}, {8, 12}, {12, 11}}, 2, 131.0},
        {"the first corner is north-west", {{12, 12}, {8, 12}}, 2, 92.0},
        {"nothing within the radius", {{14, 10}}, 3, DBL_MAX},
        {"a negative radius finds nothing", {{10, 10}}, -1, DBL_MAX},
    };
    for (const Case &c : cases) {
        // A new grid for each case, as cells left from an earlier one would be found too.
        Grid grid;
        unitGrid(grid);
        for (const auto &cell : c.covered)
            put(grid, cell.first, cell.second, 10.0 * cell.first + cell.second);
        ToolClosestCellFinder finder(grid, 0, 5);
        // This radius decides, not the 5 passed to the constructor: with 0 the first case must
        // miss a cell one step away.
        finder.searchRadius = c.radius;
        auto found = finder.closest({10, 10});
        if (c.expected == DBL_MAX) {
            EXPECT_FALSE(found) << c.what;
        } else {
            // Ends the test on a null result, before the next line dereferences it.
            ASSERT_TRUE(found) << c.what;
            EXPECT_DOUBLE_EQ(found->mean(), c.expected) << c.what;
        }
    }
    Grid grid;
    unitGrid(grid);
    put(grid, 3, 4, 7.0);
    ToolClosestCellFinder finder(grid, 0, 0);
    ASSERT_TRUE(finder.closestAt(3.9, 4.1));
    EXPECT_FALSE(finder.closestAt(400.5, 4.5)); // no partition there: not covered, no error
}

TEST(CellNeighborFinderTest, WalksStraightLinesUpToTheDistance)
{
    Grid grid;
    unitGrid(grid);
    put(grid, 20, 20, 1.0);   // the cell itself
    put(grid, 20, 23, 2.0);   // north, 3 out
    put(grid, 20, 25, 9.0);   // north, behind the first
    put(grid, 24, 20, 3.0);   // east, 4 out
    put(grid, 23, 23, 4.0);   // north-east, 3 out
    put(grid, 17, 17, 5.0);   // south-west, 3 out

    ToolCellNeighborFinder four(grid, 0, false, 5);
    EXPECT_EQ(four.findNeighbors({20, 20}, false), 2);
    EXPECT_EQ(four.addresses()[0], std::make_pair(20, 23));
    EXPECT_EQ(four.addresses()[1], std::make_pair(24, 20));
    // A new search replaces the lists of the last one. With the start cell included it comes
    // first, so the neighbours move back by one index.
    EXPECT_EQ(four.findNeighbors({20, 20}, true), 3);
    EXPECT_EQ(four.addresses()[0], std::make_pair(20, 20));

    // Diagonal reach ceil(0.7071 x 5) = 4 looks 3 out; axes look 4 out.
    ToolCellNeighborFinder eight(grid, 0, true, 5);
    EXPECT_EQ(eight.findNeighbors({20, 20}, false), 4);
    EXPECT_EQ(eight.addresses()[2], std::make_pair(23, 23));
    EXPECT_EQ(eight.addresses()[3], std::make_pair(17, 17));
    // Distance 4: axes look 3 out (north found, east not), diagonals ceil(2.83) - 1 = 2.
    ToolCellNeighborFinder near(grid, 0, true, 4);
    EXPECT_EQ(near.findNeighbors({20, 20}, false), 1);
    // Distance 1 finds nothing but the cell itself.
    ToolCellNeighborFinder none(grid, 0, true, 1);
    // Cell (20, 20) is filled and touches (20, 21), yet is not reached: distance 1 looks 0 steps
    // out.
    EXPECT_EQ(none.findNeighbors({20, 21}, false), 0);
    EXPECT_EQ(none.findNeighborsAt(20.5, 20.5, true), 1);
}

TEST(InverseDistanceInterpolatorTest, WeighsByInverseDistanceInCells)
{
    Grid grid;
    unitGrid(grid);
    put(grid, 10, 13, 2.0);
    put(grid, 12, 10, 8.0);
    ToolCellNeighborFinder finder(grid, 0, false, 5);
    InverseDistanceInterpolator idw;
    ASSERT_EQ(finder.findNeighbors({10, 10}, false), 2);
    // Weights 1/3 and 1/2: (2/3 + 4) / (1/3 + 1/2) = 5.6.
    EXPECT_NEAR(idw.value({10, 10}, finder.cells(), finder.addresses()), 5.6, 1e-12);
    // From (10.25, 9.75): distances sqrt(0.0625 + 10.5625) and sqrt(3.0625 + 0.0625).
    const double w1 = 1.0 / std::sqrt(0.25 * 0.25 + 3.25 * 3.25);
    const double w2 = 1.0 / std::sqrt(1.75 * 1.75 + 0.25 * 0.25);
    EXPECT_NEAR(idw.valueAtOffset({10, 10}, finder.cells(), finder.addresses(), 0.25, -0.25),
        (2.0 * w1 + 8.0 * w2) / (w1 + w2), 1e-12);

    // Only (10, 13) is in line with (10, 12); cell (12, 10) shares neither its row nor its column.
    // The weight of a single neighbour cancels out, w x 2 / w = 2, whatever the offset.
    ASSERT_EQ(finder.findNeighbors({10, 12}, false), 1);
    EXPECT_DOUBLE_EQ(
        idw.valueAtOffset({10, 12}, finder.cells(), finder.addresses(), 0.4, -0.3), 2.0);
    // Without neighbours the sum of weights is 0, so the answer is the no-data value and not a
    // quotient.
    EXPECT_EQ(idw.value({0, 0}, {}, {}), DBL_MAX);
}
