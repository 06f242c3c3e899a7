#include "ScratchWindowSetup.h"

#include "acquisition/widgets/OnlineWidget.h"
#include "display/DisplayHandling.h"
#include "display/DisplaySetList.h"
#include "display/DisplayTypes.h"
#include "display/OXDockPanel.h"
#include "mainwindow/Orvix.h"
#include "modules/ModuleContainer.h"
#include "modules/driverhandling/DriverHandling.h"
#include "platform/docking/DockPanelManager.h"
#include "surveyconfig/Device.h"
#include "testing/RecordingPrompt.h"
#include "testing/FreeUdpPort.h"
#include "testing/ScopedHome.h"
#include "testing/ScratchSettings.h"
#include "testing/WidgetScreenshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

constexpr int simulatorId = 1;

// The main window on the sample survey, its simulator's online steering controls on, with a
// display set of an I/O status display kept by an earlier run.
class OrvixDriverDisplaysTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));

        Display::DisplaySet survey;
        survey.title = QStringLiteral("Survey");
        survey.active = true;
        Display::DisplayProperties status;
        status.type = 101;
        status.title = Display::displayTypeName(101);
        survey.addDisplay(status);
        Display::DisplaySetList sets;
        sets.sets.push_back(survey);
        ASSERT_TRUE(sets.saveAll());

        // The sample survey with "Show Online Steering Controls" on.
        SurveyConfiguration configuration;
        ASSERT_TRUE(configuration.loadFromFile(
            QDir::cleanPath(QStringLiteral(TVL_TEST_DATA_DIR "/../../../samples/simulated-survey.xml"))));
        SurveyConfig::Devices::Device *simulator = configuration.devices.getDevice(simulatorId);
        ASSERT_NE(simulator, nullptr);
        SurveyConfig::Devices::sDriverSettings settings = simulator->getDriverSettings();
        settings.detailedSettings.insert(QStringLiteral("ShowSteeringControls"), true);
        simulator->setDriverSettings(settings);
        // A port of its own: test processes run side by side.
        Tvl::SurveyConfig::Devices::sPortProperties port = simulator->getPortProperties();
        const quint16 free = Tvl::Testing::freeUdpPort();
        ASSERT_NE(free, 0);
        port.networkPorts = { free };
        simulator->setPortProperties(port);
        m_configurationFile = m_folder.filePath(QStringLiteral("simulator.xml"));
        ASSERT_TRUE(configuration.saveToFile(m_configurationFile));
        // Going online needs a log folder that exists.
        QSettings().setValue(QStringLiteral("ProjectFolder"), m_folder.path());
    }

    std::unique_ptr<Orvix> start()
    {
        OrvixSetup setup = scratchWindowSetup(m_folder.path(), m_prompt);
        setup.startup.startConfiguration = m_configurationFile;
        auto window = std::make_unique<Orvix>(setup);
        window->resize(1200, 800);
        window->show();
        return window;
    }

    static DriverHandling *driversOf(const Orvix &window)
    {
        for (ModuleBase *module : window.moduleContainer()->modules())
            if (auto *drivers = qobject_cast<DriverHandling *>(module))
                return drivers;
        return nullptr;
    }

    static std::vector<Display::OXDockPanel *> devicePanels(const Orvix &window)
    {
        std::vector<Display::OXDockPanel *> panels;
        for (Display::OXDockPanel *panel : window.displayHandling()->openPanels())
            if (panel->type() == Display::DeviceDisplayType)
                panels.push_back(panel);
        return panels;
    }

    QWidget *simulatorWidget(const Orvix &window) const
    {
        const DriverHandling *drivers = driversOf(window);
        if (!drivers || !drivers->workers().count(simulatorId))
            return nullptr;
        return drivers->workers().at(simulatorId).onlineWidget.data();
    }

    Tvl::Testing::ScopedHome m_home;
    Tvl::Testing::ScratchSettings m_folder;
    QString m_configurationFile;
    std::shared_ptr<Tvl::Testing::RecordingPrompt> m_prompt
        = std::make_shared<Tvl::Testing::RecordingPrompt>();
};

} // namespace

TEST_F(OrvixDriverDisplaysTest, OnlineWidgetIsADeviceDisplayOpenedFromItsSideTab)
{
    std::unique_ptr<Orvix> window = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return devicePanels(*window).size() == 1; }, 5000));
    Display::OXDockPanel *panel = devicePanels(*window).front();
    QWidget *online = simulatorWidget(*window);
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(panel->deviceWidget(), online);
    EXPECT_EQ(panel->caption(), QStringLiteral("Simulation - Device"));
    EXPECT_EQ(panel->panelNumber(), 10000 + simulatorId);

    // The default layout folds device displays away at the left, behind a tab.
    Tvl::Platform::DockPanelManager *kit = window->displayHandling()->dockManager();
    EXPECT_TRUE(panel->isAutoHidden());
    EXPECT_TRUE(kit->isClosed(panel));
    QAbstractButton *tab = kit->sideTab(panel);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->text(), QStringLiteral("Simulation - Device"));
    EXPECT_TRUE(kit->sideBar(Tvl::Platform::DockPanelManager::Left)->isVisible());
    EXPECT_TRUE(kit->sideBar(Tvl::Platform::DockPanelManager::Left)->isAncestorOf(tab));

    QTest::mouseClick(tab, Qt::LeftButton);
    EXPECT_FALSE(kit->isClosed(panel));
    EXPECT_TRUE(online->isVisible());
    EXPECT_TRUE(panel->isAutoHidden());
    QTest::mouseClick(tab, Qt::LeftButton);
    EXPECT_TRUE(kit->isClosed(panel));
    window->close();
}

// The heading that the simulator's widget shows, as its worker reports it; NaN before the first.
double shownHeading(const QWidget &online)
{
    const auto *label = online.findChild<QLabel *>(QStringLiteral("lbHeading"));
    if (!label)
        return std::nan("");
    QString text = label->text();
    text.remove(QChar(0x00B0));
    bool ok = false;
    const double heading = text.toDouble(&ok);
    return ok ? heading : std::nan("");
}

TEST_F(OrvixDriverDisplaysTest, SteeringButtonsOfTheDeviceDisplayTurnTheSimulatedHeading)
{
    std::unique_ptr<Orvix> window = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return devicePanels(*window).size() == 1; }, 5000));
    Display::OXDockPanel *panel = devicePanels(*window).front();
    QAbstractButton *tab = window->displayHandling()->dockManager()->sideTab(panel);
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab, Qt::LeftButton);
    QWidget *online = panel->deviceWidget();
    ASSERT_NE(online, nullptr);
    ASSERT_TRUE(online->isVisible());

    window->onlineAction()->trigger();
    ASSERT_TRUE(window->isOnline()) << m_prompt->shown.join('\n').toStdString();
    // The sample vessel heads 45 degrees and does not turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !std::isnan(shownHeading(*online)); }, 5000));
    EXPECT_NEAR(shownHeading(*online), 45.0, 0.05);
    Tvl::Testing::screenshot(*window, QStringLiteral("OrvixDriverDisplays-steering"));

    // Two steps of 5 deg/s to starboard.
    auto *turnRight = online->findChild<QPushButton *>(QStringLiteral("btnTurnRateInc"));
    ASSERT_NE(turnRight, nullptr);
    QTest::mouseClick(turnRight, Qt::LeftButton);
    QTest::mouseClick(turnRight, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownHeading(*online) > 50.0; }, 5000))
        << shownHeading(*online);

    window->onlineAction()->trigger();
    EXPECT_FALSE(window->isOnline());
    window->close();
}

TEST_F(OrvixDriverDisplaysTest, DeviceDisplayIsKeptOnceWithTheNewWidgetAfterAnApply)
{
    std::unique_ptr<Orvix> window = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return devicePanels(*window).size() == 1; }, 5000));
    const QPointer<QWidget> before = simulatorWidget(*window);
    ASSERT_FALSE(before.isNull());

    // Applied again, the configuration counts as changed: every driver is loaded anew.
    window->applySurveyConfiguration(window->surveyConfiguration(), Orvix::ApplyOnly);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return simulatorWidget(*window) && simulatorWidget(*window) != before; }, 5000));
    QWidget *after = simulatorWidget(*window);
    ASSERT_EQ(devicePanels(*window).size(), 1u);
    Display::OXDockPanel *panel = devicePanels(*window).front();
    EXPECT_EQ(panel->deviceWidget(), after);
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }, 5000));
    EXPECT_EQ(panel->deviceWidget(), after);
    QAbstractButton *tab = window->displayHandling()->dockManager()->sideTab(panel);
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(tab, Qt::LeftButton);
    EXPECT_TRUE(after->isVisible());

    // The saved set holds the device display once, still folded away.
    ASSERT_TRUE(window->displayHandling()->saveDisplaySets(true));
    Display::DisplaySetList saved;
    ASSERT_EQ(saved.loadAll(), 1);
    int devices = 0;
    for (const Display::DisplayProperties &display : saved.sets.front().displays) {
        if (display.type != Display::DeviceDisplayType)
            continue;
        ++devices;
        EXPECT_EQ(display.number, 10000 + simulatorId);
        EXPECT_EQ(display.title, QStringLiteral("Simulation"));
        EXPECT_EQ(display.dockState, 3);
        EXPECT_TRUE(display.enabled);
    }
    EXPECT_EQ(devices, 1);
    window->close();
}

TEST_F(OrvixDriverDisplaysTest, SettingsADriverAsksToSaveAreAppliedAndKept)
{
    QVariantMap zeroed;
    {
        std::unique_ptr<Orvix> window = start();
        DriverHandling *drivers = driversOf(*window);
        ASSERT_NE(drivers, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drivers->workers().count(simulatorId); }, 5000));
        const int id = window->configurationId();
        zeroed = window->surveyConfiguration()
                     .devices.getDevice(simulatorId)
                     ->getDriverSettings()
                     .detailedSettings;
        zeroed.insert(QStringLiteral("TurnRate"), 7.25);

        // As a worker's request arrives from its thread.
        emit drivers->saveDriverOfflineSettings(simulatorId, zeroed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drivers->configurationId() == id + 1; }, 5000));
        EXPECT_EQ(window->surveyConfiguration()
                      .devices.getDevice(simulatorId)
                      ->getDriverSettings()
                      .detailedSettings,
            zeroed);
        EXPECT_EQ(window->configurationId(), id + 1);
        // The drivers are loaded anew with the new settings.
        EXPECT_EQ(drivers->configuration()
                      ->devices.getDevice(simulatorId)
                      ->getDriverSettings()
                      .detailedSettings,
            zeroed);

        // The same map again, or one for a device not configured, changes nothing.
        emit drivers->saveDriverOfflineSettings(simulatorId, zeroed);
        emit drivers->saveDriverOfflineSettings(99, QVariantMap { { QStringLiteral("A"), 1 } });
        QTest::qWait(100);
        EXPECT_EQ(window->configurationId(), id + 1);
        EXPECT_EQ(drivers->configurationId(), id + 1);

        window->saveConfigurationAction()->trigger();
        window->close();
    }
    std::unique_ptr<Orvix> again = start();
    EXPECT_EQ(again->surveyConfiguration()
                  .devices.getDevice(simulatorId)
                  ->getDriverSettings()
                  .detailedSettings.value(QStringLiteral("TurnRate"))
                  .toDouble(),
        7.25);
    again->close();
}
