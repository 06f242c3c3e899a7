#include "shell/commands/GridHoleCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"
#include "history/UndoItem.h"
#include "project/AddFilesSetup.h"
#include "store/Index.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The project "Harbour" opened in the folder, with one interpolated point added.
void openWithAnInterpolation(ProjectManagement &project, const QTemporaryDir &folder)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(openHarbourLineProject(project, folder.path(), QStringLiteral("SweldraHolesTest")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    ASSERT_EQ(addInterpolatedPoint(project, folder.path()), 0) << project.lastError().toStdString();
    ASSERT_TRUE(project.hasInterpolatedPoints());
}

} // namespace

// The line's point file removed by another program after the open, then the interpolated points
// removed: the grid is rebuilt without the line, and the user is told which file it left out.
TEST(GridHoleCommandsTest, RemovingTheInterpolationNamesAPointFileTheRebuildCouldNotRead)
{
    QTemporaryDir folder;
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    ASSERT_NO_FATAL_FAILURE(openWithAnInterpolation(project, folder));
    const Tvl::Sp::Index &index = project.getIndex();
    QString line;
    for (auto it = index.entries().begin(); it != index.entries().end(); ++it) {
        if (it->first != project.getInterpolatedPointsFileId())
            line = index.getFilePath(it);
    }
    ASSERT_FALSE(line.isEmpty());
    ASSERT_TRUE(QFile::remove(line));

    QAction shown;
    GridHoleCommands holes { context, shown, [] {} };
    context.told.clear();
    holes.removeInterpolation();
    EXPECT_FALSE(project.hasInterpolatedPoints());
    EXPECT_TRUE(context.told.contains(QStringLiteral("The point file ")
        + QDir::toNativeSeparators(line)
        + QStringLiteral(" is gone (removed or renamed by another program): its soundings were "
                         "not read.")))
        << context.told.join(QLatin1Char('|')).toStdString();
    qunsetenv("XDG_DATA_HOME");
}

// Removing the interpolated points with an undo step on the stack: the steps name files by ids
// that the removal gives out again, so they go, and the command says so in a box of its own.
TEST(GridHoleCommandsTest, RemovingTheInterpolationTellsThatTheUndoStepsWent)
{
    QTemporaryDir folder;
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    ASSERT_NO_FATAL_FAILURE(openWithAnInterpolation(project, folder));
    const Tvl::Sp::Index &index = project.getIndex();
    const QString interpolation = index.getFilePath(index.find(project.getInterpolatedPointsFileId()));
    project.pushUndoItem(std::make_unique<UndoItem>(1, QStringLiteral("step")));
    ASSERT_EQ(project.undoStack().count(), 1);

    QAction shown;
    GridHoleCommands holes { context, shown, [] {} };
    context.told.clear();
    holes.removeInterpolation();
    EXPECT_FALSE(project.hasInterpolatedPoints());
    EXPECT_EQ(project.undoStack().count(), 0);
    const QStringList went = context.told.filter(QStringLiteral("The undo steps were let go"));
    ASSERT_EQ(went.size(), 1) << context.told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(went.first().contains(QDir::toNativeSeparators(interpolation))) << went.first().toStdString();
    EXPECT_TRUE(project.takeNotices().isEmpty());
    qunsetenv("XDG_DATA_HOME");
}
