#include "DriverHandlingFixture.h"

#include "acquisition/bus/OrvixMultiMessage.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/TestLines.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace DataHandlingTestSupport;
using Tvl::OrvixShared::DriverMessage;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::Device;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

sPortProperties noPort()
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUnknown;
    return port;
}

sPortProperties udpPort(quint16 number)
{
    return loopbackPort(Tvl::SurveyConfig::Devices::ConnectionUdpClient, number);
}

Device deviceOf(
    qint32 id, const QString &driver, bool enabled = true, const sPortProperties &port = noPort())
{
    Device device = nmeaDevice(id, port);
    device.setDllName(driver);
    device.setState(enabled ? 1 : 0);
    return device;
}

std::shared_ptr<SurveyConfiguration> configurationOf(const std::vector<Device> &devices)
{
    auto configuration = std::make_shared<SurveyConfiguration>();
    for (const Device &device : devices)
        configuration->devices.insertOrReplace(device);
    return configuration;
}

std::vector<qint32> keysOf(const DeviceWrapperMap &chains)
{
    std::vector<qint32> keys;
    for (const auto &entry : chains)
        keys.push_back(entry.first);
    return keys;
}

class DriverHandlingTest : public DriverHandlingFixture
{
protected:
    void SetUp() override
    {
        DriverHandlingFixture::SetUp();
        TestDrivers::Driver &full = m_drivers->add(QStringLiteral("Full.dll"));
        full.withWorker = full.withWidget = full.withPortControl = true;
        m_full = &full;
        m_bare = &m_drivers->add(QStringLiteral("Bare.dll"));
        addDriverHandling();
    }

    TestDrivers::Driver *m_full = nullptr;
    TestDrivers::Driver *m_bare = nullptr;
};

} // namespace

TEST_F(DriverHandlingTest, EnabledDevicesWithADriverGetChainsAndWorkers)
{
    Tvl::OrvixShared::GlobalSettings settings;
    settings.BackgroundColor = QColor(10, 20, 30);
    m_driverHandling->receiveMultiMessage(Tvl::OrvixShared::OrvixMultiMessage(99,
        QVector<Tvl::Data::IData_Ptr> {
            std::make_shared<Tvl::OrvixShared::GlobalSettings>(settings) }));

    Device full = deviceOf(1, QStringLiteral("Full.dll"));
    auto driverSettings = full.getDriverSettings();
    driverSettings.detailedSettings.insert(QStringLiteral("Gain"), 3);
    full.setDriverSettings(driverSettings);
    const auto configuration
        = configurationOf({ full, deviceOf(2, QStringLiteral("Full.dll"), false),
            deviceOf(3, QStringLiteral("Missing.dll")), deviceOf(4, QStringLiteral("Bare.dll")) });
    addPositionSystems(*configuration, { 1 });
    configuration->onlineSettings.setDeviceSettings(1, { { QStringLiteral("Range"), 50 } });

    QSignalSpy loaded(m_driverHandling, &DriverHandling::loadedNewDrivers);
    EXPECT_TRUE(m_driverHandling->applyConfiguration(configuration, 1));
    EXPECT_EQ(loaded.count(), 1);

    EXPECT_EQ(keysOf(m_driverHandling->deviceChains()), (std::vector<qint32> { 1, 4 }));
    ASSERT_EQ(m_driverHandling->workers().size(), 1u);
    const WorkerEntry &entry = m_driverHandling->workers().at(1);
    EXPECT_EQ(entry.deviceId, 1);
    EXPECT_EQ(entry.deviceName, full.getName());
    EXPECT_EQ(entry.driverName, QStringLiteral("Full.dll"));
    ASSERT_FALSE(entry.workerThread.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return entry.workerThread->isRunning(); }, waitMs));
    ASSERT_EQ(m_full->widgets.size(), 1u);
    EXPECT_EQ(entry.onlineWidget.data(), m_full->widgets[0].data());

    const TestDrivers::Record &record = *m_full->record;
    EXPECT_EQ(record.widgetDeviceId, 1);
    EXPECT_EQ(record.widgetOnlineSettings.value(QStringLiteral("Range")).toInt(), 50);
    EXPECT_EQ(record.widgetColour, QColor(10, 20, 30));
    EXPECT_TRUE(record.workerConfigured);
    EXPECT_EQ(record.workerDeviceId, 1);
    EXPECT_EQ(record.workerOnlineSettings.value(QStringLiteral("Range")).toInt(), 50);
    // The device's one positioning system wants positions (kind 1) of slot 0.
    ASSERT_TRUE(record.decoderConfigured);
    ASSERT_EQ(record.decoderSetup.slotEntries.size(), 1u);
    EXPECT_EQ(record.decoderSetup.slotEntries[0].rawDataKind, positionKind);
    EXPECT_EQ(record.decoderSetup.slotEntries[0].slotId, 0);
    EXPECT_EQ(record.portControlDetailed.value(QStringLiteral("Gain")).toInt(), 3);
    EXPECT_EQ(record.portControlDecodeSetup.kindSlots,
        (std::vector<std::pair<int32_t, int32_t>> { { positionKind, 0 } }));

    const DeviceWrapper &chain = m_driverHandling->deviceChains().at(1);
    EXPECT_EQ(chain.device, full);
    ASSERT_NE(chain.portControl, nullptr);
    EXPECT_EQ(chain.portControl->thread(), m_dataHandling->thread());
    EXPECT_NE(chain.decoder, nullptr);
    EXPECT_NE(chain.grouper, nullptr);
    EXPECT_NE(chain.packetizer, nullptr);
    const DeviceWrapper &bare = m_driverHandling->deviceChains().at(4);
    EXPECT_EQ(bare.portControl, nullptr);
    EXPECT_NE(bare.grouper, nullptr);
}

TEST_F(DriverHandlingTest, ConfigurationOfTheAppliedIdChangesNothing)
{
    EXPECT_TRUE(m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(1, QStringLiteral("Bare.dll")) }), 3));
    EXPECT_FALSE(m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(2, QStringLiteral("Bare.dll")) }), 3));

    // The same through the bus.
    const auto message = std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(
        configurationMessage(*configurationOf({ deviceOf(5, QStringLiteral("Bare.dll")) }), 3));
    m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(99, message));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(keysOf(m_driverHandling->deviceChains()), (std::vector<qint32> { 1 }));
    EXPECT_EQ(m_driverHandling->configurationId(), 3);

    // A new id through the bus replaces the chains.
    const auto next = std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(
        configurationMessage(*configurationOf({ deviceOf(5, QStringLiteral("Bare.dll")) }), 4));
    m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(99, next));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(keysOf(m_driverHandling->deviceChains()), (std::vector<qint32> { 5 }));
}

TEST_F(DriverHandlingTest, NewConfigurationRestartsRunningIOOnly)
{
    const quint16 first = freeUdpPorts(2);
    ASSERT_NE(first, 0);
    m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(1, QStringLiteral("Bare.dll"), true, udpPort(first)) }), 1);
    m_driverHandling->startIO();
    ASSERT_TRUE(waitOnline(true));

    QSignalSpy started(m_driverHandling, &DriverHandling::startDataHandlingIO);
    QSignalSpy stopped(m_driverHandling, &DriverHandling::stopDataHandlingIO);
    m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(2, QStringLiteral("Bare.dll"), true, udpPort(first + 1)) }), 2);
    EXPECT_EQ(stopped.count(), 1);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(keysOf(started.at(0).at(1).value<DeviceWrapperMap>()), (std::vector<qint32> { 2 }));
    EXPECT_EQ(started.at(0).at(0).value<Tvl::SurveyConfig::SurveyConfiguration_Ptr>(),
        m_driverHandling->configuration());
    // The data handling stops and starts again with the new chain.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_dataHandling->isOnline() && !m_recorder->statuses().empty()
                && m_recorder->statuses().back()->online;
        },
        waitMs));

    m_driverHandling->stopIO();
    ASSERT_TRUE(waitOnline(false));
    started.clear();
    m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(3, QStringLiteral("Bare.dll"), true, udpPort(first)) }), 3);
    EXPECT_EQ(started.count(), 0);
    QTest::qWait(100);
    EXPECT_FALSE(m_driverHandling->isDataHandlingOnline());
}

// A device whose driver plug-in is missing delivers nothing: the status names it as failed,
// beside a device that runs and alone.
TEST_F(DriverHandlingTest, DeviceWithoutItsPlugInIsNamedAsFailed)
{
    const quint16 port = freeUdpPorts(1);
    ASSERT_NE(port, 0);
    const QString missing
        = QStringLiteral("Device 'GNSS 3': driver plug-in 'Missing.dll' not found");
    const struct
    {
        std::vector<Device> devices;
        QString shown;
        bool online;
        QString panel;
    } cases[] = {
        { { deviceOf(1, QStringLiteral("Bare.dll"), true, udpPort(port)),
              deviceOf(3, QStringLiteral("Missing.dll")) },
            QStringLiteral("ONLINE, 1 of 2 devices failed: ") + missing, true,
            QStringLiteral("ONLINE, 1 of 2 devices failed") },
        { { deviceOf(3, QStringLiteral("Missing.dll")) },
            QStringLiteral("ONLINE, 1 of 1 devices failed: ") + missing, false, QString() },
    };
    QString shown;
    QObject here;
    QObject::connect(m_dataHandling, &DataHandling::portStateChanged, &here,
        [&](const PortOpenState &state) { shown = state.onlineText(); });
    qint32 configurationId = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        m_driverHandling->applyConfiguration(configurationOf(c.devices), ++configurationId);
        m_recorder->clear();
        m_driverHandling->startIO();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown == c.shown; }, waitMs))
            << shown.toStdString();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto statuses = m_recorder->statuses();
                return !statuses.empty() && statuses.back()->online == c.online
                    && statuses.back()->onlineState == c.panel;
            },
            waitMs));
        m_driverHandling->stopIO();
        ASSERT_TRUE(waitOnline(false));
    }
}

TEST_F(DriverHandlingTest, WorkerTalksToItsWidgetPortControlAndHostAcrossThreads)
{
    m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(1, QStringLiteral("Full.dll")) }), 1);
    ASSERT_EQ(m_full->widgets.size(), 1u);
    TestDrivers::Widget *widget = m_full->widgets[0];
    TestDrivers::Record &record = *m_full->record;

    emit widget->sendWorkerMessage(DriverMessage(5));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return record.widgetReceivedTypes == std::vector<qint32> { 105 }; }, waitMs));
    EXPECT_EQ(record.workerThread.load(), m_driverHandling->workers().at(1).workerThread.data());

    const DeviceWrapper &chain = m_driverHandling->deviceChains().at(1);
    emit chain.portControl->sendSettingstoDriverWorker(7, {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard<std::mutex> lock(record.mutex);
            return record.workerPortControlTokens == std::vector<qint32> { 7 };
        },
        waitMs));

    Tvl::OrvixShared::DriverWorkerBase *worker = record.worker;
    ASSERT_NE(worker, nullptr);
    emit worker->sendSettingstoPortControl(8, {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard<std::mutex> lock(record.mutex);
            return record.portControlWorkerTokens == std::vector<qint32> { 8 };
        },
        waitMs));
    EXPECT_EQ(record.portControlThread.load(), m_dataHandling->thread());

    QSignalSpy saveRequests(m_driverHandling, &DriverHandling::saveDriverOfflineSettings);
    emit worker->sendSaveOfflineSettingsRequest(1, { { QStringLiteral("Range"), 80 } });
    ASSERT_EQ(saveRequests.count(), 1);
    EXPECT_EQ(saveRequests.at(0).at(0).toInt(), 1);
    EXPECT_EQ(saveRequests.at(0).at(1).toMap().value(QStringLiteral("Range")).toInt(), 80);
}

TEST_F(DriverHandlingTest, ReplacedWorkersEndAndTheirWidgetsGo)
{
    m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(1, QStringLiteral("Full.dll")) }), 1);
    const std::shared_ptr<TestDrivers::Record> oldRecord = m_full->record;
    const QPointer<TestDrivers::Widget> oldWidget = m_full->widgets.at(0);
    const QPointer<QThread> oldThread = m_driverHandling->workers().at(1).workerThread;
    m_full->record = std::make_shared<TestDrivers::Record>();

    m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(1, QStringLiteral("Full.dll")) }), 2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return oldRecord->workerDestroyed && oldWidget.isNull() && oldThread.isNull(); },
        waitMs));
    ASSERT_EQ(m_driverHandling->workers().size(), 1u);
    EXPECT_NE(m_driverHandling->workers().at(1).workerThread.data(), nullptr);
    EXPECT_FALSE(m_full->record->workerDestroyed);
}

TEST_F(DriverHandlingTest, WidgetOfADeviceWithoutWorkerIsDropped)
{
    m_bare->withWidget = true;
    m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(4, QStringLiteral("Bare.dll")) }), 1);
    EXPECT_EQ(keysOf(m_driverHandling->deviceChains()), (std::vector<qint32> { 4 }));
    EXPECT_TRUE(m_driverHandling->workers().empty());
    // It was configured all the same.
    EXPECT_EQ(m_bare->record->widgetDeviceId, 4);
    ASSERT_EQ(m_bare->widgets.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_bare->widgets[0].isNull(); }, waitMs));
}

TEST_F(DriverHandlingTest, OnlineSettingsAreCollectedFromTheWidgets)
{
    const auto configuration = configurationOf(
        { deviceOf(1, QStringLiteral("Full.dll")), deviceOf(4, QStringLiteral("Bare.dll")) });
    configuration->onlineSettings.setDeviceSettings(1, { { QStringLiteral("Range"), 50 } });
    configuration->onlineSettings.setDeviceSettings(4, { { QStringLiteral("Gain"), 2 } });
    m_driverHandling->applyConfiguration(configuration, 1);
    m_full->widgets.at(0)->current = { { QStringLiteral("Range"), 75 } };

    const auto collected = m_driverHandling->collectOnlineSettings();
    EXPECT_EQ(collected.getDeviceSettings(1).value(QStringLiteral("Range")).toInt(), 75);
    EXPECT_EQ(collected.getDeviceSettings(4).value(QStringLiteral("Gain")).toInt(), 2);
}

TEST_F(DriverHandlingTest, StoredOnlineSettingsAreMovedIntoTheConfigurationOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QSettings settings(folder.filePath(QStringLiteral("Orvix.ini")), QSettings::IniFormat);
    const QString key = QStringLiteral("Online-Device7-Full.dll");
    settings.setValue(key, QVariantMap { { QStringLiteral("Range"), 120 } });

    const auto configuration = configurationOf(
        { deviceOf(7, QStringLiteral("Full.dll")), deviceOf(8, QStringLiteral("Full.dll")) });
    configuration->onlineSettings.setDeviceSettings(8, { { QStringLiteral("Gain"), 2 } });

    const auto imported = DriverHandling::importStoredOnlineSettings(*configuration, settings);
    EXPECT_EQ(imported.getDeviceSettings(7).value(QStringLiteral("Range")).toInt(), 120);
    EXPECT_EQ(imported.getDeviceSettings(8).value(QStringLiteral("Gain")).toInt(), 2);
    EXPECT_FALSE(settings.contains(key));

    const auto again = DriverHandling::importStoredOnlineSettings(*configuration, settings);
    EXPECT_TRUE(again.getDeviceSettings(7).isEmpty());
}

// Every worker made after the planning arrived is configured with the last one sent, so a
// rebuilt worker steers along the active line at once.
TEST_F(DriverHandlingTest, WorkersAreConfiguredWithTheLastLinePlanning)
{
    const auto planningOf = [](const QString &activeName, bool reversed) {
        Tvl::Planning::PlannedLineList lines;
        for (const QString &name : { QStringLiteral("North"), QStringLiteral("South") }) {
            Tvl::Planning::PlannedLine line;
            line.setName(name);
            line.setVertices(Tvl::Testing::lineOf({ { 0, 0, 0 }, { 100, 0, 0 } }), 0.0);
            const int id = lines.addLine(line, true);
            if (name == activeName)
                lines.setActiveLine(id);
        }
        return std::make_shared<Tvl::OrvixShared::LinePlanning>(lines,
            Tvl::Planning::PlannedLine(), reversed, 0);
    };
    const auto send = [this](const Tvl::Data::IData_Ptr &item) {
        m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(0, item));
        QCoreApplication::sendPostedEvents();
    };

    send(planningOf(QStringLiteral("North"), false));
    send(planningOf(QStringLiteral("South"), true));
    ASSERT_TRUE(m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(1, QStringLiteral("Full.dll")) }), 1));
    const TestDrivers::Record &first = *m_full->record;
    ASSERT_TRUE(first.workerConfigured);
    EXPECT_TRUE(first.workerHadPlanning);
    EXPECT_EQ(first.workerActiveLine, QStringLiteral("South"));
    EXPECT_TRUE(first.workerLineReversed);

    // A later apply rebuilds the worker with the planning kept since.
    m_full->record = std::make_shared<TestDrivers::Record>();
    ASSERT_TRUE(m_driverHandling->applyConfiguration(
        configurationOf({ deviceOf(1, QStringLiteral("Full.dll")) }), 2));
    EXPECT_EQ(m_full->record->workerActiveLine, QStringLiteral("South"));
    EXPECT_TRUE(m_full->record->workerLineReversed);
}
