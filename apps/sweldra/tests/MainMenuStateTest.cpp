/*
 * Checks the conditions that MainMenuState::gather reads from a project, the chart view and the
 * view commands, without a main window. One test gathers from a closed project; the other opens a
 * small project and gathers again after a change to the undo stack and to the running flag. The
 * result is a snapshot, so it has to be gathered anew to show such a change.
 */
#include "shell/MainMenuState.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "shell/commands/ViewCommands.h"

#include <QTemporaryDir>
#include <QUndoCommand>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class MainMenuStateTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    WindowlessCommandContext context;
    ViewCommands views { context };
};

} // namespace

TEST_F(MainMenuStateTest, AClosedProjectHasNothingToEnableTheMenuFor)
{
    const MenuConditions c = MainMenuState::gather(
        context.project(), context.chartView(), nullptr, views, true, false);
    EXPECT_FALSE(c.hasFiles);
    EXPECT_FALSE(c.hasSelectedArea);
    EXPECT_EQ(c.selectedLine, -1);
    EXPECT_FALSE(c.previewOn);
    EXPECT_FALSE(c.inspectionLoaded);
    EXPECT_TRUE(c.noValidationRects);
    // The neighbours are indexed by direction, 1 to 4; index 0 is not looked at.
    for (int direction = 1; direction <= 4; ++direction)
        EXPECT_FALSE(c.validationNeighbour[direction]) << direction;
    EXPECT_FALSE(c.canUndo);
    EXPECT_FALSE(c.canRedo);
    EXPECT_FALSE(c.hasGeoLocators);
    EXPECT_FALSE(c.geoLocatorSelected);
}

// The Harbour project has one point file of soundings alone, nothing loaded in the inspection
// area yet; a step to undo is offered unless a spatial operation runs.
TEST_F(MainMenuStateTest, AnOpenProjectsFilesAndUndoStepsEnableTheirEntries)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(openHarbourLineProject(
        context.project(), folder.path(), QStringLiteral("SweldraMainMenuStateTest")));
    MenuConditions c = MainMenuState::gather(
        context.project(), context.chartView(), nullptr, views, true, false);
    EXPECT_TRUE(c.hasFiles);
    EXPECT_FALSE(c.hasReference);
    EXPECT_FALSE(c.hasCorrectedConfidence);
    EXPECT_FALSE(c.hasIntensity);
    EXPECT_FALSE(c.inspectionLoaded);
    EXPECT_FALSE(c.inspectionHasPings);
    EXPECT_FALSE(c.hasInterpolation);
    EXPECT_FALSE(c.canUndo);

    // A plain QUndoCommand changes nothing when pushed but counts as one step; the stack takes
    // ownership of it.
    context.project().undoStack().push(new QUndoCommand(QStringLiteral("step")));
    c = MainMenuState::gather(context.project(), context.chartView(), nullptr, views, true, false);
    EXPECT_TRUE(c.canUndo);
    EXPECT_FALSE(c.canRedo);
    // The stack is the same; the last argument alone turns undo off.
    c = MainMenuState::gather(context.project(), context.chartView(), nullptr, views, true, true);
    EXPECT_FALSE(c.canUndo) << "not while an operation runs";
}
