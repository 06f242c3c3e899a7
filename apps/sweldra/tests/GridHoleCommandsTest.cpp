#include "shell/commands/GridHoleCommands.h"

#include "SweldraProjectMaker.h"
#include "WindowlessCommandContext.h"
#include "project/AddFilesSetup.h"
#include "store/Index.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The line's point file removed by another program after the open, then the interpolated points
// removed: the grid is rebuilt without the line, and the user is told which file it left out.
TEST(GridHoleCommandsTest, RemovingTheInterpolationNamesAPointFileTheRebuildCouldNotRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WindowlessCommandContext context;
    ProjectManagement &project = context.project();
    ASSERT_TRUE(openHarbourLineProject(project, folder.path(), QStringLiteral("SweldraHolesTest")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    ASSERT_EQ(addInterpolatedPoint(project, folder.path()), 0) << project.lastError().toStdString();
    ASSERT_TRUE(project.hasInterpolatedPoints());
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
