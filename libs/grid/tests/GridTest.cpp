/*
 * Exercises Grid and the parts it is built from: the origin taken from the first value, the step
 * from coordinates to cells and partitions, adding values singly and in batches, layers, copies
 * and changes of cell size. A coordinate becomes a global cell index by flooring its distance from
 * the partitions' origin, and that index splits into a partition index and a local index from 0 to
 * 127. The tests work such numbers out by hand and look cells up with cellOf. Values that can't be
 * placed must be counted as skipped without disturbing the rest.
 */
#include "grid/Grid.h"
#include "GridTestUtil.h"
#include "grid/CellLocator.h"
#include "grid/GridSample.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

namespace {

// The cell of the first layer at a global index, or null.
std::shared_ptr<Cell> cellOf(const Grid &grid, int32_t layer, int32_t column, int32_t row)
{
    // Splits the global index by flooring, so it holds for negative ones: cell (-1, 200) lies in
    // partition (-1, 1) at local (127, 72).
    Partition *p = grid.layer(layer)->findPartition(partitionOfCell(column), partitionOfCell(row));
    if (!p)
        return {};
    // Cells are stored row by row: local (127, 72) is at position 127 + 128 x 72 = 9343.
    return p->cell(localOfCell(column) + 128 * localOfCell(row));
}

} // namespace

TEST(GridTest, NewGridHasNoOriginAndDefaultLayers)
{
    Grid grid;
    EXPECT_FALSE(grid.hasOrigin());
    // This value stands for an origin not yet set.
    EXPECT_EQ(grid.partitionGeometry().originX(), -DBL_MAX);
    EXPECT_EQ(grid.cellSize(), 1.0);
    EXPECT_EQ(grid.partitionSize(), 128.0);
    EXPECT_TRUE(grid.extent().isNull());
    EXPECT_TRUE(grid.isEmpty());
    struct Row
    {
        const char *name;
        int32_t layerKind;
        int32_t cellKind;
    };
    // Name, layer kind and cell kind of the layers that a new grid brings along, in index order.
    const Row rows[] = { { "Default", 0, 1 }, { "Reference", 1, 2 },
        { "CorrectedConfidence", 2, 3 }, { "Intensity", 3, 2 } };
    ASSERT_EQ(grid.layerCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(grid.layerName(i), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(grid.layer(i)->layerKind(), rows[i].layerKind);
        EXPECT_EQ(grid.layer(i)->cellKind(), rows[i].cellKind);
        EXPECT_TRUE(grid.layer(i)->isVisible());
    }
    EXPECT_EQ(grid.indexOfLayerKind(LayerIntensity), 3);
    EXPECT_EQ(grid.indexOfLayerKind(LayerUserDefined), -1);
    // An index outside the layers gives an invalid access rather than a failure.
    EXPECT_FALSE(grid.layerAccess(4).isValid());
    EXPECT_FALSE(grid.layerAccess(-1).isValid());
    EXPECT_EQ(grid.layerAccessByKind(LayerReference).index, 1);
}

TEST(GridTest, FirstValueSnapsTheOrigin)
{
    Grid grid;
    Partition *p = grid.layer(0)->addValue(sounding(1000.3, 2000.7, -5.0));
    ASSERT_TRUE(grid.hasOrigin());
    EXPECT_EQ(grid.partitionSize(), 128.0);
    // The centre snaps to multiples of the 128 m partition, here 8 x 128 and 16 x 128. The
    // partitions' origin then lies 64 cells below and left of it, at (960, 1984).
    EXPECT_EQ(grid.centre().x, 1024.0);
    EXPECT_EQ(grid.centre().y, 2048.0);
    EXPECT_EQ(grid.partitionGeometry().originX(), 960.0);
    EXPECT_EQ(grid.partitionGeometry().originY(), 1984.0);
    EXPECT_EQ(grid.cellGeometry().cellWidth(0), 1.0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->column(), 0);
    EXPECT_EQ(p->row(), 0);
    // (1000.3 - 960, 2000.7 - 1984) lies in cell (40, 16).
    auto cell = cellOf(grid, 0, 40, 16);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 1u);
    EXPECT_DOUBLE_EQ(cell->mean(), -5.0);
    const Tvl::Math::Rect2D r = grid.cellRectAt(1000.3, 2000.7);
    EXPECT_EQ(r.left, 1000.0);
    EXPECT_EQ(r.right, 1001.0);
    EXPECT_EQ(r.bottom, 2000.0);
    EXPECT_EQ(r.top, 2001.0);
    EXPECT_FALSE(grid.isEmpty());
    // A fixed 256 bytes plus the one partition's 16384 cells of 32 bytes.
    EXPECT_EQ(grid.estimatedSize(), 256 + 16384 * 32);
}

// Cells include their left and lower edges but not the right and upper ones. Left of the origin,
// indices must be floored: 959.5 is half a cell before 960 and gives -1, where cutting off the
// fraction would give 0.
TEST(GridTest, EdgesAndNegativeIndices)
{
    Grid grid(1024.0, 2048.0, 1.0, false);
    struct Row
    {
        double x, y;
        int32_t column, row, partitionColumn, partitionRow, localColumn, localRow;
    };
    const Row rows[] = {
        { 1088.0, 2048.0, 128, 64, 1, 0, 0, 64 }, // on the right edge of partition 0
        { 1087.999, 2111.999, 127, 127, 0, 0, 127, 127 },
        { 959.5, 1983.5, -1, -1, -1, -1, 127, 127 },
        { 960.0 - 128.0, 1984.0, -128, 0, -1, 0, 0, 0 },
        { 960.0 - 128.5, 1984.0, -129, 0, -2, 0, 127, 0 },
    };
    for (const Row &row : rows) {
        int32_t c = 0;
        int32_t r = 0;
        ASSERT_TRUE(grid.cellIndexAt(row.x, row.y, c, r));
        EXPECT_EQ(c, row.column) << row.x;
        EXPECT_EQ(r, row.row) << row.y;
        EXPECT_EQ(partitionOfCell(c), row.partitionColumn) << row.x;
        EXPECT_EQ(partitionOfCell(r), row.partitionRow) << row.y;
        EXPECT_EQ(localOfCell(c), row.localColumn) << row.x;
        EXPECT_EQ(localOfCell(r), row.localRow) << row.y;
        Partition *p = grid.layer(0)->addValue(sounding(row.x, row.y, 1.0));
        EXPECT_EQ(p->column(), row.partitionColumn);
        EXPECT_EQ(p->row(), row.partitionRow);
        EXPECT_EQ(p->extent().left, 960.0 + 128.0 * row.partitionColumn);
        // The five rows hit five different cells, so each holds just its own sounding.
        EXPECT_EQ(cellOf(grid, 0, row.column, row.row)->count(), 1u);
    }
    // Bounds count partitions, not cells: columns -2 to 1 and rows -1 to 0 as listed in the table.
    const LayerBounds b = grid.layerBounds(0);
    EXPECT_EQ(b.minColumn, -2);
    EXPECT_EQ(b.maxColumn, 1);
    EXPECT_EQ(b.minRow, -1);
    EXPECT_EQ(b.maxRow, 0);
}

// Floor indices at cell sizes other than one, powers of two and not, on and beside cell edges;
// the grid's origin lies 64 cells below and left of the point it is set around.
TEST(GridTest, CellIndicesAtOtherCellSizes)
{
    struct Row
    {
        double cellSize, centreX, centreY, x, y;
        int32_t column, row;
    };
    // In the 0.125 m row, for example, x is 8.0625 m right of the origin, which is 64.5 cells and
    // so column 64, while y is 0.1 m below it and gives row -1.
    const Row rows[] = {
        { 0.25, 1024.0, 2048.0, 1008.0, 2032.5, 0, 2 }, // origin (1008, 2032)
        { 0.25, 1024.0, 2048.0, 1007.99, 2031.75, -1, -1 },
        { 0.25, 1024.0, 2048.0, 1008.25, 2048.0, 1, 64 },
        { 0.25, 1024.0, 2048.0, 1008.24, 2032.0, 0, 0 },
        { 2.0, 1024.0, 2048.0, 896.0, 2047.99, 0, 63 }, // origin (896, 1920)
        { 2.0, 1024.0, 2048.0, 1023.9, 1920.0, 63, 0 },
        { 2.0, 1024.0, 2048.0, 895.0, 1919.0, -1, -1 },
        { 0.5, 1024.0, 2048.0, 992.75, 2015.5, 1, -1 }, // origin (992, 2016)
        { 0.125, 500000.0, 5800000.0, 500000.0625, 5799991.9, 64, -1 }, // (499992, 5799992)
        { 0.1, 1024.0, 2048.0, 1017.65, 2042.05, 0, 4 }, // origin (1017.6, 2041.6)
        { 0.1, 1024.0, 2048.0, 1018.05, 2041.55, 4, -1 },
        { 3.0, 0.0, 0.0, -192.0, 191.9, 0, 127 }, // origin (-192, -192)
    };
    for (const Row &row : rows) {
        Grid grid(row.centreX, row.centreY, row.cellSize, false);
        int32_t c = 0;
        int32_t r = 0;
        ASSERT_TRUE(grid.cellIndexAt(row.x, row.y, c, r)) << row.cellSize << " " << row.x;
        EXPECT_EQ(c, row.column) << row.cellSize << " " << row.x;
        EXPECT_EQ(r, row.row) << row.cellSize << " " << row.y;
    }
    Grid small(0.0, 0.0, 0.25, false);
    int32_t c = 0;
    int32_t r = 0;
    // 3e8 m at 0.25 m per cell is 1.2e9 cells, more than 2^30; at 1 m the same coordinate would
    // still fit.
    EXPECT_FALSE(small.cellIndexAt(3e8, 0.0, c, r)); // beyond the index limit at a quarter metre
    EXPECT_FALSE(small.cellIndexAt(std::numeric_limits<double>::quiet_NaN(), 0.0, c, r));
}

// The floor of (coordinate - origin) / size, by the inverse or by division, up to the index limit
// of 2^30 (magnitudes at or past it are refused, as are coordinates that are not finite).
TEST(GridTest, CellLocatorFloorsAndRefusesPastTheLimit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row
    {
        double originX, cellSize, x;
        bool found;
        int32_t column;
    };
    // Multiplying by the inverse isn't always the same as dividing: 0.3 x 10 rounds to 3, but 0.3
    // / 0.1 stays just below it and belongs to column 2. The limit applies to the floored index,
    // so -1073741823.5 is refused and its positive counterpart isn't.
    const Row rows[] = {
        { 0.0, 1.0, -0.5, true, -1 },
        { 0.0, 1.0, -0.0, true, 0 },
        { 0.0, 1.0, -1.0, true, -1 },
        { 0.0, 1.0, 1.0 - 1073741824.0, true, -1073741823 },
        { 0.0, 1.0, -1073741823.5, false, 0 }, // floor -2^30
        { 0.0, 1.0, 1073741823.5, true, 1073741823 },
        { 0.0, 1.0, 1073741824.0, false, 0 },
        { 0.0, 0.25, -0.3, true, -2 },
        { 10.0, 0.5, 9.75, true, -1 },
        { 0.0, 0.1, 0.3, true, 2 }, // 0.3 / 0.1 is 2.9999999999999996
        { 0.0, 0.1, -0.3, true, -3 },
        { 0.0, 0.3, 0.9, true, 3 }, // 0.9 / 0.3 is 3 exactly
        { 0.0, 1.0, nan, false, 0 },
        { 0.0, 1.0, -inf, false, 0 },
    };
    for (const Row &row : rows) {
        const CellLocator locator(row.originX, 0.0, row.cellSize);
        // The 7 shows whether the outputs were written; a refused coordinate must leave both
        // alone.
        int32_t column = 7;
        int32_t cellRow = 7;
        EXPECT_EQ(locator.locate(row.x, 0.0, column, cellRow), row.found) << row.x;
        EXPECT_EQ(column, row.found ? row.column : 7) << row.x;
        EXPECT_EQ(cellRow, row.found ? 0 : 7) << row.x;
        // The grid's own lookup gives the same cells.
        int32_t gridColumn = 7;
        int32_t gridRow = 7;
        EXPECT_EQ(cellIndexOf(row.x, 0.0, row.originX, 0.0, row.cellSize, gridColumn, gridRow),
            row.found)
            << row.x;
        EXPECT_EQ(gridColumn, row.found ? row.column : 7) << row.x;
    }
}

// Samples carry their value and acceptance themselves: a rejected one counts as rejected only,
// bad ones are skipped and counted, the first good one sets the origin.
TEST(GridTest, AddSamplesFillsTheCellsOfEachSample)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<GridSample> samples {
        { nan, 5.0, 1.0, 0.0, true },
        { 1000.3, 2000.7, -5.0, 0.0, true }, // origin (960, 1984), cell (40, 16)
        { 1000.8, 2000.2, -7.0, 0.0, true },
        { 1000.5, 2000.5, -100.0, 0.0, false },
        { 960.0 - 0.5, 1984.0 + 200.25, -2.0, 0.0, true }, // cell (-1, 200)
        { 1001.0, 2000.0, nan, 0.0, true },
        { 0.0, -3e9, 1.0, 0.0, true },
    };
    Grid grid;
    // The batch returns the partition of the last sample that landed in a cell. The two skipped
    // ones after it don't turn the result into null.
    Partition *last = grid.layer(0)->addSamples(samples.data(), samples.size());
    EXPECT_EQ(grid.partitionGeometry().originX(), 960.0);
    EXPECT_EQ(grid.partitionGeometry().originY(), 1984.0);
    // The two samples with a NaN, and the one at -3e9, which lies more than 2^30 cells away.
    EXPECT_EQ(grid.skippedValueCount(), 3);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->column(), -1);
    EXPECT_EQ(last->row(), 1);
    const auto first = cellOf(grid, 0, 40, 16);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->count(), 2u);
    EXPECT_EQ(first->rejectedCount(), 1u);
    // Only -5 and -7 count. The rejected -100 would show at once in the mean or the minimum.
    EXPECT_EQ(first->mean(), -6.0);
    EXPECT_EQ(first->minimum(), -7.0f);
    EXPECT_EQ(first->maximum(), -5.0f);
    const auto second = cellOf(grid, 0, -1, 200);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->count(), 1u);
    EXPECT_EQ(second->mean(), -2.0);
    EXPECT_EQ(grid.partitionCount(), 2);
}

TEST(GridTest, ExtentWithoutPartitionsCoversPartitionZero)
{
    Grid grid(1024.0, 2048.0, 1.0, false);
    const Tvl::Math::Rect2D e = grid.extent();
    EXPECT_EQ(e.left, 960.0);
    EXPECT_EQ(e.right, 1088.0);
    EXPECT_EQ(e.bottom, 1984.0);
    EXPECT_EQ(e.top, 2112.0);
    // Cell centres lie half a cell inside the outer edges on every side.
    const Tvl::Math::Rect2D c = grid.cellCentreExtent();
    EXPECT_EQ(c.left, 960.5);
    EXPECT_EQ(c.top, 2111.5);
    int32_t left, top, right, bottom;
    grid.cellIndexRange(left, top, right, bottom);
    // Rows grow upwards, so top is the larger index and bottom the smaller.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 127);
    EXPECT_EQ(right, 127);
    EXPECT_EQ(bottom, 0);
}

TEST(GridTest, BadSoundingsAreSkippedAndCounted)
{
    Grid grid;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    grid.layer(0)->addValue(sounding(nan, 5.0, 1.0));
    grid.layer(0)->addValue(sounding(5.0, 5.0, inf));
    // Neither a bad coordinate nor a bad height may fix the origin, as all later cells would
    // depend on it.
    EXPECT_FALSE(grid.hasOrigin());
    grid.layer(0)->addValue(sounding(0.0, 0.0, 1.0));
    grid.layer(0)->addValue(sounding(1e300, 0.0, 1.0));
    grid.layer(0)->addValue(sounding(0.0, -3e9, 1.0));
    grid.layer(0)->addValue(sounding(2.0, 0.0, nan));
    EXPECT_EQ(grid.skippedValueCount(), 5);
    EXPECT_EQ(grid.partitionCount(), 1);
    // The sounding at (0, 0) set the origin to (-64, -64), so (2, 0) is cell (66, 64). Its
    // partition exists, but the NaN height left the cell empty.
    EXPECT_EQ(cellOf(grid, 0, 66, 64)->count(), 0u);
}

// A batch gives the cells one by one would: bad soundings before and after the one that sets the
// origin are skipped and counted, the others fall in cells over several partitions, in no order.
TEST(GridTest, AddValuesFillsTheCellsOfEachSounding)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Tvl::Data::PingBeam> batch { sounding(nan, 5.0, 1.0), sounding(5.0, 5.0, inf),
        sounding(1000.3, 2000.7, -5.0), sounding(1e300, 0.0, 1.0), sounding(0.0, -3e9, 1.0),
        sounding(2.0, 0.0, nan) };
    // The first good sounding puts the partitions' origin at (960, 1984) and lies in cell (40, 16).
    std::map<std::pair<int32_t, int32_t>, uint32_t> expected { { { 40, 16 }, 1u } };
    for (int32_t i = 0; i < 60; ++i) {
        // Columns run from -100 to 199 and rows from -50 to 149, jumping between partitions. For i
        // = 7 that is column 159 and row 27, in partition (1, 0).
        const int32_t column = (i * 37) % 300 - 100;
        const int32_t row = (i * 11) % 200 - 50;
        // Every fourth cell gets two soundings, at 0.25 and 0.75 of its width, so both stay in the
        // same column.
        const int32_t repeats = i % 4 == 0 ? 2 : 1;
        for (int32_t k = 0; k < repeats; ++k)
            batch.push_back(
                sounding(960.0 + column + 0.25 + 0.5 * k, 1984.0 + row + 0.5, -1.0 * i));
        expected[{ column, row }] += uint32_t(repeats);
    }
    batch.push_back(sounding(inf, 0.0, 1.0));
    Grid grid;
    grid.layer(0)->addValues(batch.data(), batch.size());
    EXPECT_EQ(grid.partitionGeometry().originX(), 960.0);
    EXPECT_EQ(grid.partitionGeometry().originY(), 1984.0);
    // Five bad ones before the loop and the infinite one at the end.
    EXPECT_EQ(grid.skippedValueCount(), 6);
    uint64_t total = 0;
    for (const auto &[cell, count] : expected) {
        const auto found = cellOf(grid, 0, cell.first, cell.second);
        ASSERT_TRUE(found) << cell.first << " " << cell.second;
        EXPECT_EQ(found->count(), count) << cell.first << " " << cell.second;
        total += count;
    }
    // Ties the expected counts to the batch: 82 soundings less 6 skipped make 76 hits.
    EXPECT_EQ(total, batch.size() - 6);
    EXPECT_EQ(grid.layerBounds(0).minColumn, -1);
    EXPECT_EQ(grid.layerBounds(0).maxColumn, 1);
}

TEST(GridTest, RejectedAndOverwrite)
{
    Grid grid;
    LayerCells *layer = grid.layer(0);
    // The returned partition goes into the next call as a hint. All three soundings lie in the
    // cell from 10 to 11, so the hint fits each time.
    Partition *hint = layer->addValue(sounding(10.2, 10.2, -4.0, true));
    hint = layer->addValue(sounding(10.4, 10.4, -3.0), hint);
    // Overwriting replaces all that the cell held: the rejected hit disappears along with the
    // accepted one, and only -2 is left.
    hint = layer->addValueOverwrite(sounding(10.6, 10.6, -2.0), false, hint);
    int32_t c, r;
    ASSERT_TRUE(grid.cellIndexAt(10.2, 10.2, c, r));
    auto cell = cellOf(grid, 0, c, r);
    EXPECT_EQ(cell->count(), 1u);
    EXPECT_EQ(cell->rejectedCount(), 0u);
    EXPECT_DOUBLE_EQ(cell->mean(), -2.0);
}

TEST(GridTest, LayerCountAndRemoval)
{
    Grid grid;
    grid.setLayerCount(2);
    ASSERT_EQ(grid.layerCount(), 2);
    EXPECT_EQ(grid.layerName(1), QStringLiteral("Reference"));
    // Growing again doesn't bring back the default layers that were cut off. Indices 2 and 3
    // become user-defined layers like 4 and 5.
    grid.setLayerCount(6);
    ASSERT_EQ(grid.layerCount(), 6);
    for (int32_t i : { 2, 3, 4, 5 }) {
        EXPECT_EQ(grid.layerName(i), QStringLiteral("UserDef"));
        EXPECT_EQ(grid.layer(i)->layerKind(), LayerUserDefined);
        EXPECT_EQ(grid.layer(i)->cellKind(), CellKindFull);
    }
    EXPECT_FALSE(grid.removeLayer(7));
    EXPECT_FALSE(grid.removeLayer(-1));
    EXPECT_TRUE(grid.removeLayer(0));
    // The layers behind the removed one move down, so indices kept from before no longer point to
    // the same layer.
    EXPECT_EQ(grid.layerName(0), QStringLiteral("Reference"));
    EXPECT_EQ(grid.layerCount(), 5);
}

TEST(GridTest, CopyFrom)
{
    Grid source(500.0, 500.0, 0.5, true);
    source.setLayerCount(5);
    source.layer(4)->setName(QStringLiteral("Extra"));
    source.layer(4)->setVisible(false);
    source.layer(0)->addValue(sounding(510.0, 520.0, -3.0));
    source.layer(4)->addValue(sounding(400.0, 520.0, -7.0));
    // Copying a grid onto itself must keep it whole; clearing the target before reading the source
    // would lose everything.
    source.copyFrom(source);
    EXPECT_EQ(source.layerCount(), 5);
    EXPECT_EQ(source.partitionCount(), 2);

    Grid target;
    target.copyFrom(source);
    EXPECT_EQ(target.layerCount(), 5);
    EXPECT_EQ(target.cellSize(), 0.5);
    EXPECT_EQ(target.partitionSize(), 64.0);
    EXPECT_EQ(target.centre().x, source.centre().x);
    EXPECT_EQ(target.layerName(4), QStringLiteral("Extra"));
    EXPECT_FALSE(target.layer(4)->isVisible());
    EXPECT_EQ(target.layer(4)->layerKind(), LayerUserDefined);
    EXPECT_EQ(target.layerDefinitions(), source.layerDefinitions());
    int32_t c, r;
    ASSERT_TRUE(target.cellIndexAt(400.0, 520.0, c, r));
    EXPECT_DOUBLE_EQ(cellOf(target, 4, c, r)->mean(), -7.0);
    EXPECT_EQ(target.layerBounds(4).minColumn, source.layerBounds(4).minColumn);
    // The copy owns its cells.
    source.clear(true);
    EXPECT_DOUBLE_EQ(cellOf(target, 4, c, r)->mean(), -7.0);
    EXPECT_FALSE(source.hasOrigin());
    EXPECT_EQ(source.layerCount(), 4);
    EXPECT_EQ(source.cellSize(), 0.5);
}

TEST(GridTest, ClearLayerAndGeometryCopy)
{
    Grid grid(0.0, 0.0, 2.0, false);
    grid.layer(0)->addValue(sounding(1.0, 1.0, 1.0));
    grid.layer(1)->addValue(sounding(1.0, 1.0, 1.0));
    // An index beyond the layers does nothing, while -1 below clears all of them.
    grid.clearLayer(9);
    EXPECT_EQ(grid.partitionCount(), 2);
    grid.clearLayer(0);
    EXPECT_EQ(grid.partitionCount(), 1);
    EXPECT_EQ(grid.usedLayerCount(), 1);
    // Bounds of a layer without partitions read 0, so they can't tell an empty layer from one with
    // partition 0 alone.
    EXPECT_EQ(grid.layerBounds(0).maxColumn, 0);
    grid.clearLayer(-1);
    EXPECT_EQ(grid.partitionCount(), 0);
    EXPECT_TRUE(grid.isEmpty());

    Grid other;
    other.layer(0)->addValue(sounding(900.0, 900.0, 1.0));
    // The other grid's cells belong to its old geometry, so they go when the new one arrives. The
    // new origin is 0 - 64 x 2 = -128.
    grid.copyGeometryTo(other);
    EXPECT_EQ(other.partitionCount(), 0);
    EXPECT_EQ(other.cellSize(), 2.0);
    EXPECT_EQ(other.partitionGeometry().originX(), -128.0);
    EXPECT_EQ(other.cellGeometry().originY(), -128.0);
}

TEST(GridTest, LayerDefinitionLists)
{
    const GridLayerDefinitionList four = GridLayerDefinitionList::fourLayerList();
    EXPECT_TRUE(four.isFourLayerList());
    EXPECT_FALSE(four.isThreeLayerList());
    EXPECT_EQ(four.at(2).cellKind, 1);
    EXPECT_EQ(GridLayerDefinitionList::threeLayerList().at(1).name, QStringLiteral("Intensity"));
    // A new grid's own layers differ from the four-layer list in the confidence cell kind.
    Grid grid;
    EXPECT_FALSE(grid.layerDefinitions().isFourLayerList());
    // Replacing the definitions changes the cell kind of layer 2 from 3 to 1, after which the list
    // matches.
    grid.setLayerDefinitions(four);
    EXPECT_TRUE(grid.layerDefinitions().isFourLayerList());
    EXPECT_EQ(grid.layerDefinitions().at(0).flags, 1);

    GridLayerDefinitionList list = four;
    EXPECT_FALSE(list.removeAt(4));
    // What follows moves down, so Intensity goes from index 3 to 2.
    EXPECT_TRUE(list.removeAt(1));
    EXPECT_FALSE(list.containsKind(LayerReference));
    EXPECT_EQ(list.indexOfKind(LayerIntensity), 2);
    EXPECT_EQ(list.heightLayerCount(), 1);
    EXPECT_FALSE(list.hasUserDefinedLayer());
    list.append({ QStringLiteral("U"), LayerUserDefined, 4 });
    EXPECT_TRUE(list.hasUserDefinedLayer());
    EXPECT_TRUE(list.hasExtendedCells());
    // The added user-defined layer counts as a height layer beside the default one; confidence at
    // 1 and intensity at 2 don't.
    EXPECT_EQ(list.heightLayerIndices(), (QVector<int> { 0, 3 }));
}

TEST(GridTest, PartitionMergeAndCentre)
{
    Partition a(0.0, 0.0, 0, 0, CellKindFull, 1.0, 0);
    Partition b(0.0, 0.0, 0, 0, CellKindFull, 1.0, 0);
    // Neither partition has cells yet, so there is nothing to merge.
    EXPECT_FALSE(a.mergeFrom(b));
    a.allocateCells();
    // Partition b never calls allocateCells: asking for one of its cells is enough to be able to
    // write to it.
    b.cell(5)->add(3.0, true, 0.0, Merge);
    EXPECT_TRUE(a.mergeFrom(b));
    EXPECT_EQ(a.cell(5)->count(), 1u);
    Partition c(0.0, 0.0, 0, 0, CellKindBasic, 1.0, 0);
    c.allocateCells();
    // Cells of another kind can't be added to these, even at the same place and size.
    EXPECT_FALSE(a.mergeFrom(c));
    EXPECT_EQ(a.centre().x, 64.0);
}

TEST(GridTest, PrepareCopyAtANewCellSize)
{
    Grid source(1024.0, 2048.0, 1.0, false);
    source.layer(0)->addValue(sounding(1000.0, 2000.0, -5.0));
    source.layer(0)->addValue(sounding(1090.0, 2000.0, -5.0));
    source.layer(2)->setName(QStringLiteral("Confidence"));

    Grid target;
    // The empty rectangle sets no limit on the area, so all of the source's extent is covered.
    source.prepareCopy(target, Tvl::Math::Rect2D(), 0.5);
    EXPECT_EQ(target.layerName(2), QStringLiteral("Confidence"));
    EXPECT_EQ(target.cellSize(), 0.5);
    EXPECT_EQ(target.partitionSize(), 64.0);
    // Centred on (1024 - 1 + 0.5, 2048 - 1 + 0.5): origin (991.5, 2015.5).
    EXPECT_EQ(target.partitionGeometry().originX(), 991.5);
    EXPECT_EQ(target.partitionGeometry().originY(), 2015.5);
    // The source extent [960, 1216] x [1984, 2112] spans target cells -63..449 and -63..193:
    // partition columns -1..3, rows -1..1, from the corners of both source partitions.
    const LayerBounds b = target.layerBounds(0);
    EXPECT_EQ(b.minColumn, -1);
    EXPECT_EQ(b.maxColumn, 3);
    EXPECT_EQ(b.minRow, -1);
    EXPECT_EQ(b.maxRow, 1);
    // Five columns by three rows, filled in without gaps. Layer 1 had no partitions in the source
    // and gets none.
    EXPECT_EQ(target.layerPartitionCount(0), 15);
    EXPECT_EQ(target.layerPartitionCount(1), 0);

    // The same cell size: this grid's geometry and partitions, or those meeting the area.
    Grid same;
    // A cell size of 0 stands for the source's own.
    source.prepareCopy(same, Tvl::Math::Rect2D(), 0.0);
    EXPECT_EQ(same.centre().x, 1024.0);
    EXPECT_EQ(same.layerPartitionCount(0), 2);
    Grid limited;
    // The area lies between x = 1000 and 1010, inside partition 0, which ends at 1088. The second
    // source partition starts there and is left out.
    source.prepareCopy(limited, Tvl::Math::Rect2D(1000.0, 2010.0, 1010.0, 2000.0), 1.0);
    EXPECT_EQ(limited.layerPartitionCount(0), 1);
    EXPECT_EQ(limited.layer(0)->partitions().begin()->first.column, 0);

    Grid like(0.5);
    like.setOrigin(1024.0, 2048.0, 0.5, false);
    source.layer(1)->setVisible(false);
    // The argument is the grid that is filled: it keeps its own origin and cell size, and takes
    // the layers' visibility and the covered area from the source.
    source.createPartitionsLike(like);
    EXPECT_FALSE(like.layer(1)->isVisible());
    // In 64 m partitions with origin (992, 2016) the source partitions' corners lie in target
    // cells -64, 192 and 448: partition columns -1..3 and rows -1..1.
    EXPECT_EQ(like.layerBounds(0).minColumn, -1);
    EXPECT_EQ(like.layerBounds(0).maxColumn, 3);
    EXPECT_EQ(like.layerBounds(0).maxRow, 1);
}
