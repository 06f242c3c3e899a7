#include "display/DisplayHandling.h"
#include "acquisition/settings/GlobalSettings.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "display/ChartDisplayContext.h"
#include "display/DisplayTypes.h"
#include "display/OXDockPanel.h"
#include "modules/BusLifetime.h"
#include "platform/docking/DockPanelManager.h"
#include "testing/ScopedHome.h"
#include "testing/WidgetScreenshot.h"
#include "util/FilePaths.h"
#include "util/widgets/AppStartup.h"
#include "view/colormaps/ColorMap.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Display;

namespace {

DisplaySet setOf(const QString &title, std::initializer_list<int> types)
{
    DisplaySet set;
    set.title = title;
    set.active = true;
    for (int type : types) {
        DisplayProperties d;
        d.type = type;
        d.title = displayTypeName(type);
        set.addDisplay(d);
    }
    return set;
}

DisplaySetList listOf(std::initializer_list<DisplaySet> sets)
{
    DisplaySetList list;
    list.sets = sets;
    return list;
}

class DisplayHandlingTest : public testing::Test
{
protected:
    DisplayHandlingTest()
    {
        QStandardPaths::setTestModeEnabled(true);
        BusLifetime::acquire();
        window.resize(1200, 800);
        handling = std::make_unique<Handling>(&window, nullptr);
        handling->setDisplaySetsFolder(dir.filePath(QStringLiteral("DisplaySets")), QString());
        window.setCentralWidget(handling->dockingMainWindow());
        window.show();
    }
    ~DisplayHandlingTest() override
    {
        handling.reset();
        BusLifetime::release();
    }

    OXDockPanel *panelOfType(int type)
    {
        for (OXDockPanel *p : handling->openPanels()) {
            if (p->type() == type)
                return p;
        }
        return nullptr;
    }

    Tvl::Testing::ScopedHome home;
    QTemporaryDir dir;
    QMainWindow window;
    std::unique_ptr<Handling> handling;
};

} // namespace

TEST_F(DisplayHandlingTest, EmptyLayoutOpensTheDefaultOneSilently)
{
    QSignalSpy errors(handling.get(), &Handling::errorOccurred);
    QSignalSpy loaded(handling.get(), &Handling::displaySetLoaded);
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101, 105})}));
    EXPECT_EQ(errors.size(), 0);
    ASSERT_EQ(handling->openPanels().size(), 2u);
    EXPECT_FALSE(handling->dockManager()->isClosed(panelOfType(101)));
    EXPECT_FALSE(handling->dockManager()->isClosed(panelOfType(105)));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.at(0).at(1).toString(), QStringLiteral("Survey"));
    // The kit's layout is plain XML.
    const QString layout = handling->saveLayoutState();
    EXPECT_TRUE(layout.startsWith(QStringLiteral("<?xml"))) << layout.left(40).toStdString();
    Tvl::Testing::screenshot(window, QStringLiteral("DisplayHandling-default"));
}

TEST_F(DisplayHandlingTest, DamagedLayoutFallsBackWithAnError)
{
    QSignalSpy errors(handling.get(), &Handling::errorOccurred);
    DisplaySet set = setOf(QStringLiteral("Survey"), {101});
    set.dockingState = QStringLiteral("garbage");
    handling->setDisplaySets(listOf({set}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toInt(), 1);
    ASSERT_EQ(handling->openPanels().size(), 1u);
    EXPECT_FALSE(handling->dockManager()->isClosed(handling->openPanels().front()));
}

TEST_F(DisplayHandlingTest, DefaultLayoutLeavesTheEchosounderOutWithAPingResult)
{
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {103, 104, 105, 107})}));
    QCoreApplication::processEvents();
    OXDockPanel *echo = panelOfType(107);
    ASSERT_NE(echo, nullptr);
    EXPECT_TRUE(handling->dockManager()->isClosed(echo));
    OXDockPanel *graph = panelOfType(103);
    OXDockPanel *ping = panelOfType(104);
    ASSERT_TRUE(graph && ping);
    EXPECT_LT(graph->mapTo(&window, QPoint(0, 0)).x(), ping->mapTo(&window, QPoint(0, 0)).x());
    EXPECT_EQ(graph->mapTo(&window, QPoint(0, 0)).y(), ping->mapTo(&window, QPoint(0, 0)).y());
    // Left out means not shown at the next capture.
    const DisplaySetList sets = handling->displaySets();
    EXPECT_FALSE(sets.activeSet()->findDisplay(4)->enabled);
    EXPECT_TRUE(sets.activeSet()->findDisplay(1)->enabled);
}

TEST_F(DisplayHandlingTest, RenamingTheActiveSetOnlyAnnouncesTheName)
{
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101})}));
    OXDockPanel *before = handling->openPanels().front();
    DisplaySetList edited = handling->displaySets();
    edited.sets[0].title = QStringLiteral("Harbour");
    QSignalSpy renamed(handling.get(), &Handling::activeSetNameChanged);
    QSignalSpy opened(handling.get(), &Handling::openedActiveDisplaySet);
    QSignalSpy changed(handling.get(), &Handling::activeDisplaysChanged);
    handling->setDisplaySets(edited);
    EXPECT_EQ(renamed.size(), 1);
    EXPECT_EQ(opened.size(), 0);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(handling->openPanels().front(), before);
}

TEST_F(DisplayHandlingTest, LayoutIsSavedAndRestored)
{
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101, 105})}));
    ASSERT_TRUE(handling->saveDisplaySets(true));
    const QString file = dir.filePath(QStringLiteral("DisplaySets/Survey.xml"));
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    lint.waitForFinished();
    EXPECT_EQ(lint.exitCode(), 0);
    // The stored layout is a document of its own.
    QProcess xpath;
    xpath.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("string(//DockingState)"), file});
    xpath.waitForFinished();
    const QByteArray layout = xpath.readAllStandardOutput();
    EXPECT_TRUE(layout.contains("Panel_1"));
    QProcess inner;
    inner.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    inner.write(layout);
    inner.closeWriteChannel();
    inner.waitForFinished();
    EXPECT_EQ(inner.exitCode(), 0);

    QSignalSpy errors(handling.get(), &Handling::errorOccurred);
    handling->closeAllPanels();
    DisplaySetList loaded;
    ASSERT_EQ(loaded.loadAll(dir.filePath(QStringLiteral("DisplaySets")), QString()), 1);
    handling->setDisplaySets(DisplaySetList());
    handling->setDisplaySets(loaded);
    EXPECT_EQ(errors.size(), 0);
    EXPECT_EQ(handling->openPanels().size(), 2u);
}

TEST_F(DisplayHandlingTest, ClosingAPanelHidesItsDisplay)
{
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101, 105})}));
    emit handling->dockManager()->aboutToClose(panelOfType(105));
    QCoreApplication::processEvents();
    EXPECT_EQ(handling->openPanels().size(), 1u);
    const DisplaySetList sets = handling->displaySets();
    EXPECT_FALSE(sets.activeSet()->findDisplay(2)->enabled);
}

TEST_F(DisplayHandlingTest, ReadOnlyClearsThePanelFeatures)
{
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101})}));
    Tvl::OrvixShared::GlobalSettings settings;
    settings.DisplaysReadOnly = true;
    handling->applyGlobalSettings(settings);
    EXPECT_EQ(handling->openPanels().front()->panelFeatures() & 0x37, 0);
}

TEST_F(DisplayHandlingTest, DeviceDisplaysFollowTheRegisteredWidgets)
{
    DisplaySet set = setOf(QStringLiteral("Survey"), {101});
    DisplayProperties device;
    device.type = 1000;
    device.number = 10003;
    device.title = QStringLiteral("GPS");
    set.addDisplay(device);
    handling->setDisplaySets(listOf({set}));
    EXPECT_EQ(handling->displaySets().sets[0].displays.size(), 1u);
    QLabel gps(QStringLiteral("GPS"));
    handling->addDeviceWidget(&gps, 3, QStringLiteral("GPS"), QIcon());
    handling->syncDeviceDisplays();
    const DisplaySetList sets = handling->displaySets();
    ASSERT_EQ(sets.sets[0].displays.size(), 2u);
    EXPECT_EQ(sets.sets[0].displays[1].number, 10003);
    ASSERT_NE(panelOfType(1000), nullptr);
    EXPECT_EQ(panelOfType(1000)->deviceWidget(), &gps);
    handling->closeAllPanels();
    EXPECT_EQ(gps.parent(), nullptr);
}

// Auto-hidden panels keep a tab at their side of the window: the default layout's device
// display at the left, a display stored as auto-hidden at the side it was inserted on.
TEST_F(DisplayHandlingTest, AutoHiddenPanelsAreReachedFromTheirSideTabs)
{
    using Kit = Tvl::Platform::DockPanelManager;
    QLabel gps(QStringLiteral("GPS"));
    ASSERT_TRUE(handling->addDeviceWidget(&gps, 3, QStringLiteral("GPS"), QIcon()));
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101, 105})}));
    Kit *kit = handling->dockManager();
    OXDockPanel *device = panelOfType(1000);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isAutoHidden());
    EXPECT_TRUE(kit->isClosed(device));
    QAbstractButton *tab = kit->sideTab(device);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->text(), QStringLiteral("GPS - Device"));
    EXPECT_TRUE(kit->sideBar(Kit::Left)->isVisible());
    EXPECT_TRUE(kit->sideBar(Kit::Left)->isAncestorOf(tab));
    EXPECT_FALSE(kit->sideBar(Kit::Right)->isVisible());
    EXPECT_EQ(kit->sideTab(panelOfType(105)), nullptr);

    // The tab shows the panel where it was docked and folds it away again.
    QTest::mouseClick(tab, Qt::LeftButton);
    EXPECT_FALSE(kit->isClosed(device));
    EXPECT_TRUE(gps.isVisible());
    EXPECT_TRUE(tab->isChecked());
    EXPECT_EQ(device->dockStateCode(), 3);
    Tvl::Testing::screenshot(window, QStringLiteral("DisplayHandling-side-tab"));
    QTest::mouseClick(tab, Qt::LeftButton);
    EXPECT_TRUE(kit->isClosed(device));
    EXPECT_FALSE(tab->isChecked());

    // Stored as auto-hidden, the chart comes back behind a tab at the right; the device
    // display, shown from its tab when the layout was kept, comes back folded away.
    QTest::mouseClick(tab, Qt::LeftButton);
    DisplaySetList sets = handling->displaySets();
    EXPECT_EQ(sets.activeSet()->findDisplay(10003)->dockState, 3);
    sets.activeSet()->findDisplay(2)->dockState = 3;
    handling->setDisplaySets(DisplaySetList());
    device = nullptr;
    EXPECT_FALSE(kit->sideBar(Kit::Left)->isVisible());
    QSignalSpy errors(handling.get(), &Handling::errorOccurred);
    handling->setDisplaySets(sets);
    EXPECT_EQ(errors.size(), 0);
    ASSERT_EQ(handling->openPanels().size(), 3u);
    device = panelOfType(1000);
    OXDockPanel *chart = panelOfType(105);
    ASSERT_TRUE(device && chart);
    for (OXDockPanel *panel : { device, chart }) {
        EXPECT_TRUE(panel->isAutoHidden()) << panel->title().toStdString();
        EXPECT_TRUE(kit->isClosed(panel)) << panel->title().toStdString();
    }
    ASSERT_NE(kit->sideTab(device), nullptr);
    EXPECT_TRUE(kit->sideBar(Kit::Left)->isAncestorOf(kit->sideTab(device)));
    ASSERT_NE(kit->sideTab(chart), nullptr);
    EXPECT_TRUE(kit->sideBar(Kit::Right)->isAncestorOf(kit->sideTab(chart)));
    EXPECT_FALSE(kit->isClosed(panelOfType(101)));
    QTest::mouseClick(kit->sideTab(chart), Qt::LeftButton);
    EXPECT_FALSE(kit->isClosed(chart));

    // Closing a panel takes its tab away.
    emit kit->aboutToClose(chart);
    QCoreApplication::processEvents();
    EXPECT_FALSE(kit->sideBar(Kit::Right)->isVisible());
    handling->closeAllPanels();
    EXPECT_FALSE(kit->sideBar(Kit::Left)->isVisible());
    EXPECT_EQ(gps.parent(), nullptr);
}

// A layout kept by an earlier version holds the kit's text alone.
TEST_F(DisplayHandlingTest, LayoutOfTheKitAloneIsRestored)
{
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101, 105})}));
    const QString wrapped = handling->saveLayoutState();
    const int start = wrapped.indexOf(QStringLiteral("<![CDATA[")) + 9;
    const int end = wrapped.indexOf(QStringLiteral("]]>"));
    ASSERT_GT(end, start);
    DisplaySetList sets = handling->displaySets();
    sets.activeSet()->dockingState = wrapped.mid(start, end - start);
    handling->setDisplaySets(DisplaySetList());
    QSignalSpy errors(handling.get(), &Handling::errorOccurred);
    handling->setDisplaySets(sets);
    EXPECT_EQ(errors.size(), 0);
    ASSERT_EQ(handling->openPanels().size(), 2u);
    EXPECT_FALSE(handling->dockManager()->isClosed(panelOfType(101)));
    EXPECT_FALSE(handling->dockManager()->isClosed(panelOfType(105)));
}

// A device sync that arrives while a set opens (the wait cursor and the closing of the panels
// process events) waits until the set's panels are in place, and then keeps them.
TEST_F(DisplayHandlingTest, DeviceSyncArrivingWhileASetOpensWaitsForItsPanels)
{
    QLabel gps(QStringLiteral("GPS"));
    ASSERT_TRUE(handling->addDeviceWidget(&gps, 3, QStringLiteral("GPS"), QIcon()));
    QMetaObject::invokeMethod(handling.get(), &Handling::syncDeviceDisplays, Qt::QueuedConnection);
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101, 105})}));
    EXPECT_EQ(handling->openPanels().size(), 3u);
    QCoreApplication::processEvents();
    EXPECT_EQ(handling->openPanels().size(), 3u);
    const DisplaySetList sets = handling->displaySets();
    ASSERT_EQ(sets.activeSet()->displays.size(), 3u);
    for (const DisplayProperties &display : sets.activeSet()->displays)
        EXPECT_TRUE(display.enabled) << display.number;
    handling->closeAllPanels();
}

// "Dock" in its tab's context menu pins an auto-hidden panel where it is: shown, without a tab,
// and kept as docked.
TEST_F(DisplayHandlingTest, DockingAnAutoHiddenPanelTakesItsTabAway)
{
    using Kit = Tvl::Platform::DockPanelManager;
    QLabel gps(QStringLiteral("GPS"));
    ASSERT_TRUE(handling->addDeviceWidget(&gps, 3, QStringLiteral("GPS"), QIcon()));
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101})}));
    Kit *kit = handling->dockManager();
    OXDockPanel *device = panelOfType(1000);
    ASSERT_NE(device, nullptr);
    QAbstractButton *tab = kit->sideTab(device);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(tab->actions().size(), 1);
    EXPECT_EQ(tab->actions().front()->text(), QStringLiteral("Dock"));

    tab->actions().front()->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(device->isAutoHidden());
    EXPECT_FALSE(kit->isClosed(device));
    EXPECT_TRUE(gps.isVisible());
    EXPECT_EQ(kit->sideTab(device), nullptr);
    EXPECT_FALSE(kit->sideBar(Kit::Left)->isVisible());
    EXPECT_EQ(handling->displaySets().activeSet()->findDisplay(10003)->dockState, 2);
    handling->closeAllPanels();
}

namespace {

// A driver's panel that keeps the background colours it is given.
class ColourKeepingPanel : public Tvl::OrvixShared::OnlineWidget
{
public:
    void applyConfiguration(int, const Tvl::SurveyConfig::Devices::sDriverSettings &,
        const QVariantMap &, const Tvl::SurveyConfig::SurveyConfiguration &) override
    { }
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &) override { }
    void setBackgroundColour(const QColor &colour) override { colours.push_back(colour); }
    std::vector<QColor> colours;
};

} // namespace

TEST_F(DisplayHandlingTest, ANewBackgroundColourReachesTheDevicePanels)
{
    handling->setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {101})}));
    ColourKeepingPanel panel;
    ASSERT_TRUE(handling->addDeviceWidget(&panel, 3, QStringLiteral("GPS"), QIcon()));
    handling->syncDeviceDisplays();
    Tvl::OrvixShared::GlobalSettings settings;
    settings.BackgroundColor = QColor(10, 20, 30);
    handling->applyGlobalSettings(settings);
    EXPECT_EQ(panel.colours, std::vector<QColor> { QColor(10, 20, 30) });
    // The same colour again is no change.
    handling->applyGlobalSettings(settings);
    EXPECT_EQ(panel.colours.size(), 1u);
    handling->closeAllPanels();
}

// The suite's colour-map folder holds a map of the user's: the module offers it with the built-in
// ones, and takes the main window's collection when the settings bring one.
TEST_F(DisplayHandlingTest, TheColourMapsAreTheUsersAndTheBuiltInOnes)
{
    const QString organisation = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    const QString maps
        = Tvl::Util::joinPath(Tvl::AppUtil::appSettingsFolder(true), QStringLiteral("ColorScales"));
    ASSERT_TRUE(maps.startsWith(QDir::homePath())) << maps.toStdString();
    ASSERT_TRUE(QDir().mkpath(maps));
    Tvl::View::ColorMap own;
    own.setBuiltIn(0);
    own.setName(QStringLiteral("Seabed"));
    ASSERT_TRUE(own.writeXml(Tvl::Util::joinPath(maps, QStringLiteral("Seabed.xml"))));
    Tvl::View::ColorMap builtIn;
    builtIn.setBuiltIn(0);

    QMainWindow other;
    Handling module(&other, nullptr);
    module.setDisplaySetsFolder(dir.filePath(QStringLiteral("OtherSets")), QString());
    module.setDisplaySets(listOf({setOf(QStringLiteral("Survey"), {105})}));
    ChartDisplayContext context;
    ASSERT_TRUE(module.chartDisplayContext(context));
    EXPECT_NE(context.colorMaps.findColorMap(QStringLiteral("Seabed")), nullptr);
    EXPECT_NE(context.colorMaps.findColorMap(builtIn.name()), nullptr);
    EXPECT_TRUE(Tvl::Util::samePath(context.colorMaps.folder(), maps));

    Tvl::OrvixShared::GlobalSettings settings;
    settings.ColorMaps.insert(own);
    Tvl::View::ColorMap added = own;
    added.setName(QStringLiteral("Lagoon"));
    settings.ColorMaps.insert(added);
    module.applyGlobalSettings(settings);
    ASSERT_TRUE(module.chartDisplayContext(context));
    EXPECT_NE(context.colorMaps.findColorMap(QStringLiteral("Lagoon")), nullptr);
    module.closeAllPanels();
    QCoreApplication::setOrganizationName(organisation);
}
