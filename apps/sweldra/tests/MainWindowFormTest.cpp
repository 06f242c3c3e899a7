#include "project/widgets/DiaRecentProjects.h"
#include "shell/MainWindow.h"

#include "util/widgets/HelpLauncher.h"
#include "views/ChartView.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class MainWindowFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SweldraFormTest"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    QTemporaryDir folder;
};

QStringList texts(const QMenu &menu)
{
    QStringList result;
    for (const QAction *entry : menu.actions())
        result << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return result;
}

} // namespace

TEST_F(MainWindowFormTest, TheDefaultLayoutLeavesTheChartHalfTheWindow)
{
    MainWindow window;
    window.show();
    QApplication::processEvents();
    const QDockWidget *chart = window.findChild<QDockWidget *>(QStringLiteral("Chart View"));
    ASSERT_NE(chart, nullptr);
    EXPECT_GE(2 * chart->width(), window.width()) << chart->width() << " of " << window.width();
    // The docks' controls scroll rather than hold the docks wide.
    for (const char *name : { "Filter Control", "Geo Locators" }) {
        const QDockWidget *dock = window.findChild<QDockWidget *>(QString::fromLatin1(name));
        ASSERT_NE(dock, nullptr) << name;
        EXPECT_LT(dock->minimumSizeHint().width(), window.width() / 4) << name;
    }
}

TEST_F(MainWindowFormTest, MouseModesCheckOneAction)
{
    MainWindow window;
    const QStringList modes = { QStringLiteral("Detect Grid Outline"),
        QStringLiteral("Select By Mouse"), QStringLiteral("Measuring Cursor"),
        QStringLiteral("Reject Area by Mouse"), QStringLiteral("Add Geo Locator by Mouse") };
    EXPECT_EQ(window.mouseMode(), 0);
    for (int mode = 0; mode <= 5; ++mode) {
        window.setMouseMode(mode);
        EXPECT_EQ(window.mouseMode(), mode);
        for (int i = 0; i < modes.size(); ++i)
            EXPECT_EQ(window.action(modes[i])->isChecked(), i + 1 == mode) << mode << " " << i;
    }
    // The actions set the mode and, unchecked again, mode 0.
    window.action(QStringLiteral("Measuring Cursor"))->trigger();
    EXPECT_EQ(window.mouseMode(), 3);
    window.action(QStringLiteral("Select By Mouse"))->trigger();
    EXPECT_EQ(window.mouseMode(), 2);
    EXPECT_FALSE(window.action(QStringLiteral("Measuring Cursor"))->isChecked());
    window.action(QStringLiteral("Select By Mouse"))->trigger();
    EXPECT_EQ(window.mouseMode(), 0);
}

TEST_F(MainWindowFormTest, ViewActionsOfTheChartMenu)
{
    MainWindow window;
    const QStringList entries = { QStringLiteral("Measuring Cursor"),
        QStringLiteral("Reject Area by Mouse"), QStringLiteral("Add Geo Locator by Mouse"),
        QStringLiteral("-"), QStringLiteral("Show Tracks/Line Planning"), QStringLiteral("-"),
        QStringLiteral("View Properties...") };
    QMenu empty;
    window.appendViewActions(&empty);
    EXPECT_EQ(texts(empty), entries);
    QMenu filled;
    filled.addAction(QStringLiteral("Zoom"));
    window.appendViewActions(&filled);
    const QStringList expected
        = QStringList { QStringLiteral("Zoom"), QStringLiteral("-") } + entries;
    EXPECT_EQ(texts(filled), expected);
}

TEST_F(MainWindowFormTest, ChartMenuOutsideTheAreaWithoutProject)
{
    MainWindow window;
    QStringList entries;
    QAction *here = nullptr;
    MainWindow::setContextMenuHook([&](QMenu *menu) {
        entries = texts(*menu);
        for (QAction *entry : menu->actions())
            if (entry->text() == QStringLiteral("Place Inspection Area Here"))
                here = entry;
    });
    emit window.chartView()->OnRightMouseButtonUp(QPointF(1.0e6, 2.0e6), QPoint(5, 5));
    MainWindow::setContextMenuHook({});
    EXPECT_EQ(entries,
        (QStringList { "Place Inspection Area Here", "Add Geo Locator...", "-", "Measuring Cursor",
            "Reject Area by Mouse", "Add Geo Locator by Mouse", "-", "Show Tracks/Line Planning",
            "-", "View Properties..." }));
    // The entry moves the area to the click.
    ASSERT_NE(here, nullptr);
    here->trigger();
    EXPECT_EQ(window.inspectionArea().centre(), QPointF(1.0e6, 2.0e6));
}

TEST_F(MainWindowFormTest, HiddenActionsMenusAndHelp)
{
    MainWindow window;
    EXPECT_FALSE(window.action(QStringLiteral("Preferences..."))->isVisible());
    EXPECT_FALSE(window.action(QStringLiteral("Backscatter Processor..."))->isVisible());
    EXPECT_TRUE(window.action(QStringLiteral("View Properties..."))->isVisible());
    EXPECT_GE(window.menuStateUpdates(), 1);
    ASSERT_NE(window.helpLauncher(), nullptr);
    EXPECT_EQ(window.helpLauncher()->documentPath(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/SweldraHelp.pdf"));

    // One toggle per dock and tool bar of the window's own popup menu: the central chart view
    // is no docked view.
    const QStringList toggles = texts(*window.toolbarsAndViewsMenu());
    EXPECT_FALSE(toggles.contains(QStringLiteral("Chart View")));
    for (const char *name :
        { "Slice View", "3D View", "Filter Control", "Geo Locators", "Message Center" })
        EXPECT_TRUE(toggles.contains(QString::fromLatin1(name))) << name;
    for (const char *name : { "Main", "Filtering", "Grid", "Validation Rects" })
        EXPECT_TRUE(toggles.contains(QString::fromLatin1(name))) << name;

    // Cancelled from the menu: the program goes on.
    MainWindow::setRecentProjectsHook([] { return false; });
    window.action(QStringLiteral("Recent Projects..."))->trigger();
    MainWindow::setRecentProjectsHook({});
    ASSERT_FALSE(window.slotsRun().isEmpty());
    EXPECT_EQ(window.slotsRun().last(), QStringLiteral("OnOpenRecentFileDialog"));
}

TEST_F(MainWindowFormTest, DropsNeedAnOpenProject)
{
    MainWindow::setRecentProjectsHook([] { return false; });
    MainWindow window;
    window.show();
    EXPECT_TRUE(window.acceptDrops());
    const QString path = folder.filePath(QStringLiteral("line1.all"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(path) });
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.slotsRun().isEmpty());
    MainWindow::setRecentProjectsHook({});
}

TEST_F(MainWindowFormTest, ProjectChangesRecomputeTheMenuState)
{
    MainWindow window;
    const int before = window.menuStateUpdates();
    window.OnProjectChanged(2);
    window.OnProjectChanged(8);
    EXPECT_EQ(window.menuStateUpdates(), before + 2);
    EXPECT_EQ(window.slotsRun(),
        (QStringList {
            QStringLiteral("OnProjectChanged(2)"), QStringLiteral("OnProjectChanged(8)") }));
}

TEST_F(MainWindowFormTest, TheRecentListComesBackAfterAStartupCancel)
{
    const QString project = folder.filePath(QStringLiteral("Survey.index"));
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        QSettings settings;
        settings.setValue(QStringLiteral("recentfiles/ProjectCount"), 2);
        settings.setValue(QStringLiteral("recentfiles/ProjectFilePath1"), project);
        settings.setValue(QStringLiteral("recentfiles/PointFileCount1"), 12);
        settings.setValue(QStringLiteral("recentfiles/ProjectFilePath2"),
            folder.filePath(QStringLiteral("Gone.index")));
    }
    MainWindow::setRecentProjectsHook([] { return false; });
    MainWindow window;
    ASSERT_EQ(window.recentProjects().size(), 2u);
    QTimer::singleShot(0, &window, [&window] { window.OnOpenRecentFileDialogOnStartup(); });
    // The guard goes with the window, so that it never ends a later test's event loop.
    QTimer::singleShot(20000, &window, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    MainWindow::setRecentProjectsHook({});
    EXPECT_EQ(window.recentProjects().existingCount(), 1);
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("recentfiles/ProjectCount")).toInt(), 2);
    // Loading orders the entries by access, so the project may come first or second.
    EXPECT_TRUE(settings.value(QStringLiteral("recentfiles/PointFileCount1")).toInt() == 12
        || settings.value(QStringLiteral("recentfiles/PointFileCount2")).toInt() == 12);
}

TEST_F(MainWindowFormTest, TheRecentProjectsDialogOpensTheChosenProject)
{
    const QString project = folder.filePath(QStringLiteral("Survey.index"));
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        QSettings settings;
        settings.setValue(QStringLiteral("recentfiles/ProjectCount"), 1);
        settings.setValue(QStringLiteral("recentfiles/ProjectFilePath1"), project);
    }
    // The empty file is no index: the window says so.
    QStringList messages;
    MainWindow::setMessageHook([&messages](const QString &text) { messages << text; });
    MainWindow window;
    bool seen = false;
    QTimer::singleShot(50, [&seen] {
        auto *dialog = qobject_cast<DiaRecentProjects *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        dialog->table()->selectRow(0);
        dialog->OnButtonOpen();
    });
    window.OnOpenRecentFileDialog();
    EXPECT_TRUE(seen);
    EXPECT_EQ(window.slotsRun().last(), QStringLiteral("loadProject(%1)").arg(project));
    MainWindow::setMessageHook({});
    EXPECT_EQ(messages.size(), 1);
}
