/*
 * Drives the ping shift commands without a window and checks what they tell the user. Each test
 * gets a fresh project in a temporary folder; the commands act on the context's project and chart
 * view, and the context collects their messages and questions in one list, which the tests compare
 * whole.
 */
#include "shell/commands/PingShiftCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"

#include "math/OrientedBox2D.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class PingShiftCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraPingShiftCommandsTest"));
        // QSettings objects that already exist keep their path, so this redirection reaches just
        // those created from here on.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        const QString index = makeHarbourLineProject(folder.path(), nullptr);
        ASSERT_FALSE(index.isEmpty());
        // The result is a set of flags; just the index failure bit stops the test.
        ASSERT_EQ(context.project().openProject(index, nullptr) & ProjectManagement::OpenIndexFailed, 0);
        context.chartView()->refreshAll(true);
    }

    QTemporaryDir folder;
    WindowlessCommandContext context;
    // Built from the context and its runner, so it must stay declared after the context.
    PingShiftCommands commands { context, context.runner() };
};

} // namespace

TEST_F(PingShiftCommandsTest, TheSliceAreaCommandsNeedTheTrackLoadedThere)
{
    commands.resetInInspectionArea();
    EXPECT_EQ(context.told, QStringList { QStringLiteral("Please Select a track that needs to be reset.") });
    context.chartView()->selectLine(1, false, false);
    ASSERT_EQ(context.chartView()->selectedTrackId(false), 1);

    // Nothing loaded yet.
    context.told.clear();
    commands.shiftToNeighboursInInspectionArea();
    commands.resetInInspectionArea();
    // Order and letter case both count: the shift's message comes first, and the reset's differs
    // from it in the case of "inspection area".
    EXPECT_EQ(context.told,
        QStringList({ QStringLiteral("The selected track has no points inside the Inspection Area."),
            QStringLiteral("The selected track has no points inside the inspection area.") }));

    // An area x 2.2 .. 4.8 over pings 2 to 4 of the line loads the line's file.
    context.project().setInspectionArea(
        true, Tvl::Math::OrientedBox2D(Tvl::Math::Point3D(3.5, 1.0, 0.0), 2.6, 3.0, 0.0), nullptr);
    // Drops whatever loading the area may have told, so that silence below is the reset's own.
    context.told.clear();
    commands.resetInInspectionArea();
    EXPECT_TRUE(context.told.isEmpty()) << context.told.join('\n').toStdString();
}

TEST_F(PingShiftCommandsTest, ResettingEveryShiftAsksFirst)
{
    context.yes = false;
    commands.resetAll();
    EXPECT_EQ(context.told, QStringList { QStringLiteral("Reset all ping height shifts in all files?") });
    // The question answered No must leave no undo step behind.
    EXPECT_EQ(context.project().undoStack().count(), 0);
}
