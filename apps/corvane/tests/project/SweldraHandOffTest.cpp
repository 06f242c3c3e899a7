#include "project/SweldraHandOff.h"

#include "project/ProjectFile.h"

#include "platform/desktop/LocalProgram.h"
#include "plugin/BatchScriptLine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ProjectFile projectAt(const QString &folder, const QString &fileName, double cellSize)
{
    ProjectFile project;
    project.projectFolder = folder;
    project.projectFilePath = folder + QLatin1Char('/') + fileName;
    project.displaySettings.CellSize = cellSize;
    return project;
}

TEST(SweldraHandOffTest, CreateProjectLineNamesTheExportedResultFiles)
{
    EXPECT_EQ(SweldraHandOff::scriptLine(projectAt(QStringLiteral("D:/Cal/Run1"), QStringLiteral("Run1.prj"), 0.5)),
        QStringLiteral("#CreateProject,ParentFolder=\"D:/Cal/Run1\",Name=\"Run1_Sweldra\","
                       "GridCellSize=\"0.500\",ImportFolder=\"D:/Cal/Run1/Export\",Filter=\"*.tvlres\""));
}

TEST(SweldraHandOffTest, NameDropsOnlyTheLastSuffixAndCellSizesHaveThreeDecimals)
{
    struct Case
    {
        const char *file;
        double cellSize;
        const char *name;
        const char *cell;
    };
    for (const Case &c : { Case { "Run.1.prj", 1.0, "Name=\"Run.1_Sweldra\"", "GridCellSize=\"1.000\"" },
             Case { "a.prj", 0.25, "Name=\"a_Sweldra\"", "GridCellSize=\"0.250\"" },
             Case { "b.prj", 0.0, "Name=\"b_Sweldra\"", "GridCellSize=\"0.000\"" } }) {
        const QString line = SweldraHandOff::scriptLine(projectAt(QStringLiteral("/p"), QLatin1String(c.file), c.cellSize));
        EXPECT_TRUE(line.contains(QLatin1String(c.name))) << line.toStdString();
        EXPECT_TRUE(line.contains(QLatin1String(c.cell))) << line.toStdString();
    }
}

// The names Corvane proposes (the date, the vehicle, "-", the system; "??" without a vehicle)
// reach the script as they are, less the "," and "=" a script's value cannot hold.
TEST(SweldraHandOffTest, EveryProposedNameReachesTheScript)
{
    struct Case
    {
        const char *file;
        const char *name;
    };
    for (const Case &c : { Case { "20270102\?\?-Unknown.prj", "20270102\?\?-Unknown_Sweldra" },
             Case { "20270102Boat: \"A\" <1>|*-EM2040.prj", "20270102Boat: \"A\" <1>|*-EM2040_Sweldra" },
             Case { "20270102Boat, 2=B-EM2040.prj", "20270102Boat 2B-EM2040_Sweldra" } }) {
        const BatchScriptLine line = BatchScriptLine::parse(
            SweldraHandOff::scriptLine(projectAt(QStringLiteral("/p"), QString::fromUtf8(c.file), 1.0)));
        EXPECT_EQ(line.value(QStringLiteral("Name")), QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(line.value(QStringLiteral("ImportFolder")), QStringLiteral("/p/Export")) << c.file;
    }
}

TEST(SweldraHandOffTest, ScriptIsOneLineWithCrLfReplacingEarlierContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/ToSWScript.txt"));
    ASSERT_TRUE(SweldraHandOff::writeScript(path, QStringLiteral("#CreateProject,Name=\"long name\"")));
    ASSERT_TRUE(SweldraHandOff::writeScript(path, QStringLiteral("#CreateProject,Name=\"x\"")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("#CreateProject,Name=\"x\"\r\n"));
    EXPECT_FALSE(SweldraHandOff::writeScript(dir.path(), QStringLiteral("x")));
}

TEST(SweldraHandOffTest, ScriptLiesBesideTheDataFolder)
{
    EXPECT_TRUE(SweldraHandOff::scriptPath().endsWith(QStringLiteral("ToSWScript.txt")));
    EXPECT_FALSE(SweldraHandOff::scriptPath().endsWith(QStringLiteral("/ToSWScript.txt")));
}

class FindProgramTest : public ::testing::Test
{
protected:
    QString makeProgram(const QString &folder, int ageSeconds)
    {
        QDir().mkpath(dir.filePath(folder));
        const QString path = dir.filePath(folder + QLatin1Char('/')
            + Tvl::Platform::localProgramName(QStringLiteral("Sweldra.exe")));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
            QFileDevice::FileModificationTime));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(FindProgramTest, TheLastModifiedOfTwoInstallationsBesideEachOtherIsTaken)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Corvane")));
    makeProgram(QStringLiteral("Sweldra 2.1"), 100);
    const QString newer = makeProgram(QStringLiteral("Sweldra 2.0"), 10);
    EXPECT_EQ(SweldraHandOff::findProgram(dir.filePath(QStringLiteral("Corvane"))), newer);
}

TEST_F(FindProgramTest, AProgramSeveralLevelsDeepIsFound)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Corvane")));
    const QString deep = makeProgram(QStringLiteral("a/b/c/d"), 10);
    EXPECT_EQ(SweldraHandOff::findProgram(dir.filePath(QStringLiteral("Corvane"))), deep);
}

TEST_F(FindProgramTest, NoProgramGivesEmpty)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Corvane/x")));
    EXPECT_TRUE(SweldraHandOff::findProgram(dir.filePath(QStringLiteral("Corvane"))).isEmpty());
}

} // namespace
