#include "ModalCloser.h"

#include "dialogs/DiaAlignView.h"
#include "dialogs/DiaProfile.h"
#include "mainwindow/MainWindow.h"

#include "project/ProjectFile.h"

#include "decode/tests/XtfTestPackets.h"
#include "grid/widgets/ImageIcons.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDiskSettings.h"
#include "testing/ScopedSuiteSettings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace {

using CorvaneTest::ModalCloser;

void waitFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class MainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        // What every program's start-up registers.
        Tvl::Grid::registerGridResources();
    }

    static bool showsImage(const QIcon &icon, const QString &path)
    {
        const QIcon expected(path);
        return !expected.isNull() && !icon.isNull()
            && icon.pixmap(32).toImage() == expected.pixmap(32).toImage();
    }

    QString file(const QString &name, const QByteArray &text = "[XTF Files]\n")
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return dir.filePath(name);
    }

    QTemporaryDir dir;
};

TEST_F(MainWindowTest, WithoutAProjectOnlyTheFreeCommandsAreEnabled)
{
    MainWindow window;
    const QStringList free { "actionSelect_Project", "actionExit", "actionHelp", "actionAbout",
        "actionToolsCog" };
    for (QAction *a : window.findChildren<QAction *>()) {
        if (a->objectName().startsWith("action")) {
            EXPECT_EQ(a->isEnabled(), free.contains(a->objectName())) << a->objectName().toStdString();
        }
    }
    for (const QString &name : free)
        EXPECT_NE(window.action(name), nullptr);
}

TEST_F(MainWindowTest, StartArgumentsDecideBetweenLoadingAndTheSelection)
{
    struct Case
    {
        QStringList arguments;
        bool loads;
    };
    const Case cases[] = {
        { { "Corvane" }, false },
        { { "Corvane", dir.path() }, false },
        { { "Corvane", dir.filePath("missing.prj") }, false },
        { { "Corvane", file("other.txt") }, false },
        { { "Corvane", file("x.PRJ") }, true },
        { { "Corvane", file("y.prj") }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        MainWindow window;
        int loads = 0;
        QObject::connect(&window, &MainWindow::projectLoaded, [&](uint32_t) { ++loads; });
        ModalCloser closer;
        EXPECT_TRUE(window.decideStartAction(c.arguments));
        waitFor(150);
        // Nothing before the delay.
        EXPECT_TRUE(closer.titles.isEmpty());
        EXPECT_EQ(loads, 0);
        waitFor(500);
        EXPECT_EQ(loads, c.loads ? 1 : 0);
        if (!c.loads) {
            EXPECT_TRUE(closer.titles.contains("Select Project"));
        }
    }
}

TEST_F(MainWindowTest, DocksFollowTheirTable)
{
    struct Dock
    {
        const char *title;
        const char *name;
        const char *description;
        int minimum;
        Qt::DockWidgetArea area; // none: the central widget
    };
    const Dock docks[] = {
        { "Chart View", "ChartView", "Chart View", 100, Qt::NoDockWidgetArea },
        { "Alignment", "AlignmentWidget", "AlignmentWidget", 50, Qt::RightDockWidgetArea },
        { "File List", "FileListWidget", "FileListWidget", 50, Qt::LeftDockWidgetArea },
        { "Pairs", "PairListWidget", "PairListWidget", 50, Qt::LeftDockWidgetArea },
        { "Combinations", "CombiListWidget", "CombiListWidget", 50, Qt::LeftDockWidgetArea },
    };
    MainWindow window;
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.findChildren<QDockWidget *>().size(), int(std::size(docks)));
    for (const Dock &d : docks) {
        SCOPED_TRACE(d.name);
        auto *dock = window.findChild<QDockWidget *>(QLatin1String(d.name));
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->windowTitle(), QLatin1String(d.title));
        EXPECT_EQ(dock->accessibleDescription(), QLatin1String(d.description));
        EXPECT_EQ(dock->features(), QDockWidget::DockWidgetVerticalTitleBar);
        EXPECT_EQ(dock->focusPolicy(), Qt::ClickFocus);
        // The title bar and the content may ask more.
        EXPECT_GE(dock->minimumWidth(), d.minimum);
        EXPECT_GE(dock->minimumHeight(), d.minimum);
        EXPECT_EQ(dock->allowedAreas(), Qt::AllDockWidgetAreas);
        if (d.area == Qt::NoDockWidgetArea)
            EXPECT_EQ(window.centralWidget(), dock);
        else
            EXPECT_EQ(window.dockWidgetArea(dock), d.area);
    }
    auto *files = window.findChild<QDockWidget *>(QStringLiteral("FileListWidget"));
    const QList<QDockWidget *> tabbed = window.tabifiedDockWidgets(files);
    EXPECT_EQ(tabbed.size(), 2);
    for (const char *name : { "PairListWidget", "CombiListWidget" }) {
        auto *dock = window.findChild<QDockWidget *>(QLatin1String(name));
        EXPECT_TRUE(tabbed.contains(dock)) << name;
        EXPECT_TRUE(dock->visibleRegion().isEmpty()) << name;
    }
    EXPECT_FALSE(files->visibleRegion().isEmpty());
    EXPECT_TRUE(window.isDockNestingEnabled());
    EXPECT_FALSE(window.isAnimated());
    EXPECT_TRUE(window.grab().save(QDir::temp().filePath(QStringLiteral("corvane-window.png"))));
}

TEST_F(MainWindowTest, WindowDialogsAndActionsCarryTheirIcons)
{
    MainWindow window;
    EXPECT_TRUE(showsImage(window.windowIcon(), ":/Resources/Corvane-no-letters.png"));
    EXPECT_TRUE(showsImage(window.alignView()->windowIcon(), ":/Resources/Align.png"));
    const std::pair<const char *, const char *> icons[] = {
        { "actionSelect_Project", ":/Resources/SelectProject.png" },
        { "actionCorvane", ":/Resources/Run.png" },
        { "actionReporting", ":/Resources/Report.png" },
        { "actionAdjust", ":/Resources/Adjustments.png" },
        { "actionAlign", ":/Resources/Align.png" },
        { "actionExplore_Project", ":/Resources/ExploreFiles.png" },
        { "actionSettings", ":/Resources/Settings.png" },
        { "actionVessel_Configuration", ":/Resources/vessel_front.png" },
        { "actionAbout", ":/Resources/help-about-3.png" },
        { "actionQuality_Control", ":/Resources/Quality.png" },
        { "actionExport_Points", ":/Resources/Export.png" },
        { "actionStart_Sweldra", ":/Resources/vacu cleaner.ico" },
        { "actionReset_Project", ":/Resources/Reset.png" },
        { "actionAuto_HeightFitting", ":/Resources/Surface-Spread.png" },
    };
    for (const auto &[name, path] : icons)
        EXPECT_TRUE(showsImage(window.action(QLatin1String(name))->icon(), QLatin1String(path)))
            << name;
    for (const char *name : { "actionExit", "actionClean_Lines", "actionClean_Grid", "actionHelp",
             "actionView_Pings", "actionView_RawData", "actionClear_HeightFit", "actionToolsCog" })
        EXPECT_TRUE(window.action(QLatin1String(name))->icon().isNull()) << name;
}

TEST_F(MainWindowTest, LoadingAProjectHidesTheProfileFirst)
{
    MainWindow window;
    window.show();
    window.profileDialog()->show();
    ModalCloser closer;
    window.loadProject(dir.filePath(QStringLiteral("missing.prj")));
    EXPECT_FALSE(window.profileDialog()->isVisible());
}

TEST_F(MainWindowTest, CorvaneShowsRaisesAndFocusesTheAlignmentDialog)
{
    MainWindow window;
    window.alignView()->show();
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window);
    ModalCloser closer;
    window.onCorvane();
    QApplication::processEvents();
    EXPECT_TRUE(window.alignView()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), window.alignView());
}

} // namespace

// The settings written as the window closes on a full disk: the old file stays and the close
// says so in a box naming the file, or the new file is whole.
TEST_F(MainWindowTest, SettingsThatCannotBeSavedAtTheCloseKeepTheOldFileAndAreTold)
{
    // A program's settings belong to its organisation.
    Tvl::Testing::ScopedSuiteSettings suite;
    Tvl::Testing::FullDiskSettings settings;
    if (!settings.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    Tvl::Testing::expectSessionsOnFullDiskKeepOldAndTellInBoxes(settings, [] {
        auto window = std::make_shared<MainWindow>();
        return [window] { EXPECT_TRUE(window->close()); };
    });
}

// A project file with a lost raw-file line, on an exFAT stick, opened in the window twice: the
// first open says where the whole file is kept and that a new one holds what is added, which
// holds; the close keeps the lost file's place empty; the second open tells nothing.
TEST_F(MainWindowTest, ADamagedProjectFileOnAnExfatStickIsToldOnceAndKeptAside)
{
    using namespace XtfTestPackets;
    QTemporaryDir scratch;
    Tvl::Testing::ExfatDisk stick(scratch.path());
    if (!stick.mounted())
        GTEST_SKIP() << "no exFAT disk can be mounted here (root, exfatprogs, exfat-fuse)";
    QTemporaryDir survey(stick.path() + QStringLiteral("/Survey-XXXXXX"));
    ASSERT_TRUE(survey.isValid());
    const Stamp first;
    ProjectFile written;
    QStringList raw;
    for (int k = 0; k < 3; ++k) {
        const QString name = QStringLiteral("line%1.xtf").arg(k + 1);
        QFile line(survey.filePath(name));
        ASSERT_TRUE(line.open(QIODevice::WriteOnly));
        line.write(qinsyFile(3, 16, first.plus(60000 * k)));
        raw << line.fileName();
        written.rawFiles.push_back({ line.fileName() });
    }
    written.svpSource = 2;
    const QString path = survey.filePath(QStringLiteral("patch.prj"));
    ASSERT_TRUE(written.save(path));
    QByteArray damaged;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        damaged = file.readAll().replace("XTFFile-2=", "XTFFile-2  ");
        ASSERT_TRUE(file.resize(0));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }
    const QString asideFilter = QFileInfo(path).fileName() + QStringLiteral(".unreadable-*");

    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        ModalCloser closer;
        {
            MainWindow window;
            window.show();
            window.loadProject(path);
            // The chart's map is built by a worker; the window goes once it has drawn it.
            QThreadPool::globalInstance()->waitForDone(30000);
            waitFor(200);
            EXPECT_TRUE(window.close());
        }
        const QStringList aside = QDir(survey.path()).entryList({ asideFilter }, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = survey.filePath(aside.front());
        QFile copy(asidePath);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), damaged);
        const QStringList told = closer.texts.filter(QStringLiteral("The project file "));
        if (open == 1) {
            ASSERT_EQ(told.size(), 1) << closer.texts.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told.front().contains(QStringLiteral("raw file 2 of 3 is not in it")))
                << told.front().toStdString();
            EXPECT_TRUE(told.front().contains(QStringLiteral("It is kept as ") + asidePath
                + QStringLiteral("; a new ") + path + QStringLiteral(" holds what is added")))
                << told.front().toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        }
        ProjectFile saved;
        QString damage;
        saved.load(path, false, &damage);
        EXPECT_TRUE(damage.isEmpty()) << damage.toStdString();
        ASSERT_EQ(saved.rawFileCount(), 3);
        EXPECT_EQ(saved.rawFiles[0].path, raw[0]);
        EXPECT_TRUE(saved.rawFiles[1].path.isEmpty()) << saved.rawFiles[1].path.toStdString();
        EXPECT_EQ(saved.rawFiles[2].path, raw[2]);
    }
}
