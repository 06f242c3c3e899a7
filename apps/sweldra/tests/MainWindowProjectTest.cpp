#include "grid/GridFile.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MainWindowProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraProjectTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        MainWindow::setQuestionHook([this](const QString &text) {
            questions << text;
            return answer;
        });
        MainWindow::setMessageHook([this](const QString &text) { messages << text; });
        MainWindow::setRecentProjectsHook([this] {
            ++recentDialogs;
            return true;
        });
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Harbour");
        ProjectManagement maker;
        ASSERT_TRUE(maker.createProject(setup));
        ASSERT_TRUE(Tvl::Grid::GridFile(maker.getGrid()).write(maker.getGridFilePath()));
        index = maker.getIndexFilePath();
        ASSERT_TRUE(maker.closeProject());
    }
    void TearDown() override
    {
        MainWindow::setQuestionHook({});
        MainWindow::setMessageHook({});
        MainWindow::setRecentProjectsHook({});
    }

    QTemporaryDir folder;
    QString index;
    QStringList questions;
    QStringList messages;
    bool answer = true;
    int recentDialogs = 0;
};

const QString lossQuestion
    = QStringLiteral("\nThis could lead to loss of edits, do you want to load the project anyway?");

} // namespace

TEST_F(MainWindowProjectTest, CleanLoadRegistersTheUser)
{
    MainWindow window;
    EXPECT_EQ(window.projectName(), QStringLiteral("Untitled"));
    EXPECT_TRUE(window.loadProject(index));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(window.projectIsOpen());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Harbour - SweldraProjectTest"));
    EXPECT_EQ(QString::fromStdWString(window.project().getIndex().owner()),
        ProjectManagement::getUserIdentification());
    EXPECT_TRUE(window.slotsRun().contains(QStringLiteral("OnChanged(32)")));
    EXPECT_EQ(window.recentProjects().size(), 1u);
}

TEST_F(MainWindowProjectTest, SecondInstanceIsAskedAndMayDecline)
{
    MainWindow first;
    ASSERT_TRUE(first.loadProject(index));
    {
        MainWindow second;
        EXPECT_TRUE(second.loadProject(index));
        EXPECT_EQ(questions,
            QStringList { QStringLiteral(
                              "The project is already opened in another instance of Sweldra.")
                + lossQuestion });
    }
    questions.clear();
    answer = false;
    MainWindow third;
    EXPECT_FALSE(third.loadProject(index));
    EXPECT_FALSE(third.projectIsOpen());
    EXPECT_EQ(recentDialogs, 1);
}

TEST_F(MainWindowProjectTest, AnotherUsersProjectNamesTheUser)
{
    MainWindow first;
    ASSERT_TRUE(first.loadProject(index));
    first.project().getIndex().setOwner(L"SURVEY-PC7/hendrik");
    ASSERT_TRUE(first.project().getIndex().save());
    MainWindow second;
    EXPECT_TRUE(second.loadProject(index));
    EXPECT_EQ(questions,
        QStringList { QStringLiteral("The project is already in use by user 'SURVEY-PC7/hendrik'.")
            + lossQuestion });
}

TEST_F(MainWindowProjectTest, MissingGridIsRebuiltWithoutAsking)
{
    QFile::remove(QFileInfo(index).path() + QStringLiteral("/Harbour.grid"));
    MainWindow window;
    EXPECT_TRUE(window.loadProject(index));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(messages,
        QStringList { QStringLiteral(
            "There was an error reading the grid file. Grid will be automatically rebuild.") });
    EXPECT_TRUE(window.slotsRun().contains(QStringLiteral("rebuildGrid")));
}
