/*
 * Checks the volumes between a survey layer and a reference layer inside a polygon. Each cell
 * contributes its height difference, survey minus reference, times the part of its area that the
 * polygon covers. The tests use constant differences, so an expected volume is simply a height
 * times 90.1875. Results are left in public members of the tool, and the answer of execute tells
 * whether they may be used.
 */
#include "GridTestUtil.h"
#include "grid/Grid.h"
#include "grid/tools/ToolDredgeVolume.h"
#include "math/PolyLine3D.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;
using Tvl::Math::PolyLine3D;
using Tvl::Math::Point3D;

namespace {

// Origin (0, 0), 1 m cells, survey 0.5 m above the reference in cells 0..11 x 0..11.
void dredgeGrid(Grid &grid, double reference = -10.0, double survey = -9.5)
{
    // The cells reach 12 m while the polygon below ends at 10.25 and 9.75, so the whole polygon is
    // covered by data in both layers.
    grid.setOrigin(64.0, 64.0, 1.0, false);
    for (int c = 0; c < 12; ++c) {
        for (int r = 0; r < 12; ++r) {
            grid.layer(0)->addValue(sounding(c + 0.5, r + 0.5, survey));
            grid.layer(1)->addValue(sounding(c + 0.5, r + 0.5, reference));
        }
    }
}

// The edges cut through cells on purpose: column 0 counts by half and column 10 by a quarter,
// which a test of centres alone would get wrong.
PolyLine3D area()
{
    PolyLine3D line;
    // The first element has to be a typed pair: the list takes its element type from it, and the
    // plain braces after it convert to that type.
    for (auto p : {std::make_pair(0.5, 0.5), {10.25, 0.5}, {10.25, 9.75}, {0.5, 9.75}})
        line.addPoint(Point3D(p.first, p.second, 0.0));
    return line;
}

class CancelAfter : public Tvl::Util::IProgress
{
public:
    explicit CancelAfter(int calls)
        : m_left(calls)
    {
    }
    // Lets the given number of calls pass and cancels from the next one on: with 50, call 50
    // brings the counter to 0 and call 51 to -1. isCancelled reads the counter without lowering
    // it.
    bool setProgress(int) override { return --m_left < 0; }
    bool isCancelled() override { return m_left < 0; }

private:
    int m_left;
};

} // namespace

TEST(DredgeVolumeTest, SumsClippedAreasAndVolumesInsideTheArea)
{
    Grid grid;
    dredgeGrid(grid);
    ToolDredgeVolume tool(grid, area(), 0, 1);
    ASSERT_TRUE(tool.hasReference());
    tool.setUpperTolerance(0.3);
    tool.setLowerTolerance(-0.3);
    ASSERT_TRUE(tool.execute(nullptr));
    // 9.75 x 9.25; python3-shapely's sum of cell & polygon areas gives the same.
    EXPECT_NEAR(tool.comparedArea, 90.1875, 1e-9);
    // The difference of 0.5 gives 0.5 x 90.1875. Above the upper tolerance only 0.5 - 0.3 = 0.2 of
    // the height counts, 18.0375.
    EXPECT_NEAR(tool.underDredgeVolume, 45.09375, 1e-9);
    EXPECT_NEAR(tool.underDredgeArea, 90.1875, 1e-9);
    EXPECT_EQ(tool.overDredgeVolume, 0.0);
    EXPECT_NEAR(tool.volumeAboveUpperTolerance, 18.0375, 1e-9);
    // dz 0.5 is above -0.3 by 0.8.
    EXPECT_NEAR(tool.volumeAboveLowerTolerance, 0.8 * 90.1875, 1e-9);
    EXPECT_EQ(tool.volumeBelowLowerTolerance, 0.0);
    EXPECT_NEAR(tool.meanSurveyHeight(), -9.5, 1e-12);
    EXPECT_NEAR(tool.meanReferenceHeight(), -10.0, 1e-12);

    ToolDredgeVolume negative(grid, area(), 0, 1);
    // The sign of a tolerance does not matter: -0.3 gives the same volume as 0.3 above.
    negative.setUpperTolerance(-0.3);
    ASSERT_TRUE(negative.execute(nullptr));
    EXPECT_NEAR(negative.volumeAboveUpperTolerance, 18.0375, 1e-9);
}

TEST(DredgeVolumeTest, OverDredgeAndEqualHeights)
{
    Grid deep;
    dredgeGrid(deep, -10.0, -10.3);
    ToolDredgeVolume tool(deep, area(), 0, 1);
    tool.setLowerTolerance(0.3);
    ASSERT_TRUE(tool.execute(nullptr));
    // Here the survey lies 0.3 below the reference, and the volume is still reported as a positive
    // number.
    EXPECT_NEAR(tool.overDredgeVolume, 0.3 * 90.1875, 1e-9);
    // dz exactly -lower adds to neither lower sum.
    EXPECT_NEAR(tool.volumeBelowLowerTolerance, 0.0, 1e-9);

    Grid flat;
    dredgeGrid(flat, -10.0, -10.0);
    ToolDredgeVolume same(flat, area(), 0, 1);
    ASSERT_TRUE(same.execute(nullptr));
    EXPECT_NEAR(same.comparedArea, 90.1875, 1e-9);
    // Equal heights count as compared, but as neither under nor over.
    EXPECT_EQ(same.underDredgeArea + same.overDredgeArea, 0.0);
}

TEST(DredgeVolumeTest, NothingComparedOrCancelledAnswersFalse)
{
    Grid grid;
    dredgeGrid(grid);
    PolyLine3D far;
    far.setRectXY(500.0, 500.0, 510.0, 510.0);
    ToolDredgeVolume outside(grid, far, 0, 1);
    EXPECT_FALSE(outside.execute(nullptr));
    EXPECT_EQ(outside.comparedArea, 0.0);

    Grid noReference;
    noReference.setOrigin(64.0, 64.0, 1.0, false);
    noReference.layer(0)->addValue(sounding(2.5, 2.5, -1.0));
    ToolDredgeVolume missing(noReference, area(), 0, 1);
    EXPECT_FALSE(missing.hasReference());
    EXPECT_FALSE(missing.execute(nullptr));
    // Layer 7 was never filled, so there is nothing to compare with.
    EXPECT_FALSE(ToolDredgeVolume(grid, area(), 0, 7).execute(nullptr));

    // A cancel part way has compared some cells but must not answer with them.
    ToolDredgeVolume cancelled(grid, area(), 0, 1);
    CancelAfter progress(50);
    EXPECT_FALSE(cancelled.execute(&progress));
    // The sums of the cells done so far remain in the members after a cancel, so a caller must
    // check the answer before reading them.
    EXPECT_GT(cancelled.comparedArea, 0.0);
}

TEST(DredgeVolumeTest, ClippedAreaOfAConcavePolygon)
{
    // An L shape over the unit square: 0.75 of it.
    PolyLine3D l;
    for (auto p : {std::make_pair(0.0, 0.0), {2.0, 0.0}, {2.0, 0.5}, {0.5, 0.5}, {0.5, 2.0},
             {0.0, 2.0}})
        l.addPoint(Point3D(p.first, p.second, 0.0));
    // The lower strip gives 1 x 0.5 and the upright 0.5 x 0.5 above it, together 0.75; the notch
    // must not count. The whole L measures 1.75, so the parts beyond the square have to be cut off
    // too.
    EXPECT_NEAR(polygonAreaInRect(l, Tvl::Math::Rect2D(0.0, 1.0, 1.0, 0.0)), 0.75, 1e-12);
    EXPECT_NEAR(polygonAreaInRect(l, Tvl::Math::Rect2D(5.0, 6.0, 6.0, 5.0)), 0.0, 1e-12);
}
