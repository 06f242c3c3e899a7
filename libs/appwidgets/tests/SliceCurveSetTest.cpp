/*
 * Checks how footprints are split into accepted and rejected curves, and how a slice turns map
 * positions into profile x. Consecutive points of one file form a run, and the accepted and
 * rejected lists use the same run index. A rebuild starts the curves afresh from the pointers, the
 * projection and the visibility, while updateVisibility switches whole curves on or off
 * afterwards.
 */
#include "appwidgets/SliceCurveSet.h"
#include "appwidgets/SliceProjection.h"
#include "util/InspectionArea.h"
#include "view/GlobalPointVisibility.h"

#include <gtest/gtest.h>

#include "SliceFixture.h"

using Tvl::AppWidgets::SliceCurveSet;
using Tvl::AppWidgets::SliceProjection;

TEST(SliceCurveSetTest, EmptySliceStatistics)
{
    SliceCurveSet curves;
    curves.rebuild({}, SliceProjection(), Tvl::View::GlobalPointVisibility());
    EXPECT_TRUE(curves.accepted().empty());
    EXPECT_EQ(curves.statisticsText(0),
        QString("Points: Accepted:0 Rejected:0 (0.0%) Total Inspection Area:0"));
}

TEST(SliceCurveSetTest, RunsStatusesAndShiftedPoints)
{
    // The file ids 1, 2, 1, 1 give three runs: file 1 comes back as a run of its own, and the last
    // two points share run 2.
    SliceFixture f({ { 1, 0.0, -10.0, 0 }, { 2, 1.0, -11.0, 0x05 }, { 1, 2.0, -12.0, 0x10 },
        { 1, 3.0, -13.0, 0x03 } });
    // Counts because this beam carries 0x10: -12 + 0.5 gives the accepted height -11.5.
    f.beams[2].verticalCorrection = 0.5f;
    Tvl::View::GlobalPointVisibility visibility;
    visibility.showRejectOriginal = false;
    SliceCurveSet curves;
    curves.rebuild(f.pointers, SliceProjection(Tvl::Util::InspectionArea()), visibility);
    ASSERT_EQ(curves.accepted().size(), 3u);
    EXPECT_EQ(curves.accepted()[0].fileId, 1);
    EXPECT_EQ(curves.accepted()[1].fileId, 2);
    EXPECT_EQ(curves.accepted()[2].fileId, 1);
    // Indices are positions in the whole pointer list, not within the run.
    EXPECT_EQ(curves.accepted()[2].indices, std::vector<int>({ 2 }));
    EXPECT_EQ(curves.accepted()[2].values, QVector<double>({ -11.5 }));
    // The shifted point again at its height before the shift; the import rejection is hidden.
    EXPECT_EQ(curves.rejected()[2].indices, std::vector<int>({ 2 }));
    EXPECT_EQ(curves.rejected()[2].values, QVector<double>({ -12.0 }));
    ASSERT_EQ(curves.rejected()[1].keys.size(), 1);
    EXPECT_NEAR(curves.rejected()[1].keys[0], 1.0, 1e-9);
    // 2 of 4 rejected.
    EXPECT_EQ(curves.statisticsText(120),
        QString("Points: Accepted:2 Rejected:2 (50.0%) Total Inspection Area:120"));

    // A hidden class adds no point but still counts.
    f.beams[0].classification = 7;
    visibility.classVisible[7] = false;
    curves.rebuild(f.pointers, SliceProjection(Tvl::Util::InspectionArea()), visibility);
    EXPECT_TRUE(curves.accepted()[0].indices.empty());
    EXPECT_EQ(curves.acceptedCount(), 2);

    // Takes the file ids to hide and whether rejected curves show.
    curves.updateVisibility({ 2 }, false);
    EXPECT_TRUE(curves.accepted()[0].visible);
    EXPECT_FALSE(curves.accepted()[1].visible);
    EXPECT_FALSE(curves.rejected()[0].visible);
}

TEST(SliceCurveSetTest, ProfileXRunsAcrossATurnedSlice)
{
    Tvl::Util::InspectionArea area;
    area.setHeading(90.0);
    area.moveTo(100.0, 200.0);
    // Slice centre 0.5 m east of the centre; heading 90, so profile x grows southwards.
    const SliceProjection projection(area);
    // 200 - 190 = 10 southwards; the next point lies north of the centre, 200 - 203 = -3.
    EXPECT_NEAR(projection.profileX(100.5, 190.0), 10.0, 1e-9);
    EXPECT_NEAR(projection.profileX(100.5, 203.0), -3.0, 1e-9);
    area.setSliceOrientation(1);
    // Rotated: the slice runs along the heading, profile x grows eastwards.
    const SliceProjection rotated(area);
    EXPECT_NEAR(rotated.profileX(area.sliceCentreX() + 4.0, area.sliceCentreY()), 4.0, 1e-9);
}
