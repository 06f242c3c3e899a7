#include "WriterFixtures.h"

#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "shell/StartAction.h"
#include "project/ProjectManagement.h"
#include "project/widgets/DiaRecentProjects.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "store/Index.h"
#include "testing/ApplicationRun.h"
#include "testing/ModalAnswer.h"
#include "testing/YesNoPrompt.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraShellTest"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }
    QString touch(const char *name)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir folder;
    std::shared_ptr<Tvl::Testing::YesNoPrompt> prompt
        = std::make_shared<Tvl::Testing::YesNoPrompt>();
};

} // namespace

TEST_F(ShellTest, OnlyAnExistingFirstArgumentCounts)
{
    const QString script = touch("x.TXT");
    const QString index = touch("p.InDeX");
    const QString other = touch("a.doc");
    const QString program = QStringLiteral("Sweldra");
    struct Row
    {
        QStringList arguments;
        StartAction action;
    };
    const Row rows[] = {
        { { program, script }, StartAction::BatchScript },
        { { program, index }, StartAction::OpenProject },
        { { program, index, script }, StartAction::OpenProject },
        { { program, folder.filePath(QStringLiteral("q.index")) }, StartAction::RecentProjects },
        { { program, other }, StartAction::RecentProjects },
        { { program }, StartAction::RecentProjects },
        { {}, StartAction::RecentProjects },
    };
    for (const Row &row : rows)
        EXPECT_EQ(startActionFor(row.arguments), row.action)
            << row.arguments.join(' ').toStdString();
}

// The settings ask the window about each new inspection area; once it is gone, nobody is asked.
TEST_F(ShellTest, AClosedWindowIsNoLongerAskedAboutInspectionAreas)
{
    {
        MainWindow window(prompt);
    }
    Tvl::Util::InspectionArea area;
    area.setArea(500010.0, 5800010.0, 20.0, 10.0, false, false);
    EXPECT_TRUE(GlobalSettings::instance().setInspectionArea(area));
    GlobalSettings::instance().resetInspectionArea();
}

TEST_F(ShellTest, DocksAndUndo)
{
    MainWindow window(prompt);
    EXPECT_FALSE(window.isEnabled());
    EXPECT_EQ(window.centralWidget(), window.dock(QStringLiteral("Chart View")));
    EXPECT_EQ(
        window.dockWidgetArea(window.dock(QStringLiteral("Slice View"))), Qt::LeftDockWidgetArea);
    QDockWidget *filter = window.dock(QStringLiteral("Filter Control"));
    ASSERT_NE(filter, nullptr);
    const QList<QDockWidget *> tabs = window.tabifiedDockWidgets(filter);
    EXPECT_TRUE(tabs.contains(window.dock(QStringLiteral("3D View"))));
    EXPECT_TRUE(tabs.contains(window.dock(QStringLiteral("Geo Locators"))));
    EXPECT_EQ(window.dockWidgetArea(filter), Qt::RightDockWidgetArea);
    EXPECT_TRUE(window.dock(QStringLiteral("Message Center"))->isHidden());
    EXPECT_EQ(window.projectName(), QStringLiteral("Untitled"));

    EXPECT_EQ(window.undoStack()->undoLimit(), 3);
    EXPECT_EQ(window.undoAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(window.redoAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(window.undoAction()->shortcutContext(), Qt::ApplicationShortcut);
}

TEST_F(ShellTest, FirstActionRunsFromTheEventLoop)
{
    // The recent projects offered at the start, cancelled: the program ends.
    Tvl::Testing::ModalAnswer<DiaRecentProjects> cancel(
        [](DiaRecentProjects &dialog) { dialog.done(QDialog::Rejected); });
    MainWindow window(prompt);
    window.show();
    window.decideStartAction();
    EXPECT_TRUE(window.slotsRun().isEmpty());
    EXPECT_EQ(Tvl::Testing::runApplicationUntilQuit(window), 0);
    EXPECT_EQ(cancel.answered(), 1);
    // The test program's own arguments name no file.
    EXPECT_EQ(window.slotsRun(), QStringList { QStringLiteral("OnOpenRecentFileDialogOnStartup") });
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(ShellTest, CancelledRecentProjectsAtStartSavesTheListAndQuits)
{
    Tvl::Testing::ModalAnswer<DiaRecentProjects> cancel(
        [](DiaRecentProjects &dialog) { dialog.done(QDialog::Rejected); });
    MainWindow window(prompt);
    QTimer::singleShot(0, &window, [&window] { window.OnOpenRecentFileDialogOnStartup(); });
    EXPECT_EQ(Tvl::Testing::runApplicationUntilQuit(window), 0);
    QSettings settings;
    EXPECT_TRUE(settings.childGroups().contains(QStringLiteral("recentfiles")));

    // From the menu a cancel changes nothing.
    QSettings().clear();
    window.OnOpenRecentFileDialog();
    EXPECT_EQ(cancel.answered(), 2);
    EXPECT_FALSE(QSettings().childGroups().contains(QStringLiteral("recentfiles")));
}

// A fresh account has no project to open: New... at the start runs the add-files wizard, and
// what it was given becomes the open project.
TEST_F(ShellTest, NewAtStartMakesTheFirstProject)
{
    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < 4; ++p)
        pings.push_back(
            WriterFixtures::makePing(1.7e9 + p, p + 0.5, 1.0, { { { p + 0.5, 0.5 }, -4.0 } }));
    const QString source = folder.filePath(QStringLiteral("line.tvlres"));
    ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
    const QString parent = folder.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(parent));

    Tvl::Testing::ModalAnswer<DiaRecentProjects> recent([](DiaRecentProjects &dialog) {
        dialog.OnButtonNew();
        // A New... that did nothing leaves the dialog open: cancelled, as the user would.
        if (dialog.isVisible())
            dialog.reject();
    });
    bool wizardNewProject = false;
    Tvl::Testing::ModalAnswer<AddFilesWizard> wizard([&](AddFilesWizard &shown) {
        wizardNewProject = shown.data().newProject;
        shown.data().parentFolder = parent;
        shown.data().projectName = QStringLiteral("Quay");
        shown.data().files = QStringList { source };
        // Finished, whatever the pages would still ask.
        shown.QDialog::done(QDialog::Accepted);
    });
    MainWindow window(prompt);
    window.OnOpenRecentFileDialogOnStartup();
    EXPECT_EQ(recent.answered(), 1);
    EXPECT_EQ(wizard.answered(), 1);
    EXPECT_TRUE(wizardNewProject);
    ASSERT_TRUE(window.projectIsOpen());
    EXPECT_EQ(window.project().getIndexFilePath(),
        QDir(parent).filePath(QStringLiteral("Quay/Quay.index")));
    EXPECT_EQ(window.project().getIndex().fileCount(), 1u);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quay - SweldraShellTest"));
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(ShellTest, QuitQuestion)
{
    prompt->yes = false;
    MainWindow window(prompt);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_EQ(prompt->questions, QStringList { QStringLiteral("Do you really want to quit?") });
    EXPECT_TRUE(window.isVisible());
    // Only the layout as built, recorded at every start, is saved; the chart view's CAD layer
    // kind writes its rendering default when made.
    QStringList written = QSettings().childGroups();
    written.removeAll(QStringLiteral("CadLayer"));
    EXPECT_EQ(written, QStringList { QStringLiteral("DefaultLayout") });
    prompt->yes = true;
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(QSettings().childGroups().contains(QStringLiteral("Layout")));
    EXPECT_TRUE(QSettings().childGroups().contains(QStringLiteral("DefaultLayout")));
}

namespace {

// The self-test line as the program writes it; its converted position against cs2cs.
void expectSelfTestLine(const QString &line)
{
    EXPECT_TRUE(
        line.startsWith(QStringLiteral("(TRAVO y = 52.12345678, x = 5.12345678,50.123) -> (")))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(") SHOULD BE: 136937.9355,459504.1095,6.8337\n")))
        << line.toStdString();
    const int open = line.indexOf(QStringLiteral("-> (")) + 4;
    const QStringList values
        = line.mid(open, line.indexOf(QLatin1Char(')'), open) - open).split(',');
    ASSERT_EQ(values.size(), 3);
    // cs2cs EPSG:4326 EPSG:28992 of (52.12345678 N, 5.12345678 E): 136937.9180, 459504.1098.
    EXPECT_NEAR(values[0].toDouble(), 136937.9180, 0.02);
    EXPECT_NEAR(values[1].toDouble(), 459504.1098, 0.02);
    EXPECT_EQ(values[2], QStringLiteral("50.123000"));
}

} // namespace

TEST_F(ShellTest, CoordinateSelfTestLine)
{
    expectSelfTestLine(MainWindow::coordinateSelfTestLine());
}

// The program itself, bare and offscreen, with nobody to answer its start-up dialog.
TEST_F(ShellTest, ProgramCancelledAtStartSavesRecentListAndExitsZero)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Sweldra");
    ASSERT_TRUE(QFileInfo::exists(program));
    const QString home = folder.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    // Qt's offscreen platform keeps its screen to the end: not a leak of the program.
    const QString suppressions = folder.filePath(QStringLiteral("lsan.supp"));
    {
        QFile file(suppressions);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("leak:libqoffscreen.so\nleak:QScreen::QScreen\n"
                   "leak:QPlatformScreen::QPlatformScreen\n"
                   "leak:QWindowSystemInterface::handleScreenAdded\n");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TVL_TEST_CANCEL_DIALOGS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=%1:print_suppressions=0").arg(suppressions));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, QStringList());
    ASSERT_TRUE(process.waitForStarted(20000));
    ASSERT_TRUE(process.waitForFinished(120000)) << "Sweldra did not end";
    const QString out = QString::fromLatin1(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();

    const QStringList lines = out.split(QLatin1Char('\n'));
    const auto selfTest = std::find_if(lines.begin(), lines.end(),
        [](const QString &line) { return line.startsWith(QStringLiteral("(TRAVO")); });
    ASSERT_NE(selfTest, lines.end()) << out.toStdString();
    expectSelfTestLine(*selfTest + QLatin1Char('\n'));

    // The recent list went into the program's own settings file.
    QStringList withRecent;
    QDirIterator files(home, { QStringLiteral("*.ini") }, QDir::Files | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QSettings(path, QSettings::IniFormat)
                .childGroups()
                .contains(QStringLiteral("recentfiles")))
            withRecent << QFileInfo(path).fileName();
    }
    EXPECT_EQ(withRecent, QStringList { QStringLiteral("Sweldra.ini") });
}

TEST_F(ShellTest, ScriptAndProjectArgumentsRunTheirSlots)
{
    const QString script = touch("x.TXT");
    const QString index = touch("p.InDeX");
    struct Row
    {
        QString argument;
        QString slot;
    };
    const Row rows[] = { { script, QStringLiteral("OnExecuteBatchScript") },
        { index, QStringLiteral("OpenProjectFromCommandLine") } };
    const QStringList &messages = prompt->messages;
    for (const Row &row : rows) {
        MainWindow window(prompt);
        window.show();
        window.decideStartAction({ QStringLiteral("Sweldra"), row.argument });
        EXPECT_FALSE(window.isEnabled());
        QDeadlineTimer deadline(20000);
        while (window.slotsRun().isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(window.slotsRun().value(0), row.slot);
        EXPECT_TRUE(window.isEnabled());
    }
    // The empty index is no project.
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Index file could not be loaded, it is probably created with "
                                     "a newer version of Sweldra.") });
}
