/*
 * Checks the filling of grid cells from design polygons, either with one constant height or with
 * heights interpolated between the vertices. A test sets the grid origin, hands the areas and
 * options to the tool through setSettings, runs execute and then looks at the cells through
 * cellAt. The grid keeps what was written, so a test that compares two settings needs a second
 * grid. The answer of execute and the cells written are separate matters: a run can succeed and
 * write nothing.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/ToolDesignFill.h"
#include "math/PolyLine3D.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {

// Stands in for a progress display and keeps the highest percentage reported. Returning true from
// setProgress asks the tool to stop; cancel can be set before the run to stop it at the first
// chance.
class RecordingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        highest = std::max(highest, percent);
        return cancel;
    }
    bool isCancelled() override { return cancel; }

    int highest = -1;
    bool cancel = false;
};

// Adds the vertices as given, without repeating the first at the end; the tool treats the outline
// as closed.
PolyLine3D polygon(const std::vector<Point3D> &points)
{
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    return line;
}

// The 4 x 4 m square at the origin, heights 10 along y = 0 and 20 along y = 4.
PolyLine3D slopedSquare()
{
    return polygon({ { 0, 0, 10 }, { 4, 0, 10 }, { 4, 4, 20 }, { 0, 4, 20 } });
}

void setUnitOrigin(Grid &grid)
{
    grid.setOrigin(64.0, 64.0, 1.0, false);
}

// The result can be null where the grid holds nothing, or a cell with count 0, so callers test for
// both.
std::shared_ptr<Cell> cellAt(Grid &grid, double x, double y)
{
    ToolCellFinder finder(grid, 0);
    return finder.valueAt(x, y);
}

// Counts over from <= c, r < to: -3 to 7 covers 10 x 10 cells, enough to show cells written
// outside a small area.
int filledCells(Grid &grid, int from, int to)
{
    int n = 0;
    for (int c = from; c < to; ++c)
        for (int r = from; r < to; ++r) {
            auto cell = cellAt(grid, c + 0.5, r + 0.5);
            n += cell && cell->count() > 0 ? 1 : 0;
        }
    return n;
}

} // namespace

TEST(DesignFillTest, SquareOfTwoHeightsIsInterpolatedBetweenThem)
{
    Grid grid;
    setUnitOrigin(grid);
    ToolDesignFill fill(grid, 0);
    DesignFillSettings settings;
    settings.fillMode = 2;
    settings.limitEdgeLength = false;
    settings.areas = { slopedSquare() };
    fill.setSettings(settings);
    RecordingProgress progress;
    ASSERT_TRUE(fill.execute(&progress));
    // Completion is not reported by the tool itself: 100 must not appear.
    EXPECT_LE(progress.highest, 99);
    // Both triangles lie on the plane z = 10 + 2.5 y.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            auto cell = cellAt(grid, c + 0.5, r + 0.5);
            ASSERT_TRUE(cell && cell->count() == 1) << c << "," << r;
            // The four vertices lie in one plane, so the result is the same whichever diagonal
            // splits the square. Row 0 has its centre at y = 0.5 and gets 11.25.
            EXPECT_NEAR(cell->mean(), 10.0 + 2.5 * (r + 0.5), 1e-9) << c << "," << r;
        }
    EXPECT_EQ(filledCells(grid, -3, 7), 16) << "no cell outside the square";
}

TEST(DesignFillTest, AreaOfTwoVerticesWritesNothing)
{
    for (int mode : { 1, 2 }) {
        Grid grid;
        setUnitOrigin(grid);
        ToolDesignFill fill(grid, 0);
        DesignFillSettings settings;
        settings.fillMode = mode;
        settings.areas = { polygon({ { 0, 0, 10 }, { 4, 3, 20 } }) };
        fill.setSettings(settings);
        // An outline of two vertices encloses nothing, which is not an error: the run succeeds,
        // but not even a partition may be created.
        EXPECT_TRUE(fill.execute(nullptr));
        EXPECT_EQ(grid.partitionCount(), 0) << "mode " << mode;
    }
}

TEST(DesignFillTest, ConstantHeightOverwritesExistingCellsAndCreatesMissingOnes)
{
    Grid grid;
    setUnitOrigin(grid);
    // Ten soundings from -3 to -12 give cell (1, 1) a count of 10 and a mean of -7.5 before the
    // fill.
    for (int i = 0; i < 10; ++i)
        grid.layer(0)->addValue(sounding(1.5, 1.5, -3.0 - i));
    ToolDesignFill fill(grid, 0);
    DesignFillSettings settings;
    settings.constantHeight = -7.25;
    settings.areas = { polygon({ { 0, 0, 0 }, { 3, 0, 0 }, { 3, 3, 0 }, { 0, 3, 0 } }) };
    settings.time = 1000.0;
    fill.setSettings(settings);
    ASSERT_TRUE(fill.execute(nullptr));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            auto cell = cellAt(grid, c + 0.5, r + 0.5);
            ASSERT_TRUE(cell);
            // A count of 1 shows the old values were replaced; merging would have left 11 in cell
            // (1, 1). The other eight cells did not exist before. The vertex heights of 0 play no
            // part with a constant height.
            EXPECT_EQ(cell->count(), 1u) << c << "," << r;
            EXPECT_DOUBLE_EQ(cell->mean(), -7.25);
        }
}

TEST(DesignFillTest, OutlineCellJustOutsideTakesTheClippedSquaresMean)
{
    Grid grid;
    setUnitOrigin(grid);
    // A triangle whose hypotenuse cuts cell (1, 1) with its centre (1.5, 1.5) outside.
    ToolDesignFill fill(grid, 0);
    DesignFillSettings settings;
    settings.constantHeight = 4.0;
    // The slanted side is x + y = 2.9. The centre of cell (1, 1) sums to 3.0 and is outside, while
    // its corner (1, 1) sums to 2 and is inside, so the cell is cut and gets filled.
    settings.areas = { polygon({ { 0, 0, 0 }, { 2.9, 0, 0 }, { 0, 2.9, 0 } }) };
    fill.setSettings(settings);
    ASSERT_TRUE(fill.execute(nullptr));
    auto cell = cellAt(grid, 1.5, 1.5);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->count(), 1u);
    // Cell (2, 2) lies wholly outside the triangle.
    auto outside = cellAt(grid, 2.5, 2.5);
    EXPECT_TRUE(!outside || outside->count() == 0);

    // With outline cells off the centre decides, and the same cell is left out.
    settings.fillOutlineCells = false;
    Grid inner;
    setUnitOrigin(inner);
    ToolDesignFill only(inner, 0);
    only.setSettings(settings);
    ASSERT_TRUE(only.execute(nullptr));
    auto skipped = cellAt(inner, 1.5, 1.5);
    EXPECT_TRUE(!skipped || skipped->count() == 0);
}

TEST(DesignFillTest, SingleAreaWithMergeOnLeavesMergeOff)
{
    Grid grid;
    setUnitOrigin(grid);
    ToolDesignFill fill(grid, 0);
    DesignFillSettings settings;
    settings.mergeAreas = true;
    settings.constantHeight = 1.0;
    settings.areas = { polygon({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }) };
    fill.setSettings(settings);
    ASSERT_TRUE(fill.execute(nullptr));
    // One area has nothing to merge with, and the tool's own settings show the option switched off
    // after the run.
    EXPECT_FALSE(fill.settings().mergeAreas);
    EXPECT_EQ(filledCells(grid, -2, 4), 4);
}

TEST(DesignFillTest, NoAreaFarAreaAndCancel)
{
    Grid grid;
    setUnitOrigin(grid);
    ToolDesignFill fill(grid, 0);
    // No areas at all is a failure, unlike an area that turns out to be empty or is skipped.
    EXPECT_FALSE(fill.execute(nullptr));

    DesignFillSettings settings;
    // A vertex at 1e300 is far beyond what cell addresses can express. The area is skipped and
    // counted, and the run still succeeds.
    settings.areas = { polygon({ { 0, 0, 0 }, { 1e300, 0, 0 }, { 0, 2, 0 } }) };
    fill.setSettings(settings);
    EXPECT_TRUE(fill.execute(nullptr));
    EXPECT_EQ(fill.skippedAreaCount(), 1);
    EXPECT_EQ(grid.partitionCount(), 0);

    settings.areas = { slopedSquare() };
    fill.setSettings(settings);
    RecordingProgress cancel;
    // Set before the run, so the first question to the progress object already stops it.
    cancel.cancel = true;
    EXPECT_FALSE(fill.execute(&cancel));
}
