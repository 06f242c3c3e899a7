/*
 * Feeds points, soundings and lines to the grid updaters and reads the cells back to check what
 * was written. The updaters share the grid but differ in which layers they write and in how a new
 * value meets an old one: merged, overwritten, or added to the mean. Several tests also count
 * partitions, since an updater that should write nothing must not leave an empty partition behind.
 * Later steps of a test often build on the cells that earlier steps left.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "grid/updaters/GridUpdaterDredging.h"
#include "grid/updaters/GridUpdaterEx.h"
#include "grid/updaters/GridUpdaterMulti.h"
#include "math/PolyLine3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// Origin (0, 0) with the given cell size.
void makeGrid(Grid &grid, double cellSize = 1.0)
{
    // The middle of partition (0, 0) lies 64 cells from its corner, so the point grows with the
    // cell size: for size 2 it is 128 and a partition is 256 wide.
    grid.setOrigin(64.0 * cellSize, 64.0 * cellSize, cellSize, false);
}

// Null means that the layer has no partition there; a cell that was never written in an existing
// partition comes back with count 0. The tests use both to tell "nothing created" from "nothing
// written".
std::shared_ptr<Cell> cellAt(Grid &grid, int32_t layer, double x, double y)
{
    return ToolCellFinder(grid, layer).valueAt(x, y);
}

PolyLine3D lineOf(std::initializer_list<Point3D> points)
{
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    return line;
}

Tvl::Data::PingBeam beamWithExtras(double x, double y, double z, bool rejected)
{
    Tvl::Data::PingBeam beam = sounding(x, y, z, rejected, 1000.0);
    // These values are exact in float, so they can be compared with doubles later without a
    // tolerance.
    beam.intensity = 55.0f;
    beam.thu = 0.25f;
    beam.tvu = 0.125f;
    return beam;
}

} // namespace

TEST(UpdatersTest, PlainUpdaterMerges)
{
    Grid grid;
    makeGrid(grid);
    GridUpdater updater(grid, 1);
    // Both points fall in cell (3, 3), whose mean becomes (-2 - 4) / 2 = -3.
    updater.addPoint(3.5, 3.5, -2.0);
    updater.addPoint(3.2, 3.7, -4.0);
    auto cell = cellAt(grid, 1, 3.5, 3.5);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 2u);
    EXPECT_DOUBLE_EQ(cell->mean(), -3.0);
    EXPECT_EQ(grid.layerPartitionCount(0), 0);
}

TEST(UpdatersTest, MultiFeedsTheExtraLayers)
{
    Grid grid;
    makeGrid(grid);
    // Layer 4 lies beyond the four layers of a new grid and has to be added before the updater is
    // given its index.
    grid.setLayerCount(5);
    // After the main layer come the layers for intensity, thu and tvu, here 3, 2 and 4.
    GridUpdaterMulti updater(grid, 0, 3, 2, 4);
    updater.addSounding(beamWithExtras(1.5, 1.5, -7.0, false));
    updater.addSounding(beamWithExtras(1.5, 1.5, -9.0, true));
    auto main = cellAt(grid, 0, 1.5, 1.5);
    EXPECT_EQ(main->count(), 1u);
    EXPECT_EQ(main->rejectedCount(), 1u);
    EXPECT_DOUBLE_EQ(main->mean(), -7.0);
    auto intensity = cellAt(grid, 3, 1.5, 1.5);
    // The rejected sounding is counted in the main layer but does not reach the extra ones.
    EXPECT_EQ(intensity->count(), 1u);
    EXPECT_DOUBLE_EQ(intensity->mean(), 55.0);
    EXPECT_DOUBLE_EQ(cellAt(grid, 2, 1.5, 1.5)->mean(), 0.25);
    EXPECT_DOUBLE_EQ(cellAt(grid, 4, 1.5, 1.5)->mean(), 0.125);
    EXPECT_EQ(grid.layerPartitionCount(1), 0);
}

// A batch: the first finite sounding places the grid, soundings that are not finite or lie too
// far out are skipped and counted in every layer they meet, rejected ones reach the main layer
// only. The extra layer takes the intensity, so the sounding without a height still counts there.
TEST(UpdatersTest, MultiBatchSkipsAndFeedsAsOneByOne)
{
    Grid grid;
    grid.setLayerCount(5);
    GridUpdaterMulti updater(grid, 0, 3, -1, -1);
    const double nan = std::nan("");
    std::vector<Tvl::Data::PingBeam> batch = { beamWithExtras(nan, 1.0, -1.0, false),
        beamWithExtras(10.5, 20.5, -7.0, false), beamWithExtras(10.5, 20.5, -9.0, true),
        beamWithExtras(1e300, 20.5, -1.0, false), beamWithExtras(500.5, 20.5, -3.0, false),
        beamWithExtras(10.7, 20.7, -8.0, false), beamWithExtras(10.5, 20.5, nan, false) };
    for (int i = 0; i < 20; ++i) // more than the look-ahead, over two partitions
        batch.push_back(beamWithExtras(i % 2 ? 500.5 : 10.5, 20.5, -5.0, false));
    updater.addSoundings(batch.data(), batch.size());
    // The main layer skips three: no x, x = 1e300 and no height. The intensity layer skips only
    // the first two.
    EXPECT_EQ(grid.skippedValueCount(), 3 + 2);
    auto first = cellAt(grid, 0, 10.5, 20.5);
    ASSERT_TRUE(first);
    // The accepted soundings are -7, -8 and ten of -5, which makes 12; the rejected -9 stays out
    // of count and mean.
    EXPECT_EQ(first->count(), 12u);
    EXPECT_EQ(first->rejectedCount(), 1u);
    EXPECT_DOUBLE_EQ(first->mean(), (-7.0 - 8.0 - 50.0) / 12.0);
    auto far = cellAt(grid, 0, 500.5, 20.5);
    ASSERT_TRUE(far);
    // One of -3 and the ten with odd i.
    EXPECT_EQ(far->count(), 11u);
    EXPECT_DOUBLE_EQ(far->mean(), (-3.0 - 50.0) / 11.0);
    // The same 12 plus the sounding without a height.
    EXPECT_EQ(cellAt(grid, 3, 10.5, 20.5)->count(), 13u);
    EXPECT_EQ(grid.layerPartitionCount(4), 0);
}

TEST(UpdatersTest, MultiWithMissingLayers)
{
    Grid grid;
    makeGrid(grid);
    GridUpdaterMulti rejectedOnly(grid, 0, 3, -1, -1);
    rejectedOnly.addSounding(beamWithExtras(1.5, 1.5, -9.0, true));
    EXPECT_EQ(cellAt(grid, 0, 1.5, 1.5)->rejectedCount(), 1u);
    EXPECT_EQ(grid.layerPartitionCount(3), 0);

    // Both -1 and an index beyond the last layer, here 9, mean that no layer is written.
    GridUpdaterMulti noMain(grid, -1, 3, -1, 9);
    noMain.addSounding(beamWithExtras(1.5, 1.5, -9.0, false));
    // The cell can be read because rejectedOnly made the partition in layer 0; noMain added
    // nothing to it.
    EXPECT_EQ(cellAt(grid, 0, 1.5, 1.5)->count(), 0u);
    EXPECT_EQ(cellAt(grid, 3, 1.5, 1.5)->count(), 1u);
    // One partition in layer 0 from the first updater and one in layer 3 from the second.
    EXPECT_EQ(grid.partitionCount(), 2);
}

TEST(UpdatersTest, ExAreaFilter)
{
    const PolyLine3D square
        = lineOf({ { 0.0, 0.0 }, { 10.0, 0.0 }, { 10.0, 10.0 }, { 0.0, 10.0 } });
    struct Row
    {
        const char *what;
        PolyLine3D area;
        bool exclude;
        // Whether the sounding at (5.5, 5.5) and the one at (20.5, 5.5) are expected to get
        // through.
        bool inside, outside;
    };
    // A single vertex makes no area, so nothing is filtered, not even with exclude set.
    const Row rows[] = {
        { "include", square, false, true, false },
        { "exclude", square, true, false, true },
        { "one vertex", lineOf({ { 5.0, 5.0 } }), true, true, true },
        { "none", PolyLine3D(), false, true, true },
    };
    for (const Row &row : rows) {
        Grid grid;
        makeGrid(grid);
        GridUpdaterEx updater(grid, 0, false, false, row.area, row.exclude);
        updater.addSounding(sounding(5.5, 5.5, -1.0));
        updater.addSounding(sounding(20.5, 5.5, -1.0));
        // Both points lie in the same partition and in each row at least one gets through, so the
        // filtered one has an empty cell to read and not a null pointer.
        EXPECT_EQ(cellAt(grid, 0, 5.5, 5.5)->count(), row.inside ? 1u : 0u) << row.what;
        EXPECT_EQ(cellAt(grid, 0, 20.5, 5.5)->count(), row.outside ? 1u : 0u) << row.what;
    }
}

TEST(UpdatersTest, ExOverwriteModes)
{
    Grid grid;
    makeGrid(grid);
    grid.layer(1)->setCellKind(CellKindExtended);
    // The two flags select the mode: false, false merges; true, true overwrites only with a newer
    // time; true, false overwrites regardless of time.
    GridUpdaterEx merge(grid, 1, false, false, PolyLine3D(), false);
    merge.addScratch(2.5, 2.5, -3.0, 1000.0);
    merge.addScratch(2.5, 2.5, -5.0, 1000.0);
    GridUpdaterEx newer(grid, 1, true, true, PolyLine3D(), false);
    // An equal time is not newer, so the cell keeps its two values; 1001.0 below replaces them
    // with one.
    newer.addScratch(2.5, 2.5, -8.0, 1000.0);
    EXPECT_EQ(cellAt(grid, 1, 2.5, 2.5)->count(), 2u);
    newer.addScratch(2.5, 2.5, -8.0, 1001.0);
    EXPECT_EQ(cellAt(grid, 1, 2.5, 2.5)->count(), 1u);
    EXPECT_DOUBLE_EQ(cellAt(grid, 1, 2.5, 2.5)->mean(), -8.0);
    GridUpdaterEx always(grid, 1, true, false, PolyLine3D(), false);
    // Time 10 is older than 1001 but still replaces the value, and the cell's newest time goes
    // back with it.
    always.addScratch(2.5, 2.5, -1.0, 10.0);
    EXPECT_DOUBLE_EQ(cellAt(grid, 1, 2.5, 2.5)->mean(), -1.0);
    EXPECT_EQ(cellAt(grid, 1, 2.5, 2.5)->newestTime(), 10.0);
}

TEST(UpdatersTest, StaleLayerIndicesWriteNothing)
{
    Grid grid;
    makeGrid(grid);
    // Index 4 is the first one past the default layers. The updaters do not move a bad index to
    // the nearest layer, as ToolCellFinder does, since that would write into the wrong one.
    for (int32_t stale : { -1, 4, 7 }) {
        GridUpdaterEx ex(grid, stale, false, false, PolyLine3D(), false);
        ex.addScratch(1.5, 1.5, -2.0, 0.0);
        // Empty cells are allowed here, so with a valid layer the calls below could add a
        // partition; the count of 0 shows that the index was refused.
        GridUpdaterDredging dredging(grid, stale, true, Overwrite);
        dredging.updateAlongLine(lineOf({ { 1.5, 1.5, -2.0 } }), 0.0);
        dredging.distributeVolume(lineOf({ { 1.5, 1.5, 3.0 } }), 0.0);
    }
    EXPECT_EQ(grid.partitionCount(), 0);
}

TEST(UpdatersTest, DistributeVolume)
{
    Grid grid;
    makeGrid(grid, 2.0);
    // Cells (0, 0) and (1, 0) of size 2 at mean -5 and -3.
    grid.layer(0)->addValue(sounding(1.0, 1.0, -5.0));
    grid.layer(0)->addValue(sounding(3.0, 1.0, -3.0));
    GridUpdaterDredging updater(grid, 0, false, AddToMean);
    // The z of each point is a volume. The first two points lie in cell (0, 0) and the last two in
    // (1, 0); the total is shared evenly between the cells, not by what fell in each.
    updater.distributeVolume(
        lineOf({ { 0.5, 0.5, 1.0 }, { 1.5, 1.5, 3.0 }, { 2.5, 0.5, 2.0 }, { 3.5, 1.5, 2.0 } }),
        50.0);
    // 8 m3 / 2 cells / 4 m2 = 1 m each.
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 1.0, 1.0)->mean(), -4.0);
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 3.0, 1.0)->mean(), -2.0);
    // AddToMean shifts the mean without counting as another sounding.
    EXPECT_EQ(cellAt(grid, 0, 1.0, 1.0)->count(), 1u);

    // Nothing for no positive volume, nor for empty cells without emptyToo.
    updater.distributeVolume(lineOf({ { 0.5, 0.5, -1.0 }, { 1.5, 1.5, 1.0 } }), 50.0);
    // The volumes are summed with their signs: -1 + 1 = 0 changes nothing. Taking only the 1 would
    // have raised the cell by 1 / 4 m.
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 1.0, 1.0)->mean(), -4.0);
    updater.distributeVolume(lineOf({ { 5.0, 1.0, 4.0 } }), 50.0);
    EXPECT_EQ(cellAt(grid, 0, 5.0, 1.0)->count(), 0u);

    GridUpdaterDredging emptyToo(grid, 0, true, AddToMean);
    // With a partition 256 wide, x = 1000 lies in column 3, which does not exist yet and is
    // created. An empty cell starts from 0, so its mean becomes the added height.
    emptyToo.distributeVolume(lineOf({ { 5.0, 1.0, 4.0 }, { 1000.0, 1.0, 4.0 } }), 50.0);
    // 8 m3 / 2 cells / 4 m2 again.
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 5.0, 1.0)->mean(), 1.0);
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 1000.0, 1.0)->mean(), 1.0);
}

TEST(UpdatersTest, UpdateAlongLine)
{
    Grid grid;
    makeGrid(grid);
    grid.layer(0)->addValue(sounding(0.5, 0.5, -5.0));
    const PolyLine3D line
        = lineOf({ { 0.5, 0.5, -6.0 }, { 1.5, 0.5, -6.0 }, { 500.0, 0.5, -6.0 } });
    GridUpdaterDredging fill(grid, 0, false, FillWhenDeeper);
    fill.updateAlongLine(line, 10.0);
    // -6 is deeper than -5, and the mean becomes -6 itself, not the -5.5 that merging the two
    // would give, although the count goes up to 2.
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 0.5, 0.5)->mean(), -6.0);
    EXPECT_EQ(cellAt(grid, 0, 0.5, 0.5)->count(), 2u);
    // Without leave to fill empty cells the second point is ignored, and the third does not create
    // a partition.
    EXPECT_EQ(cellAt(grid, 0, 1.5, 0.5)->count(), 0u);
    EXPECT_FALSE(cellAt(grid, 0, 500.0, 0.5));

    GridUpdaterDredging fillEmpty(grid, 0, true, FillWhenDeeper);
    fillEmpty.updateAlongLine(
        lineOf({ { 1.5, 0.5, -6.5 }, { 500.0, 0.5, -6.5 }, { 0.5, 0.5, -5.5 } }), 10.0);
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 1.5, 0.5)->mean(), -6.5);
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 500.0, 0.5)->mean(), -6.5);
    // -5.5 is shallower than the -6 already there, so this cell stays as it was.
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 0.5, 0.5)->mean(), -6.0);

    GridUpdaterDredging overwrite(grid, 0, false, OverwriteIfNewer);
    overwrite.updateAlongLine(lineOf({ { 0.5, 0.5, -2.0 } }), 10.0);
    EXPECT_DOUBLE_EQ(cellAt(grid, 0, 0.5, 0.5)->mean(), -2.0);
    // The value was replaced, not merged, so the count drops from 2 to 1.
    EXPECT_EQ(cellAt(grid, 0, 0.5, 0.5)->count(), 1u);
}
