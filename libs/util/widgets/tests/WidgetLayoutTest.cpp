#include "util/widgets/WidgetLayout.h"

#include "widgets/QSplitStatusBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using Tvl::AppUtil::WidgetLayout;
using Tvl::Widgets::QSplitStatusBar;

namespace {

// A main window "W" with a named and an unnamed splitter and a split status bar.
struct Window
{
    Window()
    {
        window.setObjectName("W");
        auto *central = new QWidget;
        named = new QSplitter(central);
        named->setObjectName("Split");
        named->addWidget(new QLabel("a"));
        named->addWidget(new QLabel("b"));
        unnamed = new QSplitter(central);
        unnamed->addWidget(new QLabel("c"));
        unnamed->addWidget(new QLabel("d"));
        window.setCentralWidget(central);
        status = new QSplitStatusBar;
        status->setObjectName("Status");
        status->splitter()->addWidget(new QLabel("x"));
        status->splitter()->addWidget(new QLabel("y"));
        window.setStatusBar(status);
        named->resize(400, 100);
        unnamed->resize(400, 100);
    }

    QMainWindow window;
    QSplitter *named;
    QSplitter *unnamed;
    QSplitStatusBar *status;
};

} // namespace

TEST(WidgetLayoutTest, GroupedAndFlatKeys)
{
    Window w;
    const QVariantMap grouped = WidgetLayout(&w.window).toVariantMap();
    EXPECT_TRUE(grouped.contains("W/Layout/State"));
    EXPECT_TRUE(grouped.contains("W/Layout/Geometry"));
    EXPECT_TRUE(grouped.contains("W/Layout/Maximized"));
    EXPECT_TRUE(grouped.contains("Split/Layout/State"));
    EXPECT_TRUE(grouped.contains("Status/Layout/State"));
    // The unnamed splitter and the status bar's own splitter are not kept.
    EXPECT_EQ(grouped.size(), 5);

    const WidgetLayout flat(&w.window, WidgetLayout::FlatKeys, WidgetLayout::WidgetOnly, true);
    const QVariantMap flatMap = flat.toVariantMap();
    EXPECT_TRUE(flatMap.contains("W_Layout_State"));
    EXPECT_TRUE(flatMap.contains("W_Layout_GeometryBytes"));
    EXPECT_FALSE(flatMap.contains("W_Layout_Geometry"));

    QObject owner;
    owner.setObjectName("Panel");
    EXPECT_EQ(flat.ownerKey(&owner, &w.window, "State"), "Panel_W_Layout_State");
    EXPECT_EQ(WidgetLayout(&w.window).ownerKey(&owner, &w.window, "State"), "Panel/W/Layout/State");
}

TEST(WidgetLayoutTest, SaveGoesIntoSubgroupsOfTheGroup)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
    Window w;
    Tvl::AppUtil::saveWidgetState(&w.window, settings, "Layout");
    EXPECT_TRUE(settings.contains("Layout/W/Layout/State"));
    settings.beginGroup("Layout/W");
    EXPECT_EQ(settings.childGroups(), QStringList { "Layout" });
    settings.endGroup();

    WidgetLayout(&w.window, WidgetLayout::FlatKeys, WidgetLayout::WidgetOnly, false)
        .save(settings, "Flat");
    EXPECT_TRUE(settings.contains("Flat/W_Layout_State"));
}

TEST(WidgetLayoutTest, NamedSplittersAndStatusBarComeBack)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
    Window w;
    w.named->setSizes({ 300, 100 });
    w.unnamed->setSizes({ 300, 100 });
    w.status->splitter()->setSizes({ 250, 50 });
    const QList<int> namedSizes = w.named->sizes();
    const QList<int> statusSizes = w.status->splitter()->sizes();
    Tvl::AppUtil::saveWidgetState(&w.window, settings, "Layout");

    Window again;
    again.named->setSizes({ 100, 300 });
    again.unnamed->setSizes({ 100, 300 });
    again.status->splitter()->setSizes({ 20, 280 });
    const QList<int> unnamedBefore = again.unnamed->sizes();
    EXPECT_TRUE(Tvl::AppUtil::restoreWidgetState(&again.window, settings, "Layout"));
    EXPECT_EQ(again.named->sizes(), namedSizes);
    EXPECT_EQ(again.unnamed->sizes(), unnamedBefore);
    EXPECT_EQ(again.status->splitter()->sizes(), statusSizes);
}

TEST(WidgetLayoutTest, WindowFromAGoneScreenComesBackAtThePrimaryCorner)
{
    Window w;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QVariantMap map = { { "W/Layout/Geometry", QRect(screen.right() + 4000, 50, 300, 200) } };
    EXPECT_TRUE(WidgetLayout(&w.window).fromVariantMap(map));
    EXPECT_EQ(w.window.geometry(), QRect(screen.topLeft(), QSize(300, 200)));
    // No "Maximized": the state stays.
    EXPECT_FALSE(w.window.isMaximized());
    EXPECT_EQ(w.window.windowState(), Qt::WindowNoState);

    const QVariantMap maximized = { { "W/Layout/Maximized", true } };
    WidgetLayout(&w.window).fromVariantMap(maximized);
    EXPECT_TRUE(w.window.windowState().testFlag(Qt::WindowMaximized));
}

TEST(WidgetLayoutTest, RestoreResultCountsRectangleGeometry)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
    Window w;
    // A group that does not exist: true only when no window is handled.
    EXPECT_FALSE(WidgetLayout(&w.window).restore(settings, "Nothing"));
    EXPECT_TRUE(WidgetLayout(&w.window, 0, WidgetLayout::MainWindowsOnly, false)
                    .restore(settings, "Nothing"));

    // With geometry bytes no rectangle is applied, so the result is false.
    const WidgetLayout bytes(&w.window, 0, WidgetLayout::WidgetOnly, true);
    bytes.save(settings, "Bytes");
    EXPECT_FALSE(bytes.restore(settings, "Bytes"));

    // Main windows inside the widget are handled after it.
    auto *inner = new QMainWindow(&w.window);
    inner->setObjectName("Inner");
    const QVariantMap map = WidgetLayout(&w.window).toVariantMap();
    EXPECT_TRUE(map.contains("Inner/Layout/Geometry"));
    EXPECT_FALSE(map.contains("Inner/Layout/Maximized"));
    EXPECT_FALSE(WidgetLayout(&w.window, 0, WidgetLayout::MainWindowsOnly, false)
                     .toVariantMap()
                     .contains("W/Layout/Geometry"));
}
