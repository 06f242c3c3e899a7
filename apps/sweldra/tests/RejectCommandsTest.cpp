#include "shell/commands/RejectCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "filter/FilterGroupCollection.h"
#include "filter/FootPrintFlags.h"
#include "filterwidgets/setup/FilterToolBar.h"
#include "math/OrientedBox2D.h"
#include "shell/commands/FilterCommands.h"
#include "shell/commands/IFilterViews.h"

#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class RejectCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openHarbourLineProject(
            context.project(), folder.path(), QStringLiteral("SweldraRejectCommandsTest")));
        context.chartView()->refreshAll(true);
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    Tvl::Filter::WidgetFilterSetup setup { Tvl::Filter::FilterGroupCollection() };
    Tvl::Filter::FilterToolBar toolBar;
    QuietFilterViews filterViews;
    FilterCommands filters { context, context.runner(), setup, toolBar, filterViews };
    int menus = 0;
    RejectCommands commands { context, filters, [this] { ++menus; } };
};

} // namespace

// The Harbour line's pings lie at x 0.5 .. 7.5 along y 1, with soundings at y 0.5 and 1.5. The
// area x 2.2 .. 4.8, y -0.5 .. 0.9 holds only the y 0.5 soundings of pings 2, 3 and 4: the whole
// of those pings is rejected by hand, the others are left.
TEST_F(RejectCommandsTest, TheSelectedTracksWholePingsWithASoundingInTheAreaAreRejectedByHand)
{
    context.inspectionArea().setArea(3.5, 0.2, 2.6, 1.4, false, true);
    ASSERT_TRUE(context.inspectionArea().areaContains(2.5, 0.5));
    ASSERT_FALSE(context.inspectionArea().areaContains(2.5, 1.5));

    // No track selected: nothing runs.
    commands.rejectPingsInInspectionArea();
    EXPECT_EQ(context.project().undoStack().count(), 0);
    EXPECT_EQ(menus, 0);

    context.chartView()->selectLine(1, false, false);
    ASSERT_EQ(context.chartView()->selectedTrackId(true), 1);
    commands.rejectPingsInInspectionArea();
    ASSERT_EQ(context.project().undoStack().count(), 1);
    EXPECT_EQ(menus, 1);
    const std::vector<Tvl::Data::PingResult> stored = storedPings(context.project(), 1);
    ASSERT_EQ(stored.size(), 8u);
    const quint8 byHand
        = Tvl::Filter::FootPrintFlag::Rejected | Tvl::Filter::FootPrintFlag::RejectedByHand;
    for (size_t p = 0; p < stored.size(); ++p) {
        const bool inside = p >= 2 && p <= 4;
        ASSERT_EQ(stored[p].beams.size(), 2u);
        for (const Tvl::Data::PingBeam &beam : stored[p].beams) {
            EXPECT_EQ(beam.flags & byHand, inside ? byHand : 0) << p;
            EXPECT_EQ(beam.flags & Tvl::Filter::FootPrintFlag::RejectedByFilter, 0) << p;
        }
    }
}

// Without a selected area and an empty inspection area there is nothing to reject from.
TEST_F(RejectCommandsTest, TheRejectDialogNeedsASelectedAreaOrAFilledInspectionArea)
{
    commands.rejectPoints();
    EXPECT_EQ(context.told,
        QStringList { QStringLiteral("Please Select an Area or filled Inspection Area first.") });
    EXPECT_EQ(context.dialogsRun, 0);
    EXPECT_EQ(menus, 0);
}
