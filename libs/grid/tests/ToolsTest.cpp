/*
 * Checks the tools that find and walk cells and partitions, and the helpers that map attributes to
 * layers. Most tests fill a grid of unit cells, let one finder or iterator run over it, and
 * compare what it returns with a written-out list, so the order of visiting is checked too. Two
 * rules run through them: looking for something does not create partitions, and a null area means
 * no limit. Partitions are 128 x 128 cells, which the expected indices and counts rely on.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/CellIteratorByAttribute.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/PartitionCellIterator.h"
#include "grid/tools/PartitionIteratorAll.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "grid/tools/PartitionIteratorVirtual.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/ToolClosestCellFinder.h"
#include "grid/tools/Utils.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <utility>
#include <vector>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;
using Tvl::Math::Rect2D;

namespace {

// Origin (0, 0), cell size 1: cell (c, r) spans [c, c + 1) x [r, r + 1).
void makeUnitGrid(Grid &grid)
{
    // The point given is the middle of partition (0, 0): 64 cells of size 1 back from it is the
    // corner at 0.
    grid.setOrigin(64.0, 64.0, 1.0, false);
}

// Runs the iterator to its end and keeps the order of visiting as (column, row). The iterator is
// left used up, so progress() can be checked for 100 afterwards.
std::vector<std::pair<int32_t, int32_t>> walk(PartitionIteratorBase &it)
{
    std::vector<std::pair<int32_t, int32_t>> seen;
    while (Partition *p = it.next())
        seen.emplace_back(p->column(), p->row());
    return seen;
}

} // namespace

TEST(ToolsTest, LayerIndexIsHeldToTheList)
{
    Grid grid;
    // A new grid has layers 0 to 3, so 9 comes down to 3 and -1 goes up to 0.
    EXPECT_EQ(ToolCellFinder(grid, 9).layerIndex(), 3);
    EXPECT_EQ(ToolCellFinder(grid, -1).layerIndex(), 0);
    EXPECT_EQ(ToolCellFinder(grid, 2).layerIndex(), 2);
    EXPECT_EQ(ToolCellFinder(grid, 9).layer(), grid.layer(3));
}

TEST(ToolsTest, FinderNeverCreatesPartitions)
{
    Grid grid;
    makeUnitGrid(grid);
    ToolCellFinder finder(grid, 0);
    // cellAt() takes cell indices and valueAt() takes coordinates; both come back empty here
    // because the layer has no partition.
    EXPECT_EQ(finder.cellAt(5, 5), nullptr);
    EXPECT_FALSE(finder.valueAt(5.5, 5.5));
    EXPECT_EQ(grid.partitionCount(), 0);

    // The partition exists but has no cell storage yet. The finder may allocate that storage when
    // asked for a cell, though it would not add the partition itself.
    Partition *bare = grid.layer(0)->partitionAtIndex(-1, 0);
    EXPECT_FALSE(bare->hasStorage());
    Cell *cell = finder.cellAt(-1, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(bare->hasStorage());
    EXPECT_EQ(cell->count(), 0u);
    // Column -1 is local column 127 of partition -1.
    cell->add(2.0, true, 0.0, Merge);
    // Cells are stored row by row: row 3 and local column 127 give index 127 + 128 x 3 = 511.
    EXPECT_EQ(bare->cell(127 + 128 * 3)->count(), 1u);
    auto shared = finder.valueAt(-0.5, 3.5);
    ASSERT_TRUE(shared);
    EXPECT_DOUBLE_EQ(shared->mean(), 2.0);
}

TEST(ToolsTest, VirtualIteratorRunsTopDown)
{
    Grid grid;
    makeUnitGrid(grid);
    // The two partitions span a block of 2 x 2 places. The other two places are visited as well,
    // with a null partition.
    grid.layer(0)->partitionAtIndex(0, 0);
    grid.layer(0)->partitionAtIndex(1, 1);
    PartitionIteratorVirtual it(grid, 0);
    std::vector<std::pair<int32_t, int32_t>> seen;
    std::vector<bool> present;
    EXPECT_EQ(it.progress(), 0);
    // The end is told by done, since a null partition is an ordinary result here and must not stop
    // the loop.
    for (auto p = it.next(); !p.done; p = it.next()) {
        seen.emplace_back(p.column, p.row);
        present.push_back(p.partition != nullptr);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected { { 0, 1 }, { 1, 1 }, { 0, 0 },
        { 1, 0 } };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(present, (std::vector<bool> { false, true, true, false }));
    EXPECT_EQ(it.progress(), 100);
    it.reset();
    EXPECT_EQ(it.next().column, 0);

    // An area gives the partitions holding its corners.
    PartitionIteratorVirtual area(grid, Rect2D(-10.0, 300.0, 130.0, -200.0), 0);
    // Indices are rounded down, not towards zero: -10 / 128 gives column -1 and -200 / 128 gives
    // row -2. The range also takes in places that hold no partition.
    EXPECT_EQ(area.minColumn(), -1);
    EXPECT_EQ(area.maxColumn(), 1);
    EXPECT_EQ(area.minRow(), -2);
    EXPECT_EQ(area.maxRow(), 2);
}

TEST(ToolsTest, PartitionIteratorsSelect)
{
    Grid grid;
    makeUnitGrid(grid);
    for (auto [c, r] : { std::pair { 0, 0 }, { 2, 0 }, { 0, 1 }, { -1, -1 } })
        grid.layer(0)->partitionAtIndex(c, r);
    PartitionIteratorAll all(grid, 0);
    // The order is by row, then by column, whatever the order in which the partitions were made.
    const std::vector<std::pair<int32_t, int32_t>> inMapOrder { { -1, -1 }, { 0, 0 }, { 2, 0 },
        { 0, 1 } };
    EXPECT_EQ(walk(all), inMapOrder);
    EXPECT_EQ(all.progress(), 100);

    // Touching an edge is no overlap.
    PartitionIteratorArea area(Rect2D(10.0, 200.0, 128.0, 0.0), grid, 0);
    // The area reaches y = 200, past the end of row 0 at 128, so (0, 1) is taken too. Column 2
    // starts at x = 256, beyond the area.
    EXPECT_EQ(walk(area), (std::vector<std::pair<int32_t, int32_t>> { { 0, 0 }, { 0, 1 } }));
    PartitionIteratorArea nullArea(Rect2D(), grid, 0);
    EXPECT_EQ(walk(nullArea).size(), 4u);

    Tvl::Math::PolyLine3D line;
    line.addPoint(Tvl::Math::Point3D(300.0, 10.0, 0.0));
    line.addPoint(Tvl::Math::Point3D(310.0, 20.0, 0.0));
    line.addPoint(Tvl::Math::Point3D(300.0, 30.0, 0.0));
    // The triangle lies wholly inside partition (2, 0), which spans x from 256 to 384, and
    // contains none of its corners; that still counts as overlap.
    PartitionIteratorArea polygon(line, grid, 0);
    EXPECT_EQ(walk(polygon), (std::vector<std::pair<int32_t, int32_t>> { { 2, 0 } }));
    PartitionIteratorArea noVertices(Tvl::Math::PolyLine3D(), grid, 0);
    EXPECT_EQ(walk(noVertices).size(), 4u);
}

TEST(ToolsTest, PartitionCellIteratorCentres)
{
    Partition partition(100.0, 200.0, 0, 0, CellKindBasic, 0.5, 0);
    PartitionCellIterator it(partition);
    // Before the first next() and after the last one there is no current cell, and the centre
    // reads 0.
    EXPECT_EQ(it.cellCentre().x, 0.0);
    int count = 0;
    while (Cell *cell = it.next()) {
        // With 129 cells already seen, the current index is 128 + 1. Its centre is 1.5 cells of
        // 0.5 from the corner: 100 + 0.75 and 200 + 0.75.
        if (count == 129) {
            EXPECT_EQ(it.cellCentre().x, 100.75); // column 1, row 1
            EXPECT_EQ(it.cellCentre().y, 200.75);
        }
        EXPECT_EQ(cell->count(), 0u);
        ++count;
    }
    EXPECT_EQ(count, 16384);
    EXPECT_EQ(it.progress(), 100);
    EXPECT_EQ(it.cellCentre().x, 0.0);
}

TEST(ToolsTest, CellIteratorAreas)
{
    Grid grid;
    makeUnitGrid(grid);
    for (int c = 0; c < 6; ++c)
        grid.layer(0)->addValue(sounding(c + 0.5, 0.5, c));
    // A negative x puts this value in partition (-1, 0), so the layer now has two partitions.
    grid.layer(0)->addValue(sounding(-0.5, 0.5, -1.0));

    CellIterator everything(grid, Rect2D(), 0);
    int visited = 0;
    while (everything.nextValid())
        ++visited;
    // nextValid() returns cells without values too: only seven cells hold one, yet all cells of
    // both partitions are counted.
    EXPECT_EQ(visited, 2 * 16384);

    // Right edge on a cell edge: columns 1 to 3.
    CellIterator it(grid, Rect2D(1.0, 0.5, 3.0, 0.0), 0);
    std::vector<int32_t> columns;
    while (Cell *cell = it.nextValid()) {
        int32_t c, r;
        // The indices count across the whole grid and belong to the cell that nextValid() returned
        // last.
        it.cellIndex(c, r);
        EXPECT_EQ(r, 0);
        columns.push_back(c);
        EXPECT_EQ(cell->count(), 1u);
        EXPECT_EQ(it.cellCentre().x, c + 0.5);
    }
    EXPECT_EQ(columns, (std::vector<int32_t> { 1, 2, 3 }));
    EXPECT_EQ(it.progress(), 100);
}

TEST(ToolsTest, AttributeValues)
{
    Grid grid;
    makeUnitGrid(grid);
    // Column 0 gets two values, column 1 one value and a reference in layer 1, and column 2 only a
    // rejected sounding, which leaves it without a mean.
    grid.layer(0)->addValue(sounding(0.5, 0.5, -4.0));
    grid.layer(0)->addValue(sounding(0.5, 0.5, -6.0));
    grid.layer(0)->addValue(sounding(1.5, 0.5, -2.0));
    grid.layer(0)->addValue(sounding(2.5, 0.5, -2.0, true));
    grid.layer(1)->addValue(sounding(1.5, 0.5, -2.5));
    const Rect2D area(0.0, 0.5, 2.5, 0.0);

    struct Row
    {
        int32_t attribute;
        std::vector<double> values;
    };
    // The table's mark for a cell that has no value of the kind asked for. It is the smallest
    // normal positive double, not a large negative number.
    const double none = DBL_MIN;
    // The values are for columns 0, 1 and 2. In column 0, -4 and -6 lie 1 either side of the mean
    // -5, so the deviation, dividing by the count, is 1 and the 95 % figure is 1.96. The
    // difference in column 1 is -2.0 - (-2.5) = 0.5.
    const Row rows[] = {
        { AttributeMean, { -5.0, -2.0, none } },
        { AttributeMinimum, { -6.0, -2.0, none } },
        { AttributeSpan, { 2.0, 0.0, none } },
        { AttributeConfidence95, { 1.96, 0.0, none } },
        { AttributeHitCount, { 2.0, 1.0, none } },
        { AttributeRejectCount, { 0.0, 0.0, 1.0 } },
        { AttributeDiffMean, { none, 0.5, none } },
        { AttributeReference, { none, -2.5, none } },
        { AttributeSurveyAccuracy, { 0.0, 0.0, none } },
    };
    for (const Row &row : rows) {
        CellIteratorByAttribute it(grid, area, row.attribute);
        std::vector<double> values;
        bool done = false;
        // Only done ends the loop; a cell without a value still takes its place in the list, which
        // keeps the columns aligned with the table.
        for (double v = it.nextValue(done); !done; v = it.nextValue(done)) {
            int32_t c, r;
            it.cells().cellIndex(c, r);
            if (c >= 0 && c <= 2)
                values.push_back(v);
        }
        ASSERT_EQ(values.size(), row.values.size()) << row.attribute;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], row.values[i], 1e-12) << row.attribute << " " << i;
    }
    EXPECT_EQ(DBL_MIN, 2.2250738585072014e-308);
}

TEST(ToolsTest, AttributeLayerMapping)
{
    struct Row
    {
        int32_t attribute, layer, reference, layerOr, referenceOr, kind;
    };
    // attributeLayers() gives -1 for a layer that is not there, while the OrDefault form gives
    // layer 0 and reference 99. Attribute 15 has neither, so -1, -1 turns into 0, 99. In these
    // rows only 10 and 14 have a reference layer.
    const Row rows[] = { { 1, 0, -1, 0, 99, 0 }, { 8, 0, -1, 0, 99, 0 }, { 9, 1, -1, 1, 99, 1 },
        { 10, 0, 1, 0, 1, 0 }, { 11, 2, -1, 2, 99, 2 }, { 12, 3, -1, 3, 99, 3 },
        { 14, 0, 1, 0, 1, 0 }, { 15, -1, -1, 0, 99, 0 } };
    for (const Row &row : rows) {
        int32_t layer, reference;
        attributeLayers(row.attribute, layer, reference);
        EXPECT_EQ(layer, row.layer) << row.attribute;
        EXPECT_EQ(reference, row.reference) << row.attribute;
        attributeLayersOrDefault(row.attribute, layer, reference);
        EXPECT_EQ(layer, row.layerOr) << row.attribute;
        EXPECT_EQ(reference, row.referenceOr) << row.attribute;
        EXPECT_EQ(attributeLayerKind(row.attribute), row.kind) << row.attribute;
    }
}

TEST(ToolsTest, SoundingsInBoxAndIndexOverlap)
{
    Grid grid;
    makeUnitGrid(grid);
    grid.layer(0)->addValue(sounding(10.5, 10.5, 1.0));
    grid.layer(0)->addValue(sounding(10.5, 10.5, 1.0, true));
    grid.layer(0)->addValue(sounding(20.5, 10.5, 1.0));
    grid.layer(0)->addValue(sounding(300.5, 10.5, 1.0));
    Utils utils(grid, nullptr);
    // The cell at (10.5, 10.5) holds one accepted and one rejected sounding, and both count. The
    // wider box below adds one more in the same partition and one in partition (2, 0).
    EXPECT_EQ(utils.countSoundingsInBox(Tvl::Math::OrientedBox2D(Rect2D(0.0, 15.0, 15.0, 0.0))), 2);
    EXPECT_EQ(
        utils.countSoundingsInBox(Tvl::Math::OrientedBox2D(Rect2D(0.0, 15.0, 400.0, 0.0))), 4);
    EXPECT_FALSE(utils.reportProgress(50));

    // Each rectangle is given as lowest column and row, then highest column and row. Columns 0..10
    // and 5..20 share 5..10; rows 0..10 and -3..4 share 0..4. Rect2D takes left, top, right,
    // bottom, hence 5, 4, 10, 0.
    const Rect2D overlap = Utils::intersectIndexRects(0, 0, 10, 10, 5, -3, 20, 4);
    EXPECT_EQ(overlap, Rect2D(5.0, 4.0, 10.0, 0.0));
    // No overlap gives a null rectangle. The iterators above read a null area as no limit, so test
    // isNull() before passing an overlap on to them.
    EXPECT_TRUE(Utils::intersectIndexRects(0, 0, 1, 1, 2, 2, 3, 3).isNull());
}

TEST(ToolsTest, ClosestCellFinderSearchesItsRing)
{
    Grid grid;
    makeUnitGrid(grid);
    // The partition has to be made first, since cellAt() would otherwise return null and the calls
    // below would go through it.
    grid.layer(0)->partitionAtIndex(0, 0);
    ToolCellFinder(grid, 0).cellAt(2, 2)->add(5.0, true, 0.0, Merge);
    ToolCellFinder(grid, 0).cellAt(5, 2)->add(7.0, true, 0.0, Merge);

    struct Case {
        double x, y;
        int32_t ring;
        bool found;
        double height;
    };
    // Distance runs to cell centres, here x = 2.5 and x = 5.5. At 3.9 they are 1.4 and 1.6 away,
    // at 4.1 it is the reverse. Ring 2 round column 3 covers columns 1 to 5, round column 4
    // columns 2 to 6, so both cells are within reach each time.
    const Case cases[] = {
        {2.5, 2.5, 0, true, 5.0},    // the cell under the point
        {3.5, 2.5, 0, false, 0.0},   // an empty neighbour, ring 0
        {3.5, 2.5, 1, true, 5.0},    // one ring out
        {3.9, 2.5, 2, true, 5.0},    // (2, 2) is 1.4 away, (5, 2) 1.6
        {4.1, 2.5, 2, true, 7.0},    // now (5, 2) is nearer
        {300.5, 2.5, 0, false, 0.0}, // no partition there
    };
    for (const Case &c : cases) {
        ToolClosestCellFinder finder(grid, 0, c.ring);
        double height = -1.0;
        EXPECT_EQ(finder.heightAt(c.x, c.y, height), c.found) << c.x << " ring " << c.ring;
        if (c.found) {
            EXPECT_DOUBLE_EQ(height, c.height) << c.x << " ring " << c.ring;
        }
    }
    // A negative ring is held to 0, the cell under the point.
    EXPECT_EQ(ToolClosestCellFinder(grid, 0, -3).searchRing(), 0);
}
