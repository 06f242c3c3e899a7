/*
 * Runs the boulder detection on an artificial cone, once over a real MainWindow and once over a
 * context that has no window. Each test fills the grid first, then opens the command twice on the
 * same project: the first dialog is rejected and must leave no trace, the second is accepted and
 * must add exactly one area. What the user is told is read from the prompt's message list or from
 * the context's own list.
 */
#include "shell/commands/BoulderDetectionCommand.h"

#include "WindowlessCommandContext.h"

#include "areas/DiaBoulderDetection.h"
#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"
#include "shell/commands/ICommandContext.h"
#include "testing/ModalAnswer.h"
#include "util/InspectionArea.h"
#include "util/ProgressDummy.h"
#include "views/ChartView.h"

#include <QCoreApplication>
#include <QDialog>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A cone 0.5 m high and 1.2 m across at (5, 5) on a seabed at -10, 0.1 m cells.
void fillCone(Tvl::Grid::Grid &grid)
{
    grid.setOrigin(0.0, 0.0, 0.1, false);
    Tvl::Grid::GridUpdater updater(grid, 0);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            // The half cell puts the point at the cell's centre, one point a cell: i = 49 gives
            // 4.95 and i = 50 gives 5.05. No centre lies on the tip at (5, 5), so the grid's
            // highest cells stay a little below the full 0.5 m.
            const double x = i * 0.1 + 0.05;
            const double y = j * 0.1 + 0.05;
            updater.addPoint(
                x, y, -10.0 + 0.5 * std::max(0.0, 1.0 - std::hypot(x - 5.0, y - 5.0) / 0.6));
        }
}

class BoulderDetectionCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraBoulderTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

    QTemporaryDir folder;
    // The window gets this same prompt, so the test can read what was said after the command has
    // run.
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
    // Refers into the prompt, so it must stay declared after it: members are initialised in the
    // order of declaration.
    QStringList &messages = prompt->messages;
};

} // namespace

TEST_F(BoulderDetectionCommandTest, ACancelledDialogRunsNothingAConeIsOneBoulder)
{
    MainWindow window(prompt);
    {
        // A cone 0.5 m high and 1.2 m across at (5, 5) on a seabed at -10, 0.1 m cells.
        Tvl::Grid::Grid &grid = window.project().getGrid();
        grid.setOrigin(0.0, 0.0, 0.1, false);
        Tvl::Grid::GridUpdater updater(grid, 0);
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                const double x = i * 0.1 + 0.05;
                const double y = j * 0.1 + 0.05;
                updater.addPoint(x, y,
                    -10.0 + 0.5 * std::max(0.0, 1.0 - std::hypot(x - 5.0, y - 5.0) / 0.6));
            }
    }
    BoulderDetectionCommand command(window);
    {
        // Must exist before open() brings up the dialog. The block ends its life before the
        // accepting answer below is set up.
        const Tvl::Testing::ModalAnswer<DiaBoulderDetection> cancel(
            [](DiaBoulderDetection &dialog) { dialog.reject(); });
        command.open();
    }
    EXPECT_TRUE(messages.isEmpty());

    {
        const Tvl::Testing::ModalAnswer<DiaBoulderDetection> accept([](DiaBoulderDetection &dialog) {
            // Nothing selected and no inspection area: only the whole survey or the view.
            EXPECT_FALSE(dialog.findChild<QRadioButton *>("rbSelectedArea")->isEnabled());
            dialog.accept();
        });
        command.open();
    }
    // Compares the whole list, so a second message, or one left by the cancelled run, fails here
    // too.
    EXPECT_EQ(messages,
        QStringList { "Found 1 boulders, these were added to the Selected Area list." });
    ASSERT_EQ(window.project().selectedAreas().count(), 1u);
    // The four cells around the tip have centres 0.071 m away: 0.5 * (1 - 0.071 / 0.6) = 0.44.
    EXPECT_TRUE(window.project().selectedAreas().entries()[0].name.startsWith("B1 H:0.44"));
}

TEST_F(BoulderDetectionCommandTest, TheDetectionRunsOverAContextWithoutAWindow)
{
    WindowlessCommandContext context;
    fillCone(context.project().getGrid());
    BoulderDetectionCommand command(context);
    context.answer = [](QDialog &dialog) { dialog.reject(); };
    command.open();
    EXPECT_EQ(context.dialogsRun, 1);
    EXPECT_TRUE(context.told.isEmpty());
    EXPECT_EQ(context.project().selectedAreas().count(), 0u);

    context.answer = [](QDialog &dialog) { dialog.accept(); };
    command.open();
    // Counts on from the cancelled run, so 2 means one dialog for each open().
    EXPECT_EQ(context.dialogsRun, 2);
    EXPECT_EQ(context.told,
        QStringList { "Found 1 boulders, these were added to the Selected Area list." });
    ASSERT_EQ(context.project().selectedAreas().count(), 1u);
    EXPECT_TRUE(context.project().selectedAreas().entries()[0].name.startsWith("B1 H:0.44"));
}
