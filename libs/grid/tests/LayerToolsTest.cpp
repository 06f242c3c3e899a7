/*
 * Runs the layer copy, cell eraser and line hit tools on small grids and compares the resulting
 * cells with values worked out by hand. Soundings go in through a layer's addValue, a tool is
 * built on the grid and executed, and cellAt or countAt reads the outcome back through a
 * ToolCellFinder. Since setUnitOrigin puts a cell corner at (0, 0), cell indices follow directly
 * from coordinates. The tools change the grid they are given, so tests that compare several
 * erasures build a new grid for each.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolCellEraser.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/ToolHitCellsByLine.h"
#include "grid/tools/ToolLayerCopy.h"
#include "grid/tools/ToolLayerCopyToReference.h"
#include "math/PolyLine3D.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::Math::Rect2D;

namespace {

using CellList = std::vector<std::pair<int32_t, int32_t>>;

// Stands in for a progress display and can cancel a tool after a set number of reports. The
// default limit is so high that a normal run does not reach it.
class CountingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        last = percent;
        // Counts first and compares afterwards: with cancelAfter 0 the first report already
        // returns true, with 2 the third one does.
        return ++calls > cancelAfter;
    }
    // Reads the counter without raising it, so asking does not bring the cancel closer.
    bool isCancelled() override { return calls > cancelAfter; }

    int calls = 0;
    int cancelAfter = 1 << 30;
    int last = -1;
};

// Origin (0, 0): cell (c, r) spans [c·size, (c + 1)·size).
void setUnitOrigin(Grid &grid, double cellSize)
{
    // The offset grows with the cell size to keep the corner at (0, 0): 64 for 1 m cells, 128 for
    // 2 m cells.
    grid.setOrigin(64.0 * cellSize, 64.0 * cellSize, cellSize, false);
}

std::shared_ptr<Cell> cellAt(Grid &grid, int32_t layer, double x, double y)
{
    ToolCellFinder finder(grid, layer);
    return finder.valueAt(x, y);
}

// A missing cell and a cell without accepted soundings both give 0, so callers need not know
// whether a tool emptied the cell or removed its partition.
uint32_t countAt(Grid &grid, int32_t layer, double x, double y)
{
    auto cell = cellAt(grid, layer, x, y);
    return cell ? cell->count() : 0;
}

// Puts the cells in order of column, then row. Expected lists have to be written in that order
// too, as they are compared element by element.
CellList sorted(const ToolHitCellsByLine::CellSet &set)
{
    CellList list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

PolyLine3D line(const std::vector<std::pair<double, double>> &xy)
{
    PolyLine3D l;
    for (const auto &p : xy)
        l.addPoint(Point3D(p.first, p.second, 0.0));
    return l;
}

} // namespace

TEST(LayerCopyTest, TwiceTheCellSizeMergesFourCellsIntoTheirMean)
{
    Grid source;
    setUnitOrigin(source, 1.0);
    // Cells (0..1, 0..1) with means 1, 2, 3 and 4 (the first from two soundings).
    source.layer(0)->addValue(sounding(0.2, 0.2, 0.5));
    // Cell (0, 0) now holds 0.5 and 1.5, which gives the mean 1.0.
    source.layer(0)->addValue(sounding(0.7, 0.7, 1.5));
    source.layer(0)->addValue(sounding(1.5, 0.5, 2.0));
    source.layer(0)->addValue(sounding(0.5, 1.5, 3.0));
    source.layer(0)->addValue(sounding(1.5, 1.5, 4.0));

    Grid target;
    setUnitOrigin(target, 2.0);
    ToolLayerCopyToReference copy(target, 0, source, 0, AttributeMean);
    ASSERT_TRUE(copy.execute(nullptr));
    // (1.0, 1.0) is the centre of the 2 m cell that spans 0 to 2 both ways and takes in all four
    // source cells.
    auto cell = cellAt(target, 0, 1.0, 1.0);
    ASSERT_TRUE(cell);
    // One value per source cell arrives, not one per sounding. The mean is (1 + 2 + 3 + 4) / 4 =
    // 2.5, where the five soundings would give 2.2, and the minimum is the cell mean 1.0 instead
    // of 0.5.
    EXPECT_EQ(cell->count(), 4u);
    EXPECT_DOUBLE_EQ(cellAttributeValue(*cell, AttributeMean), 2.5);
    EXPECT_DOUBLE_EQ(cellAttributeValue(*cell, AttributeMinimum), 1.0);
    EXPECT_DOUBLE_EQ(cellAttributeValue(*cell, AttributeMaximum), 4.0);
}

TEST(LayerCopyTest, ReferenceCopyIsTheSameTwiceAndSkipsRejectedOnlyCells)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    grid.layer(0)->addValue(sounding(3.5, 3.5, -7.0));
    grid.layer(0)->addValue(sounding(5.5, 5.5, -9.0, true));
    // The second run has to replace the first result; if it added to it, the count would be 2.
    for (int run = 0; run < 2; ++run) {
        // Without a second grid the copy stays within this one and goes from layer 0 to layer 1.
        ToolLayerCopyToReference copy(grid, 0, AttributeMean);
        ASSERT_TRUE(copy.execute(nullptr));
        auto cell = cellAt(grid, 1, 3.5, 3.5);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->count(), 1u);
        EXPECT_DOUBLE_EQ(cellAttributeValue(*cell, AttributeMean), -7.0);
        EXPECT_EQ(countAt(grid, 1, 5.5, 5.5), 0u);
    }
}

TEST(LayerCopyTest, EmptySourceStillClearsTheTarget)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    // An old value in the target layer, while source layer 0 stays empty. The copy must succeed
    // and still remove it.
    grid.layer(1)->addValue(sounding(1.5, 1.5, 2.0));
    ToolLayerCopyToReference copy(grid, 0, AttributeMean);
    EXPECT_TRUE(copy.execute(nullptr));
    EXPECT_EQ(grid.layerPartitionCount(1), 0);
}

TEST(LayerCopyTest, CancelStopsTheCopy)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    grid.layer(0)->addValue(sounding(1.5, 1.5, 2.0));
    CountingProgress progress;
    // Cancels at the first progress report, which execute passes on as false.
    progress.cancelAfter = 0;
    ToolLayerCopyToReference copy(grid, 0, AttributeMean);
    EXPECT_FALSE(copy.execute(&progress));
}

TEST(LayerCopyTest, LayerCopyTakesOnlyLayersBothGridsHave)
{
    Grid source;
    setUnitOrigin(source, 1.0);
    // Each layer gets its own height, 1.0 + i, so a value copied into the wrong layer would show.
    for (int32_t i = 0; i < source.layerCount(); ++i)
        source.layer(i)->addValue(sounding(2.5, 2.5, 1.0 + i));
    Grid target;
    setUnitOrigin(target, 1.0);
    target.setLayerCount(2);
    ASSERT_EQ(target.layerCount(), 2);

    ToolLayerCopy copy(target, source, true, std::set<int32_t>());
    // Each index that both grids have is paired with itself; source layer 2 has no partner in the
    // target.
    EXPECT_EQ(copy.pairs(), (std::set<ToolLayerCopy::LayerPair> { { 0, 0 }, { 1, 1 } }));
    CountingProgress progress;
    ASSERT_TRUE(copy.execute(&progress));
    for (int32_t i = 0; i < 2; ++i) {
        auto cell = cellAt(target, i, 2.5, 2.5);
        ASSERT_TRUE(cell);
        EXPECT_DOUBLE_EQ(cellAttributeValue(*cell, AttributeMean), 1.0 + i);
        EXPECT_EQ(countAt(source, i, 2.5, 2.5), 0u) << "source layer " << i << " cleared";
    }
    // Clearing is limited to the copied layers: layer 2 was not paired and keeps its sounding.
    EXPECT_EQ(countAt(source, 2, 2.5, 2.5), 1u);
    EXPECT_FALSE(ToolLayerCopy(target, source, false, std::set<int32_t>()).execute(nullptr));
}

TEST(LayerCopyTest, PairsOutsideEitherGridAreDropped)
{
    Grid source;
    Grid target;
    target.setLayerCount(2);
    // A pair names the source layer first, then the target layer. The target has layers 0 and 1,
    // so { 1, 2 } points past its end, and { -1, 0 } has no source layer; { 3, 1 } is valid just
    // in this reading.
    ToolLayerCopy copy(target, source, false,
        std::set<ToolLayerCopy::LayerPair> { { 3, 1 }, { 1, 2 }, { -1, 0 }, { 2, 0 } });
    EXPECT_EQ(copy.pairs(), (std::set<ToolLayerCopy::LayerPair> { { 2, 0 }, { 3, 1 } }));
}

TEST(CellEraserTest, WholeLayerWithoutPolygonRemovesEveryPartition)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    grid.layer(0)->addValue(sounding(1.5, 1.5, 2.0));
    // Far enough east to lie in another partition than the first sounding, so the eraser has more
    // than one to remove.
    grid.layer(0)->addValue(sounding(300.5, 1.5, 2.0));
    ToolCellEraser eraser(grid, 0);
    // The refused range must leave no filter behind, or the erase below would not take the whole
    // layer.
    EXPECT_FALSE(eraser.setTimeRange(0.0, 10.0)) << "kind 1 keeps no times";
    EXPECT_FALSE(eraser.hasTimeFilter());
    EXPECT_TRUE(eraser.execute(nullptr));
    EXPECT_EQ(grid.layerPartitionCount(0), 0);
}

TEST(CellEraserTest, PolygonClearsOnlyCellsWhoseCentreIsInside)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            grid.layer(0)->addValue(sounding(c + 0.5, r + 0.5, 1.0));
    // Triangle below the diagonal x = y: centres (c + 0.5, r + 0.5) with r < c are inside.
    ToolCellEraser eraser(grid, 0, line({ { 0.0, 0.0 }, { 4.0, 0.0 }, { 4.0, 4.0 } }));
    ASSERT_TRUE(eraser.execute(nullptr));
    // Cell (2, 1) has its centre (2.5, 1.5) inside and is cleared. Cell (1, 1) has its centre
    // exactly on the edge x = y and is expected to stay.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(countAt(grid, 0, c + 0.5, r + 0.5), r < c ? 0u : 1u) << c << "," << r;
    // Unlike an erase of the whole layer, which removes partitions, a polygon just empties cells.
    EXPECT_GT(grid.layerPartitionCount(0), 0) << "cleared cells stay in their partitions";
}

TEST(CellEraserTest, RectangleClearsItsCells)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    for (int c = 0; c < 4; ++c)
        grid.layer(0)->addValue(sounding(c + 0.5, 0.5, 1.0));
    // The right edge at 2.5 runs through the centre of cell 2, which still counts as held, so
    // cells 1 and 2 are cleared.
    ToolCellEraser eraser(grid, 0, Rect2D(1.0, 1.0, 2.5, 0.0));
    ASSERT_TRUE(eraser.execute(nullptr));
    EXPECT_EQ(countAt(grid, 0, 0.5, 0.5), 1u);
    EXPECT_EQ(countAt(grid, 0, 1.5, 0.5), 0u);
    EXPECT_EQ(countAt(grid, 0, 2.5, 0.5), 0u);
    EXPECT_EQ(countAt(grid, 0, 3.5, 0.5), 1u);
}

// A rectangle takes the cells whose centre it holds, as its own outline given as a polygon
// does; the cells its edges only pass through stay.
TEST(CellEraserTest, RectangleDecidesEveryCellByItsCentre)
{
    struct Case
    {
        const char *name;
        Rect2D rect; // left, top, right, bottom
        CellList cleared; // (column, row), by hand from the centres (c + 0.5, r + 0.5)
    };
    // In the mid-cell case x from 0.7 to 3.3 holds the centres 1.5 and 2.5, and y from 1.6 to 4.2
    // holds 2.5 and 3.5. Column 0 and column 3 are partly covered but stay. The last rectangle
    // ends at x = 2.4, short of the centre 2.5, so it clears nothing.
    const std::vector<Case> cases = {
        { "edges on cell boundaries", Rect2D(1.0, 3.0, 3.0, 1.0), { { 1, 1 }, { 1, 2 }, { 2, 1 }, { 2, 2 } } },
        { "edges mid-cell", Rect2D(0.7, 4.2, 3.3, 1.6), { { 1, 2 }, { 1, 3 }, { 2, 2 }, { 2, 3 } } },
        { "inside one cell, off its centre", Rect2D(2.1, 2.9, 2.4, 2.6), {} },
    };
    // Takes a function that builds the eraser, because the eraser needs the grid created in here.
    // A full 6 x 6 block per call keeps one erase from affecting the next.
    const auto erasedCells = [](auto makeEraser) {
        Grid grid;
        setUnitOrigin(grid, 1.0);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                grid.layer(0)->addValue(sounding(c + 0.5, r + 0.5, 1.0));
        EXPECT_TRUE(makeEraser(grid).execute(nullptr));
        // Filled column by column with rising rows, the order of the expected lists, so no sort is
        // needed.
        CellList cleared;
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                if (countAt(grid, 0, c + 0.5, r + 0.5) == 0)
                    cleared.emplace_back(c, r);
        return cleared;
    };
    for (const Case &c : cases) {
        const Rect2D &r = c.rect;
        EXPECT_EQ(erasedCells([&](Grid &grid) { return ToolCellEraser(grid, 0, r); }), c.cleared)
            << c.name << ": rectangle";
        // The same outline, counter-clockwise from the bottom left.
        const PolyLine3D outline
            = line({ { r.left, r.bottom }, { r.right, r.bottom }, { r.right, r.top }, { r.left, r.top } });
        EXPECT_EQ(erasedCells([&](Grid &grid) { return ToolCellEraser(grid, 0, outline); }), c.cleared)
            << c.name << ": polygon";
    }
}

TEST(CellEraserTest, TimeFilterClearsCellsWhoseSpanMeetsTheRange)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    // The time filter needs cells that keep times, hence a layer of the extended kind. It is added
    // last, so its index is layerCount() - 1.
    ASSERT_TRUE(grid.addLayer("timed", 0, CellKindExtended));
    const int32_t layer = grid.layerCount() - 1;
    // Spans [100, 200], [250, 260], [300, 400], [500, 500].
    const std::vector<std::pair<double, double>> spans
        = { { 100, 200 }, { 250, 260 }, { 300, 400 }, { 500, 500 } };
    // Two soundings per cell set the first and last time of its span; the fourth cell gets the
    // same time twice.
    for (size_t i = 0; i < spans.size(); ++i) {
        grid.layer(layer)->addValue(sounding(i + 0.5, 0.5, 1.0, false, spans[i].first));
        grid.layer(layer)->addValue(sounding(i + 0.5, 0.5, 1.0, false, spans[i].second));
    }
    ToolCellEraser eraser(grid, layer);
    // The limits come in reverse order and are still accepted, as the range from 200 to 300.
    ASSERT_TRUE(eraser.setTimeRange(300.0, 200.0));
    ASSERT_TRUE(eraser.execute(nullptr));
    // [200, 300] meets the first span at 200 and the third at 300, boundaries included.
    const std::vector<uint32_t> expected = { 0u, 0u, 0u, 2u };
    // A cell is cleared as a whole: in the first one the sounding at time 100 goes too, though it
    // lies outside the range. The last cell, at 500, keeps both of its soundings.
    for (size_t i = 0; i < spans.size(); ++i)
        EXPECT_EQ(countAt(grid, layer, i + 0.5, 0.5), expected[i]) << i;
}

TEST(HitCellsTest, LinesHitTheCellsTheyMeet)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<double, double>> vertices;
        CellList expected;
    };
    // The first line reaches y = 1 at x = 1.5, so it leaves row 0 in the middle of column 1 and
    // meets both (1, 0) and (1, 1). A line through a corner or along a boundary hits the cells on
    // all sides of it, at the origin also those with negative indices. The single vertex at y =
    // -1.7 lies in row -2, since indices round down and not towards zero. A cell met by two
    // segments is listed once.
    const std::vector<Case> cases = {
        { "centre (0,0) to centre (2,1)", { { 0.5, 0.5 }, { 2.5, 1.5 } },
            { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 2, 1 } } },
        { "diagonal through a corner", { { 0.5, 0.5 }, { 1.5, 1.5 } },
            { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } } },
        { "along a row boundary", { { 0.5, 1.0 }, { 2.5, 1.0 } },
            { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 } } },
        { "from the origin", { { 0.0, 0.0 }, { 0.5, 0.5 } },
            { { -1, -1 }, { -1, 0 }, { 0, -1 }, { 0, 0 } } },
        { "single vertex", { { 3.2, -1.7 } }, { { 3, -2 } } },
        { "two segments share a cell", { { 0.5, 0.5 }, { 0.5, 1.5 }, { 0.7, 0.6 } },
            { { 0, 0 }, { 0, 1 } } },
    };
    Grid grid;
    setUnitOrigin(grid, 1.0);
    for (const Case &c : cases) {
        // A new tool per case keeps hits of an earlier line out of the result; the grid can be
        // shared because the search does not change it.
        ToolHitCellsByLine tool(grid, 0, line(c.vertices));
        EXPECT_TRUE(tool.execute(nullptr)) << c.name;
        EXPECT_EQ(sorted(tool.hitCells()), c.expected) << c.name;
    }
    EXPECT_EQ(grid.partitionCount(), 0) << "the search creates nothing";
}

TEST(HitCellsTest, EmptyLineGivesFalseAndNoCells)
{
    Grid grid;
    setUnitOrigin(grid, 1.0);
    // Built without a line, so there are no vertices to follow and execute reports false.
    ToolHitCellsByLine tool(grid, 0);
    EXPECT_FALSE(tool.execute(nullptr));
    EXPECT_TRUE(tool.hitCells().empty());
}
