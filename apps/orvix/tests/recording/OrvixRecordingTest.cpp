#include "tests/datahandling/DataHandlingTestSupport.h"
#include "tests/logging/LoggingTestSupport.h"

#include "OnlineGridGeoTiffCheck.h"
#include "Reson7kPeer.h"
#include "RawDataProcessingCheck.h"
#include "decode/tests/KongsbergEMTestDatagrams.h"
#include "RecordedExportCheck.h"
#include "StoredPings.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/FolderDriverSource.h"
#include "acquisition/io/DataQueue.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/output/ASCIILogWriterSetup.h"
#include "acquisition/output/GenericOutCore.h"
#include "acquisition/timing/ClockAccess.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataUsbl.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "decode/decoders/DecoderUSDigitalSEI.h"
#include "decode/files/FileTypes.h"
#include "decode/files/RawReadResult.h"
#include "decode/files/TvlFileTrim.h"
#include "decode/files/TvlRecords.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/ConfigLinkProviderSC.h"
#include "decode/parsers/USDigitalSEISetup.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "decode/widgets/formats/FormatEditorWidget.h"
#include "decode/widgets/streams/DiaEditStream.h"
#include "decode/widgets/streams/SetupStreamDefsWidget.h"
#include "grid/Grid.h"
#include "grid/GridFile.h"
#include "grid/export/GridExport.h"
#include "grid/updaters/GridUpdaterMulti.h"
#include "display/DisplayHandling.h"
#include "display/DisplaySet.h"
#include "display/DisplayTypes.h"
#include "display/OXDockPanel.h"
#include "displaybase/OrvixWidgetBase.h"
#include "lineplanning/DiaLinePlanning.h"
#include "mainwindow/clock/DiaClockSync.h"
#include "lineplanning/LinePlanningHandling.h"
#include "logging/LogSession.h"
#include "logging/Logger.h"
#include "mainwindow/Orvix.h"
#include "mainwindow/StatusBar.h"
#include "testing/RefusedSync.h"
#include "testing/SteppedClock.h"
#include "mainwindow/preferences/DiaSettings.h"
#include "math/GeoTransformDummy.h"
#include "math/OrientedBox2D.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/engine/FootprintCalculator.h"
#include "mbecalc/engine/FootprintEngine.h"
#include "mbecalc/engine/PingNavigator.h"
#include "mbecalc/engine/PingResultFromRecord.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/ping/PingRecord.h"
#include "modules/ModuleContainer.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/driverhandling/DriverHandling.h"
#include "onlinegrid/GridHandling.h"
#include "platform/polaris/PolarisKitSimulated.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/ImportItems.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "testing/FileSizeLimit.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"
#include "testing/MavLinkTestFrames.h"
#include "testing/ModalAnswer.h"
#include "testing/NmeaCheckers.h"
#include "testing/PtyPair.h"
#include "testing/ReadOnlyMount.h"
#include "testing/ReferenceTool.h"
#include "testing/ThrottledDisk.h"
#include "tools/DiaBarCheck.h"
#include "tools/DiaCalibrate.h"
#include "util/ByteWriter.h"
#include "util/ProgressDummy.h"
#include "util/widgets/IUserPrompt.h"
#include "widgets/QClickableLabel.h"

#include <QAction>
#include <QUdpSocket>
#include <QPushButton>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <type_traits>

using namespace DataHandlingTestSupport;
using namespace Reson7kPeer;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 pingResultKind = 100;
// Pitch and roll taken as level and the heading from the course over ground: the vessel
// has no motion sensor.
constexpr int levelAttitude = -4;
constexpr int headingFromCourse = -1;

// Every box is kept; every question is answered with Yes.
class RecordingPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override
    {
        shown.push_back(text);
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &, const QString &text,
        QMessageBox::StandardButtons) override
    {
        asked.push_back(text);
        return QMessageBox::Yes;
    }
    QStringList shown;
    QStringList asked;
};

// A GGA of the given second of the day and a counter in the altitude, so that every
// sentence is different.
QByteArray numberedGga(int number)
{
    const int second = number % 86400;
    const QByteArray time = QByteArray::number(second / 3600).rightJustified(2, '0')
        + QByteArray::number(second / 60 % 60).rightJustified(2, '0')
        + QByteArray::number(second % 60).rightJustified(2, '0') + ".00";
    return nmeaLine("$GPGGA," + time + ",4807.038,N,01131.000,E,1,08,0.9,"
        + QByteArray::number(number) + ".5,M,46.9,M,,");
}

// Every item decoded from the raw-data messages on the bus, in bus order.
std::vector<Tvl::Data::IData_Ptr> decodedItems(const std::vector<Tvl::Data::IData_Ptr> &bus)
{
    std::vector<Tvl::Data::IData_Ptr> items;
    for (const auto &item : bus) {
        const auto raw = std::dynamic_pointer_cast<const Tvl::OrvixShared::Message_RawData>(item);
        if (!raw)
            continue;
        for (const auto &packet : raw->decoded)
            items.insert(items.end(), packet.items.begin(), packet.items.end());
    }
    return items;
}

std::vector<std::shared_ptr<const Tvl::Data::PingResult>> pingResultsOf(
    const std::vector<Tvl::Data::IData_Ptr> &bus)
{
    std::vector<std::shared_ptr<const Tvl::Data::PingResult>> pings;
    for (const auto &item : bus) {
        if (item->getKind() != pingResultKind)
            continue;
        if (auto ping = std::dynamic_pointer_cast<const Tvl::Data::PingResult>(item))
            pings.push_back(ping);
    }
    return pings;
}

// The pings with soundings that the result-file reader gives, in file order; the file's
// vehicle positions come as pings without beams and are passed over.
std::vector<Tvl::Data::PingResult> readBackPings(const QString &path)
{
    std::vector<Tvl::Data::PingResult> pings;
    const auto reader = Tvl::Decode::createResultFileReader(
        Tvl::Decode::FileType::TvlResult, Tvl::Decode::ResultReaderOptions());
    if (!reader || !reader->open(path))
        return pings;
    Tvl::Data::PingResult ping;
    while (reader->readNextPing(ping)) {
        if (!ping.beams.empty())
            pings.push_back(ping);
    }
    return pings;
}

// The footprint computation on its own: every navigation item into the navigation, then
// each multibeam ping through the calculator, the navigator and the engine. By ping number.
std::map<qint32, Tvl::Data::PingResult> engineResults(
    const SurveyConfiguration &config, const std::vector<Tvl::Data::IData_Ptr> &items)
{
    std::map<qint32, Tvl::Data::PingResult> results;
    const Tvl::Math::IGeoTransform_Ptr transform(config.geodeticSettings.createGeoTransform());
    Tvl::MbeCalc::NavManagerCollection navigation;
    if (!transform || !navigation.init(config, transform, false))
        return results;
    navigation.setOptions(Tvl::MbeCalc::NavManager::OptionRemoveInducedHeave);
    for (const auto &item : items)
        if (item->getKind() == positionKind)
            navigation.addData(item);
    for (auto &entry : navigation.entries())
        entry.manager->update(300.0);
    Tvl::MbeCalc::RayTracingModel tracer;
    if (config.svpProfiles.count() == 0
        || tracer.setSingleProfile(config.svpProfiles.getProfiles().front()) <= 0)
        return results;
    for (const auto &item : items) {
        const auto *mbe = dynamic_cast<const Tvl::Data::RawDataMbe *>(item.get());
        if (mbe == nullptr)
            continue;
        Tvl::MbeCalc::PingRecord ping;
        if (!Tvl::MbeCalc::FootprintCalculator(config).calculate(ping, *mbe)
            || !Tvl::MbeCalc::PingNavigator(config, navigation).attachNavigation(ping))
            continue;
        Tvl::MbeCalc::FootprintEngine engine(
            config.vehicles, tracer, config.esProcessingSettings, *transform);
        engine.compute({ &ping });
        Tvl::Data::PingResult result;
        const qint32 number = qint32(mbe->pingNumber());
        if (Tvl::MbeCalc::pingResultFromPingRecord(result, ping, 0, mbe->getSourceId(), number))
            results.emplace(number, result);
    }
    return results;
}

// The soundings of a ping result against the engine's, to within tolerance (metres).
void expectSameSoundings(
    const Tvl::Data::PingResult &want, const Tvl::Data::PingResult &got, double tolerance)
{
    SCOPED_TRACE(got.pingNumber);
    EXPECT_EQ(want.systemId, got.systemId);
    EXPECT_NEAR(want.time, got.time, 1e-6);
    EXPECT_NEAR(want.tdEasting, got.tdEasting, tolerance);
    EXPECT_NEAR(want.tdNorthing, got.tdNorthing, tolerance);
    EXPECT_NEAR(want.tdHeight, got.tdHeight, tolerance);
    ASSERT_EQ(want.beams.size(), got.beams.size());
    for (size_t i = 0; i < want.beams.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(want.beams[i].easting, got.beams[i].easting, tolerance);
        EXPECT_NEAR(want.beams[i].northing, got.beams[i].northing, tolerance);
        EXPECT_NEAR(want.beams[i].height, got.beams[i].height, tolerance);
        EXPECT_EQ(want.beams[i].flags, got.beams[i].flags);
    }
}

// The packets of the device in a recorded raw file, in file order.
std::vector<QByteArray> recordedPackets(const QString &path, int deviceId)
{
    Tvl::Decode::ReaderTvlRaw reader;
    reader.keepRecordBytes = true;
    reader.decodePackets = false;
    std::vector<QByteArray> packets;
    if (!reader.open(path))
        return packets;
    for (;;) {
        Tvl::Decode::RawReadResult result;
        reader.readNext(result);
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            break;
        const auto &current = reader.currentRecord();
        if (result.recordType != Tvl::Decode::TvlRecordType::RawPacket
            || current.deviceId != deviceId)
            continue;
        packets.push_back(reader.recordBytes().mid(current.headerSize));
    }
    return packets;
}

// Orvix's main window with a configuration of one NMEA device on a loopback UDP port, as
// the configuration editor adds it, and the log folder in a scratch folder.
class OrvixRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            m_folder.filePath(QStringLiteral("settings")));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("project")));
        m_projectFolder = m_folder.filePath(QStringLiteral("project"));
        QSettings().setValue(QStringLiteral("ProjectFolder"), m_projectFolder);
        m_prompt = std::make_shared<RecordingPrompt>();
    }

    void TearDown() override
    {
        m_recorder.reset();
        m_window.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With a multibeam port: a 7k device as well, a client of a 7k server on that port.
    QString writeConfiguration(quint16 portNumber, quint16 multibeamPort = 0)
    {
        SurveyConfiguration configuration
            = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
        const Tvl::OrvixShared::FolderDriverSource drivers;
        const Tvl::OrvixShared::DriverConfigBuilder builder(drivers);
        int32_t nextDeviceId = configuration.getMaxDeviceId();
        int32_t nextSystemId = configuration.getMaxSystemId();
        EXPECT_TRUE(builder.addDeviceForDriver(
            configuration, nextDeviceId, nextSystemId, QStringLiteral("OrvixDrv_NMEA.dll"), true));
        m_deviceId = nextDeviceId;
        const auto *added = configuration.devices.getDevice(m_deviceId);
        EXPECT_NE(added, nullptr);
        if (added == nullptr)
            return QString();
        Tvl::SurveyConfig::Devices::Device device = *added;
        sPortProperties port;
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
        port.networkIp = QStringLiteral("127.0.0.1");
        port.networkPorts = { portNumber };
        port.portId = m_deviceId;
        device.setPortProperties(port);
        configuration.devices.insertOrReplace(device);
        if (multibeamPort != 0) {
            EXPECT_TRUE(builder.addDeviceForDriver(
                configuration, nextDeviceId, nextSystemId, m_multibeamDriver, true));
            m_multibeamDeviceId = nextDeviceId;
            const auto *sonar = configuration.devices.getDevice(m_multibeamDeviceId);
            EXPECT_NE(sonar, nullptr);
            if (sonar == nullptr)
                return QString();
            Tvl::SurveyConfig::Devices::Device multibeam = *sonar;
            sPortProperties tcp = multibeam.getPortProperties();
            tcp.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
            tcp.networkIp = QStringLiteral("127.0.0.1");
            tcp.networkPorts = { multibeamPort };
            tcp.portId = m_multibeamDeviceId;
            if (m_multibeamPortEdit)
                m_multibeamPortEdit(tcp);
            multibeam.setPortProperties(tcp);
            if (m_recordAllMultibeamData) {
                auto settings = multibeam.getDriverSettings();
                settings.recordAllRawData = true;
                multibeam.setDriverSettings(settings);
            }
            if (m_multibeamSettingsEdit) {
                auto settings = multibeam.getDriverSettings();
                m_multibeamSettingsEdit(settings.detailedSettings);
                multibeam.setDriverSettings(settings);
            }
            configuration.devices.insertOrReplace(multibeam);
        }
        if (m_addDevices)
            m_addDevices(configuration, builder, nextDeviceId, nextSystemId);
        if (m_importIntoEmpty) {
            // The vessel and its device copied into an empty configuration, as the editor's
            // import does; the settings records below are set as for the sample.
            auto imported = std::make_shared<SurveyConfiguration>();
            Tvl::SurveyConfig::importItems(imported, configuration,
                { { Tvl::SurveyConfig::ItemTypeVehicle, configuration.vehicles.first().getId(),
                      {} },
                    { Tvl::SurveyConfig::ItemTypeDevice, m_deviceId, {} } },
                false);
            configuration = *imported;
            EXPECT_EQ(configuration.devices.size(), 1);
            m_deviceId = configuration.getMaxDeviceId();
        }
        // Vessel positions from the device's position system, without a motion sensor.
        for (auto &computation : configuration.computationSettings) {
            for (const auto &system : configuration.getSystemsByDevice(m_deviceId))
                if (system->getKind() == positionKind)
                    computation.positioning.PositionSystemID = system->getId();
            computation.positioning.PitchRollSystemID = levelAttitude;
            computation.positioning.HeadingSystemID = headingFromCourse;
        }
        configuration.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
        configuration.geodeticSettings.definition = L"32632";
        Tvl::SurveyConfig::SvpProfile profile;
        profile.setDefaultProfile();
        configuration.svpProfiles.addProfile(profile, true);
        configuration.clockSettings.syncMode = Tvl::SurveyConfig::ClockSettings::SyncNone;

        const QString path = m_folder.filePath(QStringLiteral("survey.xml"));
        EXPECT_TRUE(configuration.saveToFile(path));
        return path;
    }

    void startWindow(quint16 portNumber, quint16 multibeamPort = 0,
        const QStringList &replayFiles = QStringList())
    {
        OrvixSetup setup;
        setup.startup.startConfiguration = writeConfiguration(portNumber, multibeamPort);
        ASSERT_FALSE(setup.startup.startConfiguration.isEmpty());
        setup.startup.replayFiles = replayFiles;
        setup.instanceMutexFolder = m_folder.path();
        setup.plannedLinesFile = m_folder.filePath(QStringLiteral("LinePlanning.csv"));
        setup.shortcutFile = m_folder.filePath(QStringLiteral("ShortcutKeys.ini"));
        setup.prompt = m_prompt;
        m_window = std::make_unique<Orvix>(setup);
        m_recorder = std::make_unique<BusRecorder>();
        m_window->show();
        for (ModuleBase *module : m_window->moduleContainer()->modules()) {
            if (auto *drivers = qobject_cast<DriverHandling *>(module))
                m_driverHandling = drivers;
            if (auto *data = qobject_cast<DataHandling *>(module))
                m_dataHandling = data;
        }
        ASSERT_NE(m_driverHandling, nullptr);
        ASSERT_NE(m_dataHandling, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_driverHandling->configurationId() == m_window->configurationId(); },
            waitMs));
        ASSERT_EQ(m_driverHandling->deviceChains().count(m_deviceId), 1u);
    }

    void goOnline()
    {
        EXPECT_FALSE(m_window->recordAction()->isEnabled());
        m_window->onlineAction()->trigger();
        ASSERT_TRUE(m_window->isOnline()) << m_prompt->shown.join('\n').toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto statuses = m_recorder->statuses();
                return !statuses.empty() && statuses.back()->online;
            },
            waitMs));
        EXPECT_TRUE(m_window->recordAction()->isEnabled());
    }

    // Online with a GGA device on a free UDP port, recording into the folder (a disk of the
    // test's own); the port.
    quint16 startRecordingInto(const QString &folder)
    {
        const quint16 portNumber = freeUdpPorts(1);
        EXPECT_NE(portNumber, 0);
        startWindow(portNumber);
        if (::testing::Test::HasFatalFailure())
            return 0;
        goOnline();
        if (::testing::Test::HasFatalFailure())
            return 0;
        Tvl::OrvixShared::GlobalSettings settings = m_window->globalSettings();
        settings.ProjectFolder = folder;
        m_window->applyGlobalSettings(settings);
        // The logger takes the new folder in its own thread.
        QTest::qWait(1000);
        startRecording();
        if (::testing::Test::HasFatalFailure())
            return 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
        return portNumber;
    }

    void startRecording()
    {
        Logger *logger = m_window->logger();
        m_window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return logger->isLogging(); }, waitMs))
            << m_prompt->shown.join('\n').toStdString();
    }

    void stopRecordingAndClose()
    {
        Logger *logger = m_window->logger();
        m_window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !m_window->recordAction()->isChecked(); }, waitMs));
        m_window->onlineAction()->trigger();
        EXPECT_FALSE(m_window->isOnline());
        // Closing the window finishes the files still taking late packets.
        m_recorder.reset();
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The packets of the device counted by the data handling so far.
    qint64 countedPackets() const
    {
        const auto statuses = m_recorder->statuses();
        if (statuses.empty() || statuses.back()->deviceCounters.count(m_deviceId) == 0)
            return 0;
        return statuses.back()->deviceCounters.at(m_deviceId).count;
    }

    QTemporaryDir m_folder;
    QString m_projectFolder;
    std::shared_ptr<RecordingPrompt> m_prompt;
    std::unique_ptr<Orvix> m_window;
    std::unique_ptr<BusRecorder> m_recorder;
    DriverHandling *m_driverHandling = nullptr;
    DataHandling *m_dataHandling = nullptr;
    qint32 m_deviceId = 0;
    qint32 m_multibeamDeviceId = 0;
    // The driver of the multibeam device.
    // GGA fixes 0.1 s apart on the NMEA port; a ping 50 ms after each but the first and the
    // last two, so that every ping lies between fixes.
    void sendFixesAndPings(quint16 nmeaPort, const std::function<void(double, int)> &sendPing)
    {
        QUdpSocket peer;
        ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const double start = std::floor(Tvl::OrvixShared::currentClockTime()) - 1.0;
        for (int fix = 0; fix < pingFixes; ++fix) {
            const double fixTime = start + 0.1 * fix;
            const QByteArray sentence = ggaAt(fixTime, 0, 7.038 + 0.00027 * fix);
            ASSERT_EQ(
                peer.writeDatagram(sentence, QHostAddress::LocalHost, nmeaPort), sentence.size());
            if (fix >= 1 && fix <= pingFixes - 3)
                sendPing(fixTime + 0.05, fix);
            QTest::qWait(20);
        }
    }

    // The sonar's data server takes the subscription of the driver; then recording starts.
    void acceptSonarAndRecord(QTcpServer &server, QTcpSocket *&sonar)
    {
        sonar = acceptSubscribedDriver(server, waitMs);
        ASSERT_NE(sonar, nullptr);
        m_window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs))
            << m_prompt->shown.join('\n').toStdString();
    }

    void expectPingResults(std::size_t beams)
    {
        const int computable = pingFixes - 5;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return int(pingResultsOf(m_recorder->dataItems()).size()) >= computable; },
            waitMs))
            << pingResultsOf(m_recorder->dataItems()).size();
        for (const auto &ping : pingResultsOf(m_recorder->dataItems()))
            EXPECT_EQ(ping->beams.size(), beams) << ping->pingNumber;
    }

    // The multibeam device's systems take their backscatter apart, from that record.
    void takeBackscatterFrom(qint32 recordId, const QString &description)
    {
        m_addDevices = [this, recordId, description](SurveyConfiguration &configuration,
                           const Tvl::OrvixShared::DriverConfigBuilder &, int32_t &, int32_t &) {
            for (const auto &system : configuration.getSystemsByDevice(m_multibeamDeviceId)) {
                auto *multibeam = dynamic_cast<Tvl::SurveyConfig::SystemMultibeam *>(system.get());
                if (!multibeam)
                    continue;
                Tvl::SurveyConfig::BackscatterSource source;
                source.type = 2;
                source.recordIds = { recordId };
                source.description = description;
                multibeam->setBackscatterSource(source);
            }
        };
    }

    // After a recording of pings of two beams: every beam of the result file has the
    // expected backscatter, and the raw file processed again by Sweldra's raw-data plug-in
    // gives every beam of those pings the backscatter the online result gave it.
    void expectBackscatterOnlineAndProcessed(double expected)
    {
        const QStringList resultFiles
            = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlres") }, QDir::Files);
        ASSERT_EQ(resultFiles.size(), 1);
        const auto stored = storedPings(QDir(m_projectFolder).filePath(resultFiles[0]));
        ASSERT_GE(int(stored.size()), pingFixes - 5);
        std::map<quint32, std::vector<float>> online;
        for (const auto &ping : stored) {
            ASSERT_EQ(ping->beams.size(), 2u) << ping->pingNumber;
            for (const Tvl::Data::PingBeam &beam : ping->beams) {
                EXPECT_NEAR(beam.intensity, expected, 1e-4) << ping->pingNumber;
                online[ping->pingNumber].push_back(beam.intensity);
            }
        }

        const QStringList rawFiles
            = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
        ASSERT_EQ(rawFiles.size(), 1);
        QTemporaryDir processed;
        QString log;
        const QStringList processedFiles
            = processWithRawDataPlugin(QDir(m_projectFolder).filePath(rawFiles[0]),
                m_folder.filePath(QStringLiteral("survey.xml")), processed.path(), log);
        ASSERT_EQ(processedFiles.size(), 1) << log.toStdString();
        size_t compared = 0;
        for (const auto &ping : storedPings(processedFiles[0])) {
            const auto it = online.find(ping->pingNumber);
            if (it == online.end())
                continue;
            ASSERT_EQ(ping->beams.size(), it->second.size()) << ping->pingNumber;
            for (size_t i = 0; i < ping->beams.size(); ++i)
                EXPECT_NEAR(ping->beams[i].intensity, it->second[i], 0.01) << ping->pingNumber;
            ++compared;
        }
        EXPECT_EQ(compared, stored.size()) << log.toStdString();
    }

    // Stops recording, goes offline and compares the multibeam packets of the raw file.
    void expectRecordedMultibeamPackets(const std::vector<QByteArray> &sent)
    {
        m_window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
        m_window->onlineAction()->trigger();
        EXPECT_FALSE(m_window->isOnline());
        m_recorder.reset();
        m_window.reset();
        const QStringList rawFiles
            = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
        ASSERT_EQ(rawFiles.size(), 1);
        EXPECT_EQ(
            recordedPackets(QDir(m_projectFolder).filePath(rawFiles[0]), m_multibeamDeviceId),
            sent);
    }

    static constexpr int pingFixes = 23;
    QString m_multibeamDriver = QStringLiteral("OrvixDrv_ResonSeabat7K.dll");
    // Changes the multibeam device's TCP client port, for sonars on other connections.
    std::function<void(sPortProperties &)> m_multibeamPortEdit;
    // Records the multibeam device's packets also when they decode to nothing.
    bool m_recordAllMultibeamData = false;
    bool m_importIntoEmpty = false;
    // Further devices and systems, added after the NMEA and multibeam devices.
    std::function<void(SurveyConfiguration &, const Tvl::OrvixShared::DriverConfigBuilder &,
        int32_t &, int32_t &)>
        m_addDevices;
    // Changes the second device's own driver settings.
    std::function<void(QVariantMap &)> m_multibeamSettingsEdit;
};

} // namespace

TEST_F(OrvixRecordingTest, RecordedRawFileHoldsEveryPacketThePeerSent)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());

    ASSERT_NO_FATAL_FAILURE(startRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    // The actions follow the logger's status.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return m_window->recordAction()->isChecked() && m_window->pauseAction()->isEnabled()
                && m_window->splitAction()->isEnabled();
        },
        waitMs));

    // Going offline while recording is refused and the action stays checked.
    m_window->onlineAction()->trigger();
    EXPECT_TRUE(m_window->isOnline());
    ASSERT_FALSE(m_prompt->shown.isEmpty());
    EXPECT_EQ(m_prompt->shown.back(),
        QStringLiteral("Please stop recording first, then you can go offline."));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    std::vector<QByteArray> sent;
    const qint64 before = countedPackets();
    for (int i = 0; i < 100; ++i) {
        const QByteArray sentence = numberedGga(40000 + i);
        ASSERT_EQ(
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber), sentence.size());
        sent.push_back(sentence);
        QTest::qWait(5);
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return countedPackets() - before == qint64(sent.size()); }, waitMs));

    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1) << rawFiles.join(' ').toStdString();
    EXPECT_EQ(
        QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlres") }, QDir::Files).size(), 1);
    const std::vector<QByteArray> recorded
        = recordedPackets(QDir(m_projectFolder).filePath(rawFiles[0]), m_deviceId);
    EXPECT_EQ(recorded, sent);
}

#if defined(__linux__)
namespace {

// A closed raw file: its records fill it to its end, the last two are the stop's clock and state
// records, and its header counts the packets written.
void expectClosedWithStopRecords(const QString &raw, qint64 packets)
{
    const std::vector<LoggingTest::Record> records = LoggingTest::readRecords(raw);
    qint64 end = Tvl::Decode::TvlFileHeader::size;
    for (const auto &read : records)
        end += read.bytes.size();
    EXPECT_EQ(QFileInfo(raw).size(), end);
    ASSERT_GE(records.size(), 2u);
    const auto &clock = records[records.size() - 2];
    const auto &state = records.back();
    EXPECT_EQ(Tvl::Decode::TvlRecordType::Clock, clock.type);
    EXPECT_EQ(LogSession::ClockStop, LoggingTest::int32At(clock.bytes, 8));
    EXPECT_EQ(Tvl::Decode::TvlRecordType::State, state.type);
    EXPECT_EQ(LogSession::StateStop, LoggingTest::int32At(state.bytes, 8));
    const QByteArray bytes = LoggingTest::fileBytes(raw);
    EXPECT_EQ(
        packets, Tvl::Decode::TvlFileHeader::decode(bytes.constData(), bytes.size()).recordCount);
}

// The action that would record: one box that names the folder and the read-only medium, nothing
// records, and the status bar's recording field says so, the reason in its tip.
void expectRefusalTold(Orvix &window, RecordingPrompt &prompt, QAction *action,
    const QString &opening, const QString &folder)
{
    prompt.shown.clear();
    action->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt.shown.isEmpty(); }, waitMs));
    ASSERT_EQ(prompt.shown.size(), 1) << prompt.shown.join('\n').toStdString();
    const QString told = prompt.shown.front();
    EXPECT_TRUE(told.startsWith(
        opening + QStringLiteral(" No file can be made in %1.\nThe file \"%1/").arg(folder)))
        << told.toStdString();
    EXPECT_TRUE(
        told.endsWith(QStringLiteral(".tvlraw\" cannot be created: Read-only file system.")))
        << told.toStdString();
    EXPECT_FALSE(window.logger()->isLogging());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.recordAction()->isChecked(); }, waitMs));
    auto *bar = qobject_cast<StatusBar *>(window.statusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return bar->loggerLabel()->text().contains(QStringLiteral("NOT RECORDING")); },
        waitMs))
        << bar->loggerLabel()->text().toStdString();
    EXPECT_FALSE(bar->loggerLabel()->isHidden());
    EXPECT_TRUE(bar->loggerLabel()->toolTip().contains(QStringLiteral("Read-only file system")))
        << bar->loggerLabel()->toolTip().toStdString();
}

} // namespace

// Orvix recording into a disk with 3 MiB free, which fills and then gets 4 MiB back (the file
// size limit of this process stands in for the disk): every sentence that fits lands, in the
// order sent, Stop writes its clock and state records, and the closed file ends with its last
// record and has no lock left beside it.
TEST_F(OrvixRecordingTest, RecordingIntoAFullDiskKeepsEverySentenceThatFitsAndClosesTheFile)
{
    constexpr rlim_t mib = 1024 * 1024;
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    const FileSizeLimit threeMib(3 * mib);
    ASSERT_TRUE(threeMib.isActive());
    ASSERT_NO_FATAL_FAILURE(startRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const QString raw = QDir(m_projectFolder).filePath(rawFiles[0]);

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    std::vector<QByteArray> sent;
    const qint64 countedBefore = countedPackets();
    const auto send = [&](const QByteArray &sentence) {
        ASSERT_EQ(
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber), sentence.size());
        sent.push_back(sentence);
        QTest::qWait(2);
        // No more in flight than the socket's buffer surely holds.
        if (sent.size() % 50 == 0) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return countedPackets() - countedBefore == qint64(sent.size()); }, waitMs));
        }
    };
    // Until the file holds the sentences sent so far that are expected in it.
    std::vector<QByteArray> expected;
    const auto waitForRecorded = [&] {
        return QTest::qWaitFor([&] { return recordedPackets(raw, m_deviceId) == expected; }, waitMs);
    };
    for (int i = 0; i < 300; ++i)
        ASSERT_NO_FATAL_FAILURE(send(numberedGga(60000 + i)));
    expected = sent;
    ASSERT_TRUE(waitForRecorded()) << recordedPackets(raw, m_deviceId).size();

    // The disk fills: room for 40 more of these records and one sentence four bytes shorter.
    // The other 60 are refused, and the short one, sent last, shows that they were handled.
    const qint64 record = 30 + numberedGga(60000).size();
    const QByteArray shorter = numberedGga(7);
    ASSERT_EQ(shorter.size() + 4, numberedGga(60000).size());
    const qint64 full = QFileInfo(raw).size() + 40 * record + 30 + shorter.size();
    {
        const FileSizeLimit filled { rlim_t(full) };
        ASSERT_TRUE(filled.isActive());
        for (int i = 300; i < 400; ++i)
            ASSERT_NO_FATAL_FAILURE(send(numberedGga(60000 + i)));
        ASSERT_NO_FATAL_FAILURE(send(shorter));
        expected.insert(expected.end(), sent.begin() + 300, sent.begin() + 340);
        expected.push_back(shorter);
        ASSERT_TRUE(waitForRecorded()) << recordedPackets(raw, m_deviceId).size();
        EXPECT_EQ(full, QFileInfo(raw).size());
    }
    // 4 MiB back.
    const FileSizeLimit more(rlim_t(full) + 4 * mib);
    ASSERT_TRUE(more.isActive());
    for (int i = 400; i < 700; ++i)
        ASSERT_NO_FATAL_FAILURE(send(numberedGga(60000 + i)));
    expected.insert(expected.end(), sent.end() - 300, sent.end());
    ASSERT_TRUE(waitForRecorded()) << recordedPackets(raw, m_deviceId).size();
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

    EXPECT_EQ(recordedPackets(raw, m_deviceId), expected);
    ASSERT_NO_FATAL_FAILURE(expectClosedWithStopRecords(raw, qint64(expected.size())));
    EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(raw)));
}

// Orvix online with its project folder turned into a read-only medium: Record Data makes no
// file, the operator is told at once which folder and why, and the status says nothing is
// recorded.
TEST_F(OrvixRecordingTest, RecordDataIntoAReadOnlyProjectFolderTellsWhyAndRecordsNothing)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    const Tvl::Testing::ReadOnlyMount readOnly(m_projectFolder);
    if (!readOnly.active())
        GTEST_SKIP() << "no read-only mount here (not root)";
    const QString notStarted = QStringLiteral("The recording did not start.");
    ASSERT_NO_FATAL_FAILURE(expectRefusalTold(
        *m_window, *m_prompt, m_window->recordAction(), notStarted, m_projectFolder));
    // Asked again, the operator is told again.
    ASSERT_NO_FATAL_FAILURE(expectRefusalTold(
        *m_window, *m_prompt, m_window->recordAction(), notStarted, m_projectFolder));
    EXPECT_TRUE(QDir(m_projectFolder)
                    .entryList({ QStringLiteral("*.tvlraw"), QStringLiteral("*.tvlres") })
                    .isEmpty());
    // Nothing records: going offline is not refused.
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
}

// Orvix online with its recordings going to a full disk: Record Data records nothing, leaves
// no file, and the operator is told which file and the disk's own reason.
TEST_F(OrvixRecordingTest, RecordDataOnAFullDiskTellsTheDisksReason)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    const QString full = m_folder.filePath(QStringLiteral("full"));
    Tvl::Testing::FullDisk disk(full, 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    Tvl::OrvixShared::GlobalSettings settings = m_window->globalSettings();
    settings.ProjectFolder = full;
    m_window->applyGlobalSettings(settings);
    ASSERT_TRUE(disk.leaveFree(0));
    // The logger takes the new folder in its own thread.
    QTest::qWait(1000);
    m_prompt->shown.clear();
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_prompt->shown.isEmpty(); }, waitMs));
    const QString told = m_prompt->shown.back();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The recording did not start. No file can be made "
                                               "in %1.\nWriting the start of \"%1/")
                                    .arg(full)))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(": No space left on device."))) << told.toStdString();
    EXPECT_FALSE(m_window->logger()->isLogging());
    EXPECT_TRUE(
        QDir(full).entryList({ QStringLiteral("*.tvlraw"), QStringLiteral("*.tvlres") }).isEmpty());
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    disk.makeRoom();
}

// A line recorded onto a disk that goes away (its FUSE daemon ended, as a pulled USB disk or a
// dropped share) and comes back on a new loop device: every sentence up to the last seconds
// before the pull reads back, the operator is told once, and the status bar says so.
TEST_F(OrvixRecordingTest, ALineRecordedOntoAPulledDiskKeepsItsSentencesUpToTheLastSeconds)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    Tvl::Testing::ExfatDisk disk(m_folder.filePath(QStringLiteral("stick")));
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    // What a pulled disk may lose: a sync's interval and the time a sync takes.
    constexpr int lostAtMostMs = 2000;
    const quint16 portNumber = startRecordingInto(disk.path());
    ASSERT_FALSE(HasFailure());

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    std::vector<QByteArray> sent;
    std::vector<qint64> sentAtMs;
    QElapsedTimer clock;
    clock.start();
    const auto send = [&](int ms) {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            const QByteArray sentence = numberedGga(40000 + int(sent.size()));
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber);
            sent.push_back(sentence);
            sentAtMs.push_back(clock.elapsed());
            QTest::qWait(10);
        }
    };
    send(4000);
    const qint64 pulledAtMs = clock.elapsed();
    m_prompt->shown.clear();
    ASSERT_TRUE(disk.pull());
    send(2500);
    const QStringList told = m_prompt->shown.filter(QStringLiteral("did not reach its disk"));
    EXPECT_EQ(told.size(), 1) << m_prompt->shown.join('\n').toStdString();
    auto *bar = qobject_cast<StatusBar *>(m_window->statusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->loggerLabel()->text().endsWith(QStringLiteral(" RECORDING LOST")))
        << bar->loggerLabel()->text().toStdString();
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    m_recorder.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(disk.bringBack());

    std::size_t kept = 0;
    for (const qint64 at : sentAtMs)
        kept += at < pulledAtMs - lostAtMostMs ? 1 : 0;
    ASSERT_GT(kept, 100u);
    const QStringList rawFiles
        = QDir(disk.path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1) << rawFiles.join(' ').toStdString();
    const std::vector<QByteArray> recorded
        = recordedPackets(QDir(disk.path()).filePath(rawFiles[0]), m_deviceId);
    ASSERT_GE(recorded.size(), kept);
    EXPECT_EQ(std::vector<QByteArray>(recorded.begin(), recorded.begin() + long(kept)),
        std::vector<QByteArray>(sent.begin(), sent.begin() + long(kept)));
}

// A disk pulled while the file before a split still takes its late packets: both files stop
// reaching the disk, the operator is told once, and the status bar goes on saying so for the
// file being recorded.
TEST_F(OrvixRecordingTest, ADiskPulledJustAfterASplitStaysToldForTheFileBeingRecorded)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    Tvl::Testing::ExfatDisk disk(m_folder.filePath(QStringLiteral("stick")));
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    const quint16 portNumber = startRecordingInto(disk.path());
    ASSERT_FALSE(HasFailure());
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    int number = 0;
    const auto send = [&](int ms) {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            peer.writeDatagram(numberedGga(60000 + number++), QHostAddress::LocalHost, portNumber);
            QTest::qWait(10);
        }
    };
    send(1500);
    const auto rawFiles = [&] {
        return QDir(disk.path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    };
    ASSERT_EQ(rawFiles().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->splitAction()->isEnabled(); }, waitMs));
    m_window->splitAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rawFiles().size() == 2; }, waitMs));
    send(300);
    m_prompt->shown.clear();
    // Within the first file's run-out.
    ASSERT_TRUE(disk.pull());
    send(2500);
    // One disk went: one box, though two files stopped reaching it.
    const QStringList told = m_prompt->shown.filter(QStringLiteral("did not reach its disk"));
    EXPECT_EQ(told.size(), 1) << m_prompt->shown.join('\n').toStdString();
    auto *bar = qobject_cast<StatusBar *>(m_window->statusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->loggerLabel()->text().endsWith(QStringLiteral(" RECORDING LOST")))
        << bar->loggerLabel()->text().toStdString();
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    m_recorder.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(disk.bringBack());
}

// The disk is pulled under a recording and mounted again at the same folder, as a USB stick or a
// share put back: after Stop, Record makes a new raw file at once and records into it, and Online
// goes off when switched off.
TEST_F(OrvixRecordingTest, AfterAPulledDiskIsBackANewRecordingRecordsAndOnlineGoesOff)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    Tvl::Testing::ExfatDisk disk(m_folder.filePath(QStringLiteral("stick")));
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    const quint16 portNumber = startRecordingInto(disk.path());
    ASSERT_FALSE(HasFailure());
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    int number = 0;
    const auto send = [&](int ms) {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            peer.writeDatagram(numberedGga(70000 + number++), QHostAddress::LocalHost, portNumber);
            QTest::qWait(10);
        }
    };
    send(2000);
    ASSERT_TRUE(disk.pull());
    send(2500);
    ASSERT_TRUE(disk.bringBack());
    send(500);
    Logger *logger = m_window->logger();
    if (logger->isLogging()) {
        m_window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
    }
    const QStringList before
        = QDir(disk.path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->recordAction()->isEnabled(); }, waitMs));
    m_window->recordAction()->trigger();
    QStringList made;
    const bool recorded = QTest::qWaitFor(
        [&] {
            made = QDir(disk.path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
            for (const QString &name : before)
                made.removeAll(name);
            return logger->isLogging() && !made.isEmpty();
        },
        5000);
    EXPECT_TRUE(recorded) << m_prompt->shown.join('\n').toStdString();
    send(1500);
    if (logger->isLogging()) {
        m_window->recordAction()->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
    }
    m_window->onlineAction()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_window->isOnline(); }, 10000))
        << m_prompt->shown.join('\n').toStdString();
    m_recorder.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(made.size(), 1);
    EXPECT_FALSE(recordedPackets(QDir(disk.path()).filePath(made.front()), m_deviceId).empty());
}

namespace {

struct ThrottledCase
{
    qint64 diskBytesPerSecond;
    bool refused;
};

class OrvixThrottledDiskTest : public OrvixRecordingTest,
                               public ::testing::WithParamInterface<ThrottledCase>
{ };

} // namespace

// A split onto a disk held to 40 or 150 kB/s while much more waits for it than it takes in a
// second, with or without one refused sync of the file that closes: the new file shows within
// about a second of the split, and the status bar's logger field goes on changing every second or
// so while the split file closes.
TEST_P(OrvixThrottledDiskTest, TheStatusBarMovesOnWhileTheSplitFileCloses)
{
    const ThrottledCase c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "a throttled loop disk needs root";
    Tvl::Testing::ThrottledDisk disk(m_folder.filePath(QStringLiteral("slow")), c.diskBytesPerSecond);
    if (!disk.throttled())
        GTEST_SKIP() << "no throttled loop disk here (e2fsprogs, loop devices, cgroup v1 blkio)";
    const quint16 portNumber = startRecordingInto(disk.path());
    ASSERT_FALSE(HasFailure());
    auto *bar = qobject_cast<StatusBar *>(m_window->statusBar());
    ASSERT_NE(bar, nullptr);
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    int number = 0;
    // When the logger field changed, while sentences of about bytesPerSecond are sent.
    const auto send = [&](qint64 bytesPerSecond, int ms) {
        const int perDatagram = int(std::max<qint64>(1, bytesPerSecond / 100 / 75));
        std::vector<qint64> changedAtMs;
        QString shown = bar->loggerLabel()->text();
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms) {
            QByteArray datagram;
            for (int i = 0; i < perDatagram; ++i)
                datagram += numberedGga(80000 + number++);
            peer.writeDatagram(datagram, QHostAddress::LocalHost, portNumber);
            QTest::qWait(10);
            if (bar->loggerLabel()->text() != shown) {
                shown = bar->loggerLabel()->text();
                changedAtMs.push_back(span.elapsed());
            }
        }
        changedAtMs.push_back(ms);
        return changedAtMs;
    };
    // Well more than the disk takes, for long enough that its journal owes seconds at the split.
    send(c.diskBytesPerSecond * 11 / 4, 8000);
    const QStringList rawFiles
        = QDir(disk.path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    std::unique_ptr<Tvl::Testing::RefusedSync> refused;
    if (c.refused) {
        refused = std::make_unique<Tvl::Testing::RefusedSync>(
            QDir(disk.path()).filePath(rawFiles.front()), 1);
        ASSERT_TRUE(refused->isActive());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->splitAction()->isEnabled(); }, waitMs));
    m_window->splitAction()->trigger();
    const std::vector<qint64> changedAtMs = send(c.diskBytesPerSecond / 10, 6000);
    // From the first status of the new file: making it on that disk is not the closing file's,
    // and waits for the disk in no thread that keeps the status.
    RecordProperty("ms_until_the_new_file_shows", static_cast<int>(changedAtMs.front()));
    ASSERT_GE(changedAtMs.size(), 2u) << "the new file is never shown";
    EXPECT_LT(changedAtMs.front(), 1500)
        << "ms until the new file shows at " << c.diskBytesPerSecond << " B/s"
        << (c.refused ? ", one sync refused" : "");
    qint64 longestMs = 0;
    for (std::size_t i = 1; i < changedAtMs.size(); ++i)
        longestMs = std::max(longestMs, changedAtMs[i] - changedAtMs[i - 1]);
    RecordProperty("longest_ms_without_change", static_cast<int>(longestMs));
    QStringList changes;
    for (const qint64 at : changedAtMs)
        changes << QString::number(at);
    EXPECT_LT(longestMs, 2500) << "at " << c.diskBytesPerSecond << " B/s"
                               << (c.refused ? ", one sync refused" : "") << "; changed at "
                               << changes.join(' ').toStdString() << " ms";
    EXPECT_EQ(QDir(disk.path()).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files).size(), 2);
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    m_recorder.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(FortyAndHundredFiftyKBPerSecond, OrvixThrottledDiskTest,
    ::testing::Values(ThrottledCase { 40000, false }, ThrottledCase { 40000, true },
        ThrottledCase { 150000, false }, ThrottledCase { 150000, true }));

// A name of the planned line alone records each line into the same path. One sync of the first
// recording's raw file is refused: one box, "RECORDING LOST", and the recording goes on, so
// every sentence reads back. The next recording into that path (the first file moved aside)
// records whole and the status says so; a refused sync of its own is its own box.
TEST_F(OrvixRecordingTest, ARefusedSyncIsToldOncePerRecordingAndTheNextIntoTheSamePathIsWhole)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    Tvl::OrvixShared::GlobalSettings settings = m_window->globalSettings();
    settings.LogFileNameFormat = QStringLiteral("Description=Line|Seperator=_|UserDef=true|"
                                                "UseUTC=true|AddSplitNumberSuffix=false|"
                                                "FieldType=5|FieldFormat=%s");
    m_window->applyGlobalSettings(settings);
    // The logger takes the new name in its own thread.
    QTest::qWait(1000);
    // The one file not moved aside: every recording's.
    QString raw;
    const auto recordedPath = [&] {
        QStringList names = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
        names = names.filter(QRegularExpression(QStringLiteral("^(?!.*\\.bak).*$")));
        return names.size() == 1 ? QDir(m_projectFolder).filePath(names[0]) : QString();
    };
    auto *bar = qobject_cast<StatusBar *>(m_window->statusBar());
    ASSERT_NE(bar, nullptr);
    const auto told = [&] {
        return m_prompt->shown.filter(QStringLiteral("did not reach its disk")).size();
    };
    const auto lostShown = [&] {
        return bar->loggerLabel()->text().endsWith(QStringLiteral(" RECORDING LOST"));
    };
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    std::vector<QByteArray> sent;
    const auto send = [&](int ms, const std::function<bool()> &done) {
        QElapsedTimer span;
        span.start();
        while (span.elapsed() < ms && !done()) {
            const QByteArray sentence = numberedGga(70000 + int(sent.size()));
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber);
            sent.push_back(sentence);
            QTest::qWait(10);
        }
    };
    const auto never = [] { return false; };
    // One recording, with one sync of its raw file refused and the seconds after it.
    const auto recordWithOneRefusedSync = [&] {
        ASSERT_NO_FATAL_FAILURE(startRecording());
        ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
        if (raw.isEmpty())
            raw = recordedPath();
        ASSERT_EQ(recordedPath(), raw);
        ASSERT_FALSE(raw.isEmpty());
        send(1500, never);
        Tvl::Testing::RefusedSync refused(raw, 1);
        ASSERT_TRUE(refused.isActive());
        send(5000, [&] { return refused.refusedSyncs() == 1; });
        ASSERT_EQ(refused.refusedSyncs(), 1);
        send(2500, never);
    };

    ASSERT_NO_FATAL_FAILURE(recordWithOneRefusedSync());
    const std::vector<QByteArray> first = sent;
    EXPECT_EQ(told(), 1) << m_prompt->shown.join('\n').toStdString();
    EXPECT_TRUE(lostShown()) << bar->loggerLabel()->text().toStdString();
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    // The run-out ends and the file is finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(LogSession::lockPathFor(raw)); },
        waitMs));
    const std::vector<QByteArray> recorded = recordedPackets(raw, m_deviceId);
    EXPECT_TRUE(recorded == first) << recorded.size() << " of " << first.size() << " sentences";
    EXPECT_TRUE(lostShown()) << "the stop keeps it";

    // The next recording, into the same path: whole, and the status says so.
    sent.clear();
    ASSERT_NO_FATAL_FAILURE(startRecording());
    send(2500, never);
    EXPECT_FALSE(lostShown()) << bar->loggerLabel()->text().toStdString();
    EXPECT_EQ(told(), 1);
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));

    // And a refused sync of a later recording is told again.
    ASSERT_NO_FATAL_FAILURE(recordWithOneRefusedSync());
    EXPECT_EQ(told(), 2) << m_prompt->shown.join('\n').toStdString();
    EXPECT_TRUE(lostShown()) << bar->loggerLabel()->text().toStdString();
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

    // The first recording, moved aside, holds every sentence.
    QStringList backups = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    backups.removeAll(QFileInfo(raw).fileName());
    ASSERT_EQ(backups.size(), 2) << backups.join(' ').toStdString();
    bool found = false;
    for (const QString &name : backups)
        found = found || recordedPackets(QDir(m_projectFolder).filePath(name), m_deviceId) == first;
    EXPECT_TRUE(found) << backups.join(' ').toStdString();
}

// A split into the project folder after it turned read-only: the operator is told which folder
// and why, the status says nothing is recorded, and the file recorded so far holds every
// sentence and ends with its stop records.
TEST_F(OrvixRecordingTest, ASplitIntoAFolderTurnedReadOnlyTellsWhyAndTheFileSoFarReadsToItsEnd)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_NO_FATAL_FAILURE(startRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const QString raw = QDir(m_projectFolder).filePath(rawFiles[0]);
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    std::vector<QByteArray> sent;
    for (int i = 0; i < 50; ++i) {
        sent.push_back(numberedGga(50000 + i));
        ASSERT_EQ(peer.writeDatagram(sent.back(), QHostAddress::LocalHost, portNumber),
            sent.back().size());
        QTest::qWait(5);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordedPackets(raw, m_deviceId) == sent; }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->splitAction()->isEnabled(); }, waitMs));

    const Tvl::Testing::ReadOnlyMount readOnly(m_projectFolder);
    if (!readOnly.active())
        GTEST_SKIP() << "no read-only mount here (not root)";
    ASSERT_NO_FATAL_FAILURE(expectRefusalTold(*m_window, *m_prompt, m_window->splitAction(),
        QStringLiteral("The recording stopped at its split, the file recorded so far is closed."),
        m_projectFolder));

    // Closing the window finishes the file still taking late packets.
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    m_recorder.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(
        QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files), rawFiles);
    EXPECT_EQ(recordedPackets(raw, m_deviceId), sent);
    ASSERT_NO_FATAL_FAILURE(expectClosedWithStopRecords(raw, qint64(sent.size())));
    // No split followed it: it is the last file of its recording.
    const QByteArray bytes = LoggingTest::fileBytes(raw);
    EXPECT_EQ(Tvl::Decode::TvlFileHeader::decode(bytes.constData(), bytes.size()).value237 & 1, 1);
}

// Automatic logging asks again at every packet into a read-only project folder: the operator
// hears of it once, and once more when the preferences move the recordings to another folder
// that takes no file either.
TEST_F(OrvixRecordingTest, AutomaticAttemptsAreToldOnceAndAgainForAnotherFolder)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    const QString card = m_folder.filePath(QStringLiteral("card"));
    const Tvl::Testing::ReadOnlyMount readOnly(m_projectFolder);
    const Tvl::Testing::ReadOnlyMount cardReadOnly(card);
    if (!readOnly.active() || !cardReadOnly.active())
        GTEST_SKIP() << "no read-only mount here (not root)";
    Logger *logger = m_window->logger();
    // The refusals as this thread receives them: the logger emits them on its own thread, where
    // a spy would be filled while the test reads it, and by attempts still queued after it went.
    QStringList refused;
    QObject receiver;
    QObject::connect(
        logger, &Logger::recordingRefused, &receiver,
        [&refused](const QString &folder) { refused << folder; }, Qt::QueuedConnection);
    // What the automatic logging rule calls at a packet that asks for a recording.
    const auto attempt = [&] {
        QMetaObject::invokeMethod(logger, "_startLogging", Qt::QueuedConnection,
            Q_ARG(QString, QString()), Q_ARG(bool, true), Q_ARG(bool, false));
    };
    m_prompt->shown.clear();
    for (int i = 0; i < 3; ++i)
        attempt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.size() == 3; }, waitMs));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_prompt->shown.size(), 1) << m_prompt->shown.join('\n').toStdString();
    EXPECT_TRUE(m_prompt->shown.front().contains(
        QStringLiteral("No file can be made in %1.").arg(m_projectFolder)));

    Tvl::OrvixShared::GlobalSettings settings = m_window->globalSettings();
    settings.ProjectFolder = card;
    m_window->applyGlobalSettings(settings);
    // Until the logger has the new folder, its attempts still name the old one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            attempt();
            return !refused.isEmpty() && refused.back() == card;
        },
        waitMs));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(m_prompt->shown.size(), 2) << m_prompt->shown.join('\n').toStdString();
    EXPECT_TRUE(m_prompt->shown.back().startsWith(
        QStringLiteral("The recording did not start. No file can be made in %1.").arg(card)))
        << m_prompt->shown.back().toStdString();
    EXPECT_FALSE(logger->isLogging());
    auto *bar = qobject_cast<StatusBar *>(m_window->statusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->loggerLabel()->text().contains(QStringLiteral("NOT RECORDING")));
    EXPECT_TRUE(bar->loggerLabel()->toolTip().contains(card))
        << bar->loggerLabel()->toolTip().toStdString();
}
#endif
#if defined(__linux__)
// An automatic attempt into a read-only project folder is refused; the card is writable again
// and a time service steps the clock back an hour before the next packet starts a recording:
// the status shows the recording, not NOT RECORDING beside it.
TEST_F(OrvixRecordingTest, ARecordingAfterARefusalAndAClockSteppedBackIsShownAsRecording)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    Logger *logger = m_window->logger();
    int refusals = 0;
    QObject receiver;
    QObject::connect(
        logger, &Logger::recordingRefused, &receiver, [&refusals] { ++refusals; },
        Qt::QueuedConnection);
    const auto attempt = [&] {
        QMetaObject::invokeMethod(logger, "_startLogging", Qt::QueuedConnection,
            Q_ARG(QString, QString()), Q_ARG(bool, true), Q_ARG(bool, false));
    };
    auto *bar = qobject_cast<StatusBar *>(m_window->statusBar());
    ASSERT_NE(bar, nullptr);
    {
        const Tvl::Testing::ReadOnlyMount readOnly(m_projectFolder);
        if (!readOnly.active())
            GTEST_SKIP() << "no read-only mount here (not root)";
        attempt();
        ASSERT_TRUE(QTest::qWaitFor([&] { return refusals == 1; }, waitMs));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(bar->loggerLabel()->text(), QStringLiteral("NOT RECORDING"));
    }
    Tvl::Testing::SteppedClock clock;
    clock.stepWall(-3600.0);
    attempt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->isLogging(); }, waitMs));
    // Two statuses of the recording, a second apart.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bar->loggerLabel()->text().contains(QStringLiteral(" Raw:")); }, waitMs));
    QTest::qWait(1500);
    EXPECT_FALSE(bar->loggerLabel()->text().contains(QStringLiteral("NOT RECORDING")))
        << bar->loggerLabel()->text().toStdString();
    EXPECT_TRUE(bar->loggerLabel()->styleSheet().isEmpty());
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());
}
#endif

// The session's end while recording online, with what open asks for still open: each dialog
// ends as by its Cancel and what it belongs to goes only once it has returned; the recording
// and I/O stop, and Qt's own close of every window that follows at once passes without a
// question. The raw file ends at its last record and its lock is gone.
class OrvixSessionEndTest : public OrvixRecordingTest
{
protected:
    // The next window records into an empty folder.
    void emptyTheProjectFolder()
    {
        ASSERT_TRUE(QDir(m_projectFolder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(m_projectFolder));
    }

    void endTheSessionWhile(const std::function<void()> &open)
    {
        const quint16 portNumber = freeUdpPorts(1);
        ASSERT_NE(portNumber, 0);
        ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
        ASSERT_NO_FATAL_FAILURE(goOnline());
        ASSERT_NO_FATAL_FAILURE(startRecording());
        ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
        QUdpSocket peer;
        ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const qint64 before = countedPackets();
        std::vector<QByteArray> sent;
        for (int i = 0; i < 10; ++i) {
            sent.push_back(numberedGga(41000 + i));
            ASSERT_EQ(peer.writeDatagram(sent.back(), QHostAddress::LocalHost, portNumber),
                sent.back().size());
            QTest::qWait(5);
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return countedPackets() - before == qint64(sent.size()); }, waitMs));
        const int shownBefore = m_prompt->shown.size();

        // The session manager's request, then Qt's close of the window, as on Windows.
        const auto endAndClose = [this] {
            alignas(std::max_align_t) char manager[256] = {};
            ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "commitDataRequest",
                Qt::DirectConnection, QGenericArgument("QSessionManager&", manager)));
            EXPECT_TRUE(m_window->close());
        };
        const bool quits = QApplication::quitOnLastWindowClosed();
        QApplication::setQuitOnLastWindowClosed(false);
        if (open) {
            int answered = 0;
            {
                Tvl::Testing::ModalAnswer<QDialog> answer([&](QDialog &dialog) {
                    // A dialog left open by the session's end would hang the test.
                    if (answered++ > 0)
                        dialog.reject();
                    else
                        endAndClose();
                });
                open();
            }
            EXPECT_EQ(answered, 1);
        } else {
            endAndClose();
        }
        QApplication::setQuitOnLastWindowClosed(quits);

        Logger *logger = m_window->logger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_window->displayHandling()->openPanels().empty(); }, waitMs));
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_EQ(m_prompt->shown.size(), shownBefore) << m_prompt->shown.join('\n').toStdString();
        m_recorder.reset();
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QDir folder(m_projectFolder);
        EXPECT_TRUE(folder.entryList({ QStringLiteral("*.lock") }, QDir::Files | QDir::Hidden).isEmpty());
        const QStringList rawFiles = folder.entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
        ASSERT_EQ(rawFiles.size(), 1) << rawFiles.join(' ').toStdString();
        const QString raw = folder.filePath(rawFiles[0]);
        EXPECT_EQ(recordedPackets(raw, m_deviceId), sent);
        // Nothing after the last record: a copy loses nothing to the trim of an unclosed file.
        const QString copy = m_folder.filePath(QStringLiteral("copy.tvlraw"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(raw, copy));
        const Tvl::Decode::TvlTrimResult trim = Tvl::Decode::trimTvlFile(copy);
        EXPECT_TRUE(trim.ok) << trim.error.toStdString();
        EXPECT_FALSE(trim.trimmed()) << trim.sizeBefore << " " << trim.sizeAfter;
    }
};

TEST_F(OrvixSessionEndTest, WhileRecordingAndOnlineNothingIsAsked)
{
    endTheSessionWhile({});
}

// Each display type's set-up dialog, a local object of the display that the close deletes.
TEST_F(OrvixSessionEndTest, EachDisplaysSetUpDialogOpen)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under an X server the 3-D display's OpenGL driver keeps an allocation it never frees.
    __lsan::ScopedDisabler driverAllocations;
#endif
    for (int type : { 102, 103, 104, 105, 106, 107, 109, 110 }) {
        SCOPED_TRACE(type);
        endTheSessionWhile([this, type] {
            Display::Handling *displays = m_window->displayHandling();
            Display::DisplaySetList sets;
            Display::DisplaySet set;
            set.touch();
            sets.append(set, true);
            displays->setDisplaySets(sets);
            ASSERT_TRUE(displays->addDisplay(type, Display::displayTypeName(type)));
            Display::OrvixWidgetBase *display = displays->openPanels().back()->display();
            ASSERT_NE(display, nullptr);
            QAction *setup = display->findChild<QAction *>(QStringLiteral("actionSetup"));
            for (QAction *action : display->findChildren<QAction *>())
                if (setup == nullptr && action->text().startsWith(QStringLiteral("Setup Display")))
                    setup = action;
            ASSERT_NE(setup, nullptr);
            setup->trigger();
        });
        ASSERT_NO_FATAL_FAILURE(emptyTheProjectFolder());
    }
}

// The window's own modal dialogs, and a message box of a child window that the close deletes.
TEST_F(OrvixSessionEndTest, TheWindowsDialogsAndAChildWindowsMessageBoxOpen)
{
    for (const char *command :
        { "actionSetup", "actionAlertSetup", "actionAdd_Display", "actionManage_DisplaySet" }) {
        SCOPED_TRACE(command);
        endTheSessionWhile([this, command] {
            QAction *action = m_window->findChild<QAction *>(QLatin1String(command));
            ASSERT_NE(action, nullptr);
            action->trigger();
        });
        ASSERT_NO_FATAL_FAILURE(emptyTheProjectFolder());
    }
    // Line planning's Edit... without a selected line.
    endTheSessionWhile([this] {
        QAction *planning = m_window->findChild<QAction *>(QStringLiteral("actionLinePlanning"));
        ASSERT_NE(planning, nullptr);
        planning->trigger();
        auto *window = m_window->findChild<DiaLinePlanning *>();
        ASSERT_NE(window, nullptr);
        auto *edit = window->findChild<QPushButton *>(QStringLiteral("btnEdit"));
        ASSERT_NE(edit, nullptr);
        // Enabled only with a line selected; the command tells why when none is.
        edit->setEnabled(true);
        edit->click();
    });
}

// Bar Check's own set-up, a dialog of the tool window that the close deletes.
TEST_F(OrvixSessionEndTest, BarChecksSetUpOpen)
{
    endTheSessionWhile([this] {
        QAction *barCheck = m_window->findChild<QAction *>(QStringLiteral("actionBarCheck"));
        ASSERT_NE(barCheck, nullptr);
        barCheck->trigger();
        auto *tool = m_window->findChild<Tools::DiaBarCheck *>();
        ASSERT_NE(tool, nullptr);
        auto *setup = tool->findChild<QPushButton *>(QStringLiteral("btnSetup"));
        ASSERT_NE(setup, nullptr);
        setup->click();
    });
}

// The clock-sync window open, and calibration collecting (or refusing to start, without an
// observation to calibrate) while its box of its own tells there is nothing to calibrate yet:
// the box ends and both windows go with the window.
TEST_F(OrvixSessionEndTest, ClockSyncOpenAndCalibrationCollecting)
{
    endTheSessionWhile([this] {
        for (const char *name : { "actionClockSync", "actionCalibrate" }) {
            QAction *action = m_window->findChild<QAction *>(QLatin1String(name));
            ASSERT_NE(action, nullptr);
            action->trigger();
        }
        ASSERT_NE(m_window->findChild<DiaClockSync *>(), nullptr);
        auto *calibrate = m_window->findChild<Tools::DiaCalibrate *>();
        ASSERT_NE(calibrate, nullptr);
        if (calibrate->observationBox()->count() > 1)
            calibrate->observationBox()->setCurrentIndex(1);
        calibrate->startStop(0);
        RecordProperty("calibrationCollecting", calibrate->point(0).collecting ? 1 : 0);
        if (calibrate->point(0).collecting)
            calibrate->calibrate();
    });
}

// A file recorded here, replayed online at the session's end: the replay stops with the I/O,
// Qt's close that follows passes, nothing is asked and nothing stays locked.
TEST_F(OrvixSessionEndTest, WhileReplaying)
{
    ASSERT_NO_FATAL_FAILURE(endTheSessionWhile({}));
    const QStringList rawFiles = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const QString replayed = m_folder.filePath(QStringLiteral("replayed.tvlraw"));
    QFile::remove(replayed);
    ASSERT_TRUE(QFile::copy(QDir(m_projectFolder).filePath(rawFiles[0]), replayed));
    ASSERT_NO_FATAL_FAILURE(emptyTheProjectFolder());

    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, 0, { replayed }));
    ASSERT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("REPLAY - ")));
    m_window->onlineAction()->trigger();
    ASSERT_TRUE(m_window->isOnline()) << m_prompt->shown.join('\n').toStdString();
    const int shownBefore = m_prompt->shown.size();
    const bool quits = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    alignas(std::max_align_t) char manager[256] = {};
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "commitDataRequest", Qt::DirectConnection,
        QGenericArgument("QSessionManager&", manager)));
    EXPECT_TRUE(m_window->close());
    QApplication::setQuitOnLastWindowClosed(quits);
    // The replay's I/O stops: the bus is told the system went offline.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto statuses = m_recorder->statuses();
            return !statuses.empty() && !statuses.back()->online;
        },
        waitMs));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_prompt->shown.size(), shownBefore) << m_prompt->shown.join('\n').toStdString();
    m_recorder.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QDir(m_projectFolder)
                    .entryList({ QStringLiteral("*.lock") }, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

// The sample's vehicle and NMEA device imported into an empty configuration go online as
// the sample does and record the same raw file from the same peer.
TEST_F(OrvixRecordingTest, ImportedVehicleAndDeviceRecordLikeTheSample)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    std::vector<QByteArray> sent;
    for (int i = 0; i < 20; ++i)
        sent.push_back(numberedGga(50000 + i));

    std::map<bool, std::vector<QByteArray>> recordedBy;
    std::map<bool, qint32> deviceBy;
    for (const bool imported : { false, true }) {
        SCOPED_TRACE(imported ? "imported" : "sample");
        m_importIntoEmpty = imported;
        const QString folder = m_folder.filePath(imported ? "imported" : "sample");
        ASSERT_TRUE(QDir().mkpath(folder));
        QSettings().setValue(QStringLiteral("ProjectFolder"), folder);
        ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
        ASSERT_NO_FATAL_FAILURE(goOnline());
        ASSERT_NO_FATAL_FAILURE(startRecording());
        ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

        QUdpSocket peer;
        ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const qint64 before = countedPackets();
        for (const QByteArray &sentence : sent) {
            ASSERT_EQ(
                peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber), sentence.size());
            QTest::qWait(5);
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return countedPackets() - before == qint64(sent.size()); }, waitMs));
        ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

        const QStringList rawFiles
            = QDir(folder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
        ASSERT_EQ(rawFiles.size(), 1) << rawFiles.join(' ').toStdString();
        recordedBy[imported] = recordedPackets(QDir(folder).filePath(rawFiles[0]), m_deviceId);
        deviceBy[imported] = m_deviceId;
    }
    EXPECT_EQ(recordedBy[false], sent);
    EXPECT_EQ(recordedBy[true], recordedBy[false]);
    EXPECT_EQ(deviceBy[true], deviceBy[false]);
    EXPECT_TRUE(m_prompt->shown.isEmpty()) << m_prompt->shown.join('\n').toStdString();
}

// The dropped count in the status bar's online field, 0 when it shows none.
qint64 shownDropped(Orvix &window)
{
    const auto *bar = qobject_cast<StatusBar *>(window.statusBar());
    if (bar == nullptr)
        return -1;
    static const QRegularExpression dropped(QStringLiteral("\\[(\\d+) dropped\\]"));
    const QRegularExpressionMatch match = dropped.match(bar->onlineLabel()->text());
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// One sender as fast as it can for 2 s, then a 20 Hz device at ten times its rate, against
// a recording Orvix: whatever the socket buffer, the queue or the decoding could not keep
// is shown as dropped, so the recorded and the shown dropped packets add up to those sent.
// Ten runs, since losses depend on timing.
class OrvixFloodTest : public OrvixRecordingTest, public ::testing::WithParamInterface<int>
{ };

TEST_P(OrvixFloodTest, RecordedAndShownDroppedAddUpToSent)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    Logger *logger = m_window->logger();
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->isLogging(); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    qint64 sent = 0;
    const auto send = [&] {
        // A send the system refuses is not sent.
        const QByteArray sentence = numberedGga(int(sent));
        if (peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber) == sentence.size())
            ++sent;
    };
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000)
        send();
    const qint64 burst = sent;
    // 200 sentences a second for 1 s, caught up in steps of 10 ms.
    clock.restart();
    for (int i = 0; i < 200; ++i) {
        send();
        while (clock.elapsed() < (i + 1) * 5 - 10)
            QTest::qWait(1);
    }

    // Decoding a burst under the sanitizers takes a while.
    constexpr int floodWaitMs = 180000;
    const auto accounted = [&] { return countedPackets() + shownDropped(*m_window); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return accounted() >= sent; }, floodWaitMs))
        << "sent " << sent << ", counted " << countedPackets() << ", shown dropped "
        << shownDropped(*m_window);
    const qint64 dropped = shownDropped(*m_window);

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    // Closing the window finishes the files.
    m_recorder.reset();
    m_window.reset();

    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1) << rawFiles.join(' ').toStdString();
    const std::vector<QByteArray> recorded
        = recordedPackets(QDir(m_projectFolder).filePath(rawFiles[0]), m_deviceId);
    EXPECT_EQ(qint64(recorded.size()) + dropped, sent)
        << "burst " << burst << ", recorded " << recorded.size() << ", shown dropped " << dropped;
    std::printf("sent %lld (burst %lld), recorded %zu, shown dropped %lld\n", qlonglong(sent),
        qlonglong(burst), recorded.size(), qlonglong(dropped));
}

INSTANTIATE_TEST_SUITE_P(TenRuns, OrvixFloodTest, ::testing::Range(0, 10));

TEST_F(OrvixRecordingTest, ResultFileAtTheSplitSizeSplitsAndSplitStatusesAreIgnored)
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("SplitSizeMethod"), 1);
        settings.setValue(QStringLiteral("SplitSizeMB"), 100);
    }
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    m_window->recordAction()->trigger();
    // The record action follows the logger's status, which may come after the raw data status
    // that already enables pausing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_window->logger()->isLogging() && m_window->pauseAction()->isEnabled()
                && m_window->recordAction()->isChecked();
        },
        waitMs));
    const auto rawFiles = [&] {
        return QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files).size();
    };
    ASSERT_EQ(rawFiles(), 1);

    // A status sent during a split changes nothing, not even a stopped look.
    Tvl::Data::LoggerStatus during;
    during.state = 0;
    during.flagB = true;
    m_window->onLoggerStatus(during);
    EXPECT_TRUE(m_window->recordAction()->isChecked());
    EXPECT_TRUE(m_window->pauseAction()->isEnabled());

    // 100 MB = 104 857 600 bytes: one byte short does not split.
    Tvl::Data::LoggerStatus status;
    status.state = 1;
    status.secondFileSize = 104857599;
    m_window->onLoggerStatus(status);
    QTest::qWait(300);
    EXPECT_EQ(rawFiles(), 1);
    // The raw file does not count under this method.
    status.firstFileSize = 200 * 1048576LL;
    m_window->onLoggerStatus(status);
    QTest::qWait(300);
    EXPECT_EQ(rawFiles(), 1);

    status.secondFileSize = 104857600;
    m_window->onLoggerStatus(status);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rawFiles() == 2; }, waitMs));
    // The new file is open before the recording flag is back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs));
    // The split's own statuses left the window recording.
    EXPECT_TRUE(m_window->recordAction()->isChecked());

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
}

TEST_F(OrvixRecordingTest, RecordingOfANmeaAndAMultibeamDeviceHoldsEveryPacketAndPingOfBoth)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, server.serverPort()));
    ASSERT_EQ(m_driverHandling->deviceChains().count(m_multibeamDeviceId), 1u);
    ASSERT_NO_FATAL_FAILURE(goOnline());

    QTcpSocket *sonar = nullptr;
    ASSERT_NO_FATAL_FAILURE(acceptSonarAndRecord(server, sonar));

    const auto counted = [&](qint32 deviceId) -> qint64 {
        const auto statuses = m_recorder->statuses();
        if (statuses.empty() || statuses.back()->deviceCounters.count(deviceId) == 0)
            return 0;
        return statuses.back()->deviceCounters.at(deviceId).count;
    };
    const qint64 nmeaBefore = counted(m_deviceId);
    const qint64 sonarBefore = counted(m_multibeamDeviceId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    std::vector<QByteArray> sentNmea;
    std::vector<QByteArray> sentRecords;
    quint16 transmission = 1;
    // Fixes every 0.1 s from a whole second on, the vessel heading north at 5 m/s
    // (0.5 m = 0.00027 minutes of latitude a fix); a ping 50 ms after each fix but the
    // first and the last two, so that every ping lies between fixes with a course.
    const double start = std::floor(Tvl::OrvixShared::currentClockTime()) - 1.0;
    constexpr int fixes = 23;
    for (int fix = 0; fix < fixes; ++fix) {
        const double fixTime = start + 0.1 * fix;
        const QByteArray sentence = ggaAt(fixTime, 0, 7.038 + 0.00027 * fix);
        ASSERT_EQ(
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber), sentence.size());
        sentNmea.push_back(sentence);
        const quint32 ping = quint32(fix);
        if (fix >= 1 && fix <= fixes - 3) {
            const double pingTime = fixTime + 0.05;
            for (const QByteArray &record :
                { sonarSettings(ping, pingTime), rawDetections(ping, pingTime) }) {
                sonar->write(networkFrame(record, transmission++));
                sentRecords.push_back(record);
            }
            sonar->flush();
        }
        QTest::qWait(20);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return counted(m_deviceId) - nmeaBefore == qint64(sentNmea.size())
                && counted(m_multibeamDeviceId) - sonarBefore == qint64(sentRecords.size());
        },
        waitMs))
        << counted(m_deviceId) - nmeaBefore << " " << counted(m_multibeamDeviceId) - sonarBefore;

    // The pings between fixes come out as results (the last ones wait for later fixes).
    const int computable = fixes - 5;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return int(pingResultsOf(m_recorder->dataItems()).size()) >= computable; }, waitMs))
        << pingResultsOf(m_recorder->dataItems()).size();

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    const std::vector<Tvl::Data::IData_Ptr> liveBus = m_recorder->dataItems();
    m_recorder.reset();
    m_window.reset();

    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const QString path = QDir(m_projectFolder).filePath(rawFiles[0]);
    EXPECT_EQ(recordedPackets(path, m_deviceId), sentNmea);
    const std::vector<QByteArray> records = recordedPackets(path, m_multibeamDeviceId);
    ASSERT_EQ(records.size(), sentRecords.size());
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        // The packet is the record, with or without its network frame.
        EXPECT_TRUE(records[i].endsWith(sentRecords[i]));
    }
    {
        std::vector<std::pair<double, double>> sentPositions;
        for (int fix = 0; fix < fixes; ++fix) {
            const double minutes = QByteArray::number(7.038 + 0.00027 * fix, 'f', 5).toDouble();
            sentPositions.emplace_back(48.0 + minutes / 60.0, 11.0 + 31.0 / 60.0);
        }
        const QString exports = QDir(m_folder.path()).filePath(QStringLiteral("exports"));
        ASSERT_TRUE(QDir().mkpath(exports));
        expectExportsOfRecording(path, exports, m_multibeamDeviceId, sentRecords, sentPositions);
    }
    // The result file beside it holds the pings published, with the soundings of the
    // footprint computation on the same decoded items.
    const QStringList resultFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlres") }, QDir::Files);
    ASSERT_EQ(resultFiles.size(), 1);
    SurveyConfiguration config;
    ASSERT_TRUE(config.loadFromFile(m_folder.filePath(QStringLiteral("survey.xml"))));
    const std::map<qint32, Tvl::Data::PingResult> expected
        = engineResults(config, decodedItems(liveBus));
    ASSERT_GE(int(expected.size()), computable);
    const auto published = pingResultsOf(liveBus);
    ASSERT_GE(int(published.size()), computable);
    for (const auto &ping : published) {
        ASSERT_EQ(expected.count(ping->pingNumber), 1u) << ping->pingNumber;
        expectSameSoundings(expected.at(ping->pingNumber), *ping, 1e-6);
        // By hand, straight rays at 1500 m/s: ranges 1500 * (1200 or 1210) / 30000 / 2 =
        // 30 m and 30.25 m; 0.5 rad off the vertical, cos 0.5 = 0.87758, sin 0.5 = 0.47943;
        // the transducer at the antenna.
        ASSERT_EQ(ping->beams.size(), 2u);
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(j);
            const Tvl::Data::PingBeam &beam = ping->beams[size_t(j)];
            const double range = 30.0 + 0.25 * j;
            EXPECT_EQ(beam.flags, 0);
            EXPECT_NEAR(ping->tdHeight - beam.height, range * 0.87758, 0.01);
            EXPECT_NEAR(
                std::hypot(beam.easting - ping->tdEasting, beam.northing - ping->tdNorthing),
                range * 0.47943, 0.01);
        }
        // Port beam west of the track, starboard east: the vessel heads north.
        EXPECT_LT(ping->beams[0].easting, ping->tdEasting);
        EXPECT_GT(ping->beams[1].easting, ping->tdEasting);
    }
    const auto stored = storedPings(QDir(m_projectFolder).filePath(resultFiles[0]));
    ASSERT_EQ(stored.size(), published.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        ASSERT_EQ(stored[i]->pingNumber, published[i]->pingNumber);
        // The file keeps the soundings to the millimetre.
        expectSameSoundings(expected.at(stored[i]->pingNumber), *stored[i], 1e-3);
    }
    // Read as a point file through the result-reader factory, the same pings.
    const auto readBack = readBackPings(QDir(m_projectFolder).filePath(resultFiles[0]));
    ASSERT_EQ(readBack.size(), published.size());
    for (size_t i = 0; i < readBack.size(); ++i) {
        ASSERT_EQ(readBack[i].pingNumber, published[i]->pingNumber);
        expectSameSoundings(*published[i], readBack[i], 1e-3);
    }

    // The recorded file replayed gives the same ping results on the bus, and fills the online
    // grid, which keeps its cells in its file.
    {
        QSettings settings;
        settings.setValue(QStringLiteral("GridFileName"), QStringLiteral("online.grd"));
        settings.setValue(QStringLiteral("GridUpdateMode"), 1);
    }
    m_driverHandling = nullptr;
    m_dataHandling = nullptr;
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, server.serverPort(), { path }));
    ASSERT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("REPLAY - ")));
    m_window->onlineAction()->trigger();
    ASSERT_TRUE(m_window->isOnline()) << m_prompt->shown.join('\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pingResultsOf(m_recorder->dataItems()).size() >= published.size(); }, waitMs))
        << pingResultsOf(m_recorder->dataItems()).size();
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    const auto replayed = pingResultsOf(m_recorder->dataItems());
    ASSERT_EQ(replayed.size(), published.size());
    for (size_t i = 0; i < replayed.size(); ++i) {
        ASSERT_EQ(replayed[i]->pingNumber, published[i]->pingNumber);
        expectSameSoundings(*published[i], *replayed[i], 1e-6);
    }
    // No fill set-up was stored: the configuration gives the multibeam its default layers,
    // heights into "Default" and intensities into "Intensity", no uncertainties.
    ASSERT_FALSE(replayed.empty());
    const qint32 sonarSystem = replayed.front()->systemId;
    const Tvl::OrvixShared::GridFillSetup &fill = m_window->globalSettings().GridFill;
    EXPECT_EQ(fill.layerIndexOf(sonarSystem, 0), 0);
    EXPECT_EQ(fill.layerIndexOf(sonarSystem, 2), 1);
    EXPECT_EQ(fill.layerIndexOf(sonarSystem, 5), -1);

    m_recorder.reset();
    m_window.reset();
    {
        QSettings settings;
        settings.remove(QStringLiteral("GridFileName"));
        settings.remove(QStringLiteral("GridUpdateMode"));
    }
    // The same pings through the updater by hand give the cells of the online grid and its file.
    Tvl::Grid::Grid expectedGrid;
    expectedGrid.setLayerDefinitions(Tvl::Grid::GridLayerDefinitionList::threeLayerList());
    {
        Tvl::Grid::GridUpdaterMulti updater(expectedGrid, 0, 1, -1, -1);
        for (const auto &ping : replayed) {
            for (const Tvl::Data::PingBeam &beam : ping->beams)
                updater.addSounding(beam);
        }
    }
    GridHandling &online = GridHandling::instance();
    const QString gridPath = QDir(m_projectFolder).filePath(QStringLiteral("online.grd"));
    ASSERT_EQ(online.gridFile(), gridPath);
    ASSERT_TRUE(online.saveGrid());
    Tvl::Grid::Grid fromFile;
    ASSERT_TRUE(Tvl::Grid::GridFile(fromFile).read(gridPath));
    online.lock();
    for (const Tvl::Grid::Grid *grid : { &online.grid(), &fromFile }) {
        ASSERT_EQ(grid->layerCount(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            const auto &mine = grid->layer(i)->partitions();
            const auto &theirs = expectedGrid.layer(i)->partitions();
            ASSERT_EQ(mine.size(), theirs.size()) << i;
            for (auto a = mine.begin(), b = theirs.begin(); a != mine.end(); ++a, ++b)
                EXPECT_EQ(a->second->storage(), b->second->storage()) << i;
        }
    }
    EXPECT_GT(online.grid().layer(0)->partitionCount(), 0);
    online.unlock();
    // The export job writes the online grid as a GeoTIFF of those cells; the shoalest text is
    // refused, since the online grid keeps no soundings.
    expectGeoTiffOfCells(
        online, expectedGrid, QDir(m_projectFolder).filePath(QStringLiteral("online.tif")));
    {
        Tvl::Grid::Export::GridExportSettings shoalest;
        shoalest.Format = QStringLiteral("TARVELIN - SHOALEST");
        shoalest.OutputFile = QDir(m_projectFolder).filePath(QStringLiteral("online.xyz"));
        Tvl::Grid::Export::GridExport job(shoalest, Tvl::Math::OrientedBox2D());
        Tvl::Util::ProgressDummy progress;
        EXPECT_FALSE(online.exportGrid(job, &progress));
        EXPECT_FALSE(QFile::exists(shoalest.OutputFile));
    }
    online.clearGrid();
}

TEST_F(OrvixRecordingTest, WithoutDevicesGoingOnlineIsRefusedBeforeTheConfigurationCheck)
{
    // A vessel without devices; its computation names no positioning system either, which
    // the configuration check would report.
    SurveyConfiguration configuration
        = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    OrvixSetup setup;
    setup.startup.startConfiguration = m_folder.filePath(QStringLiteral("empty.xml"));
    ASSERT_TRUE(configuration.saveToFile(setup.startup.startConfiguration));
    setup.instanceMutexFolder = m_folder.path();
    setup.plannedLinesFile = m_folder.filePath(QStringLiteral("LinePlanning.csv"));
    setup.shortcutFile = m_folder.filePath(QStringLiteral("ShortcutKeys.ini"));
    setup.prompt = m_prompt;
    m_window = std::make_unique<Orvix>(setup);
    QSignalSpy startIO(m_window.get(), &Orvix::startIO);

    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    EXPECT_EQ(startIO.count(), 0);
    EXPECT_EQ(m_prompt->shown,
        QStringList { QStringLiteral("The Configuration contains no devices so there is no "
                                     "interfacing possible. Add a Device to Survey Configuration "
                                     "first.") });
    EXPECT_FALSE(m_window->recordAction()->isEnabled());
    EXPECT_FALSE(m_window->manualFixAction()->isEnabled());

    m_prompt->shown.clear();
    EXPECT_TRUE(m_window->ensureOfflineAndNotRecording(true));
    EXPECT_TRUE(m_prompt->shown.isEmpty());
    m_window->onlineAction()->setChecked(true);
    EXPECT_FALSE(m_window->ensureOfflineAndNotRecording(false));
    EXPECT_TRUE(m_prompt->shown.isEmpty());
    EXPECT_FALSE(m_window->ensureOfflineAndNotRecording(true));
    EXPECT_EQ(m_prompt->shown, QStringList { QStringLiteral("Please go offline first.") });
    m_window->onlineAction()->setChecked(false);
}

namespace {

// A module of the test on Orvix's bus that owns an online output core and keeps its records.
class OutputModule : public QObject, public Tvl::OrvixShared::IModuleInterface
{
public:
    OutputModule()
        : core(true)
    {
        messagePipe().attachModuleDefaultKinds(this);
        connect(&core, &Tvl::OrvixShared::GenericOutCore::outputData, this,
            [this](int stream, const QByteArray &bytes, double) {
                records.push_back({ stream, bytes });
            });
    }

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override
    {
        if (message.asLoggerStatus())
            ++loggerStatuses;
        if (const auto *status = message.asRawDataStatus())
            heldOnline = status->online;
        if (message.asParsedData())
            lastParsed = message;
        core.processMessage(message);
    }

    int count(int stream) const
    {
        return int(std::count_if(records.begin(), records.end(),
            [stream](const auto &record) { return record.first == stream; }));
    }

    Tvl::OrvixShared::GenericOutCore core;
    std::vector<std::pair<int, QByteArray>> records;
    int loggerStatuses = 0;
    bool heldOnline = false;
    Tvl::OrvixShared::OrvixMessage lastParsed;
};

Tvl::Decode::Fmt::StreamDef textStream(quint64 flags, const char *text)
{
    Tvl::Decode::Fmt::FormatDef format;
    format.Description = QString::fromLatin1(text);
    format.fields = { Tvl::Decode::Fmt::FieldDef(101, QString::fromLatin1(text)) };
    Tvl::Decode::Fmt::StreamDef stream;
    stream.setFormat(format);
    stream.setIds({ QString() });
    stream.trigger() = Tvl::Decode::Fmt::StreamTrigger { flags, -1, 1.0 };
    return stream;
}

} // namespace

TEST_F(OrvixRecordingTest, OutputCoreOnTheBusWritesARecordPerGgaAndTheRecordingEvents)
{
    using Tvl::Decode::Fmt::StreamTrigger;
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));

    // The latitude and longitude of the device's position system.
    QString latitudeKey;
    QString longitudeKey;
    for (const auto &system : m_window->surveyConfiguration().getSystemsByDevice(m_deviceId)) {
        const auto *observations
            = dynamic_cast<const Tvl::SurveyConfig::SystemObservations *>(system.get());
        if (system->getKind() != positionKind || observations == nullptr)
            continue;
        const auto *latitude = observations->findObservation(14);
        const auto *longitude = observations->findObservation(13);
        ASSERT_NE(latitude, nullptr);
        ASSERT_NE(longitude, nullptr);
        latitudeKey = QStringLiteral("T14O%1").arg(latitude->getId());
        longitudeKey = QStringLiteral("T13O%1").arg(longitude->getId());
    }
    ASSERT_FALSE(latitudeKey.isEmpty());

    Tvl::Decode::Fmt::StreamDef position;
    Tvl::Decode::Fmt::FormatDef format;
    format.Description = QStringLiteral("Position");
    format.Separator = QStringLiteral(",");
    format.fields = { Tvl::Decode::Fmt::FieldDef(14, QStringLiteral("%.6f")),
        Tvl::Decode::Fmt::FieldDef(13, QStringLiteral("%.6f")) };
    position.setFormat(format);
    position.setIds({ latitudeKey, longitudeKey });
    position.trigger() = StreamTrigger { StreamTrigger::OnItem, 0, 1.0 };
    OutputModule module;
    ASSERT_TRUE(
        module.core.applySetup({ position, textStream(StreamTrigger::LoggingStarted, "STARTED"),
            textStream(StreamTrigger::LoggingStopped, "STOPPED") }));

    ASSERT_NO_FATAL_FAILURE(goOnline());
    // Online, and the logger's state known before recording starts.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return module.heldOnline && module.loggerStatuses > 0; }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    constexpr int ggaCount = 3;
    for (int i = 0; i < ggaCount; ++i) {
        const QByteArray sentence = numberedGga(50000 + i);
        ASSERT_EQ(
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber), sentence.size());
        ASSERT_TRUE(QTest::qWaitFor([&] { return module.count(0) == i + 1; }, waitMs)) << i;
    }
    // 48 deg 7.038 min N, 11 deg 31 min E.
    EXPECT_EQ(module.records.back().second, QByteArray("48.117300,11.516667\r\n"));

    Logger *logger = m_window->logger();
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->isLogging(); }, waitMs))
        << m_prompt->shown.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return module.count(1) == 1; }, waitMs));
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return module.count(2) == 1; }, waitMs));
    // Later statuses of the stopped logger are no new event.
    const int statuses = module.loggerStatuses;
    ASSERT_TRUE(QTest::qWaitFor([&] { return module.loggerStatuses >= statuses + 2; }, waitMs));
    EXPECT_EQ(module.count(1), 1);
    EXPECT_EQ(module.count(2), 1);
    EXPECT_EQ(module.count(0), ggaCount);
    for (const auto &record : module.records) {
        if (record.first == 1) {
            EXPECT_EQ(record.second, "STARTED\r\n");
        } else if (record.first == 2) {
            EXPECT_EQ(record.second, "STOPPED\r\n");
        }
    }

    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !module.heldOnline; }, waitMs));
    // A position that comes late, after the status went offline, is not written.
    ASSERT_NE(module.lastParsed.data(), nullptr);
    const size_t before = module.records.size();
    module.receiveMessage(module.lastParsed);
    EXPECT_EQ(module.records.size(), before);
}

// An ASCII log that follows the recording, with the built-in GGA stream once a second,
// writes its file beside the raw file; gpsdecode (gpsd-clients) reads every line as a GGA
// with a good checksum at the position the peer fed.
TEST_F(OrvixRecordingTest, AsciiLogBesideTheRawFileHoldsGgaLinesThatGpsdecodeReads)
{
    using Tvl::Decode::Fmt::StreamTrigger;
    const QString gpsdecode = QStandardPaths::findExecutable(QStringLiteral("gpsdecode"));
    if (gpsdecode.isEmpty())
        TVL_MISSING_TOOL("gpsdecode (gpsd-clients) is not installed");
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));

    // The built-in GGA, its position and height fields linked to the computed position of
    // the antenna's location, where the vessel's position equals the fed one.
    const SurveyConfiguration &configuration = m_window->surveyConfiguration();
    QString antenna;
    for (const auto &system : configuration.getSystemsByDevice(m_deviceId)) {
        const QList<int32_t> offsets = system->getObservationOffsetIds();
        if (system->getKind() == positionKind && !offsets.isEmpty()) {
            const auto *location = configuration.getOffsetLocation(offsets.first());
            ASSERT_NE(location, nullptr);
            antenna = location->getName() + QStringLiteral(" - ");
        }
    }
    ASSERT_FALSE(antenna.isEmpty());
    Tvl::Decode::Fmt::StreamDef gga;
    gga.setFormat(Tvl::Decode::Fmt::makeNmeaGgaFormat());
    gga.trigger() = StreamTrigger { StreamTrigger::Timed, -1, 1.0 };
    const Tvl::Decode::Fmt::ConfigLinkProviderSC links(configuration);
    QStringList ids;
    for (const auto &field : gga.format().fields) {
        QString key;
        for (const auto &link : links.linksFor(field.FieldType))
            if (link.name.startsWith(antenna))
                key = link.key;
        if (field.FieldType >= 713 && field.FieldType <= 715) {
            ASSERT_FALSE(key.isEmpty()) << field.FieldType;
        }
        ids << key;
    }
    gga.setIds(ids);
    Tvl::OrvixShared::GlobalSettings settings = m_window->globalSettings();
    settings.ASCIILogWriter.Mode = Tvl::OrvixShared::ASCIILogWriterSetup::ModeFollowLogging;
    settings.ASCIILogWriter.WriteHeader = true;
    settings.ASCIILogWriter.streamDefs = { gga };
    m_window->applyGlobalSettings(settings);

    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // 48 deg 7.038 min N, 11 deg 31 min E, 545.4 m above the geoid, 46.9 m geoid height.
    QTimer feed;
    int fed = 0;
    QObject::connect(&feed, &QTimer::timeout, [&] {
        QByteArray sentence = ggaAt(Tvl::OrvixShared::currentClockTime(), 545);
        peer.writeDatagram(sentence.replace(",545.5,", ",545.4,"), QHostAddress::LocalHost,
            portNumber);
        ++fed;
    });
    feed.start(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return countedPackets() >= 5; }, waitMs));

    ASSERT_NO_FATAL_FAILURE(startRecording());
    QTest::qWait(3600);
    feed.stop();
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

    const QDir project(m_projectFolder);
    const QStringList rawFiles = project.entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1) << rawFiles.join(' ').toStdString();
    // The raw file's name with the extension "log".
    const QString logName = QFileInfo(rawFiles[0]).completeBaseName() + QStringLiteral(".log");
    QFile log(project.filePath(logName));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logName.toStdString();
    const QList<QByteArray> lines = log.readAll().split('\n');

    int ggaLines = 0;
    int headerLines = 0;
    for (const QByteArray &withEnd : lines) {
        if (withEnd.startsWith('#')) {
            // The stream definition, before every record.
            EXPECT_EQ(ggaLines, 0);
            ++headerLines;
        }
        if (withEnd.isEmpty() || withEnd.startsWith('#'))
            continue;
        SCOPED_TRACE(withEnd.toStdString());
        EXPECT_TRUE(withEnd.endsWith('\r'));
        const QByteArray line = withEnd + '\n';
        ASSERT_TRUE(line.startsWith("$GPGGA,"));
        ++ggaLines;
        QProcess decoder;
        decoder.start(gpsdecode, { QStringLiteral("-D"), QStringLiteral("6"), QStringLiteral("-d") });
        ASSERT_TRUE(decoder.waitForStarted(waitMs));
        decoder.write(line);
        decoder.closeWriteChannel();
        ASSERT_TRUE(decoder.waitForFinished(waitMs));
        const QByteArray report = decoder.readAllStandardOutput() + decoder.readAllStandardError();
        EXPECT_FALSE(report.contains("bad checksum")) << report.toStdString();
        const QList<QByteArray> fields = line.split(',');
        ASSERT_GE(fields.size(), 10);
        // gpsdecode's own reading of the sentence, to its two decimals.
        EXPECT_TRUE(report.contains("GGA: hhmmss=" + fields[1].left(6)))
            << report.toStdString();
        EXPECT_TRUE(report.contains("lat=48.12 lon=11.52")) << report.toStdString();
        // And to the last decimal written.
        EXPECT_NEAR(fields[2].left(2).toDouble() + fields[2].mid(2).toDouble() / 60.0,
            48.0 + 7.038 / 60.0, 1e-8);
        EXPECT_EQ(fields[3], "N");
        EXPECT_NEAR(fields[4].left(3).toDouble() + fields[4].mid(3).toDouble() / 60.0,
            11.0 + 31.0 / 60.0, 1e-8);
        EXPECT_EQ(fields[5], "E");
        EXPECT_NEAR(fields[9].toDouble(), 545.4 + 46.9, 1e-3);
    }
    EXPECT_GE(headerLines, 1);
    // One a second while recording.
    EXPECT_GE(ggaLines, 2);
    EXPECT_LE(ggaLines, 5);
}

// Through Preferences: the ASCII Log page gets a new stream, On Time at 1 Hz, of a user format
// with the time, easting and northing of the antenna. The logged values are the fed GGA
// position projected to UTM 32 N, as cs2cs (proj-bin) gives it:
// echo "48.1173 11.516666666667" | cs2cs -f %.4f EPSG:4326 EPSG:32632
// -> 687299.5751 5332401.2455
TEST_F(OrvixRecordingTest, AsciiLogStreamSetUpInPreferencesLogsProjectedPositionsEverySecond)
{
    const double expectedEasting = 687299.5751;
    const double expectedNorthing = 5332401.2455;
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));

    const SurveyConfiguration &configuration = m_window->surveyConfiguration();
    QString antenna;
    for (const auto &system : configuration.getSystemsByDevice(m_deviceId)) {
        const QList<int32_t> offsets = system->getObservationOffsetIds();
        if (system->getKind() == positionKind && !offsets.isEmpty())
            antenna = configuration.getOffsetLocation(offsets.first())->getName() + QStringLiteral(" - ");
    }
    ASSERT_FALSE(antenna.isEmpty());
    Tvl::Decode::Fmt::FormatDef format;
    format.Description = QStringLiteral("Time East North");
    format.Separator = QStringLiteral(",");
    format.fields = { Tvl::Decode::Fmt::FieldDef(508, QStringLiteral("HH:mm:ss.zzz")),
        Tvl::Decode::Fmt::FieldDef(700, QStringLiteral("%.2f")),
        Tvl::Decode::Fmt::FieldDef(701, QStringLiteral("%.2f")) };
    const Tvl::Decode::Fmt::ConfigLinkProviderSC links(configuration);
    QStringList ids { QString() };
    for (const int item : { 700, 701 }) {
        QString key;
        for (const auto &link : links.linksFor(item))
            if (link.name.startsWith(antenna))
                key = link.key;
        ASSERT_FALSE(key.isEmpty()) << item;
        ids << key;
    }

    bool edited = false;
    // Opening the dialog may run events before it is shown: wait for it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto *preferences = qobject_cast<DiaSettings *>(QApplication::activeModalWidget());
        if (!preferences)
            return;
        poll.stop();
        auto *mode = preferences->findChild<QComboBox *>(QStringLiteral("cmbASCIILogMode"));
        ASSERT_NE(mode, nullptr);
        mode->setCurrentIndex(mode->findData(Tvl::OrvixShared::ASCIILogWriterSetup::ModeFollowLogging));
        auto *streams = preferences->findChild<Tvl::AppWidgets::SetupStreamDefsWidget *>();
        ASSERT_NE(streams, nullptr);
        QTimer::singleShot(0, [&]() {
            auto *stream = qobject_cast<Tvl::AppWidgets::DiaEditStream *>(QApplication::activeModalWidget());
            ASSERT_NE(stream, nullptr);
            EXPECT_EQ(stream->windowTitle(), QStringLiteral("Add a New Stream"));
            stream->formatEditor()->setFormatDef(format, ids);
            stream->updateDataItems();
            stream->accept();
            edited = true;
        });
        streams->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
        preferences->accept();
    });
    poll.start(10);
    m_window->findChild<QAction *>(QStringLiteral("actionGlobal_Settings"))->trigger();
    ASSERT_TRUE(edited);
    const auto &defs = m_window->globalSettings().ASCIILogWriter.streamDefs;
    ASSERT_EQ(defs.size(), 1);
    EXPECT_EQ(defs[0].trigger().flags, Tvl::Decode::Fmt::StreamTrigger::Timed);
    EXPECT_DOUBLE_EQ(defs[0].trigger().updateInterval, 1.0);
    EXPECT_EQ(defs[0].ids(), ids);

    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QTimer feed;
    QObject::connect(&feed, &QTimer::timeout, [&] {
        peer.writeDatagram(ggaAt(Tvl::OrvixShared::currentClockTime(), 545), QHostAddress::LocalHost,
            portNumber);
    });
    feed.start(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return countedPackets() >= 5; }, waitMs));
    ASSERT_NO_FATAL_FAILURE(startRecording());
    QTest::qWait(4600);
    feed.stop();
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

    const QDir project(m_projectFolder);
    const QStringList rawFiles = project.entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    QFile log(project.filePath(QFileInfo(rawFiles[0]).completeBaseName() + QStringLiteral(".log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QList<QTime> times;
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        SCOPED_TRACE(line.toStdString());
        const QList<QByteArray> fields = line.trimmed().split(',');
        ASSERT_EQ(fields.size(), 3);
        const QTime time = QTime::fromString(QString::fromLatin1(fields[0]), QStringLiteral("HH:mm:ss.zzz"));
        ASSERT_TRUE(time.isValid());
        times << time;
        // Two decimals as written: within half a centimetre of cs2cs.
        EXPECT_NEAR(fields[1].toDouble(), expectedEasting, 0.0051);
        EXPECT_NEAR(fields[2].toDouble(), expectedNorthing, 0.0051);
        EXPECT_EQ(fields[1].mid(fields[1].indexOf('.')).size(), 3);
    }
    ASSERT_GE(times.size(), 3);
    EXPECT_LE(times.size(), 6);
    for (int i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i - 1].msecsTo(times[i]), 1000, 150) << i;
}

namespace {

void putLe(QByteArray &bytes, int at, const void *value, int size)
{
    std::memcpy(bytes.data() + at, value, size_t(size));
}

template <typename T> void putLe(QByteArray &bytes, int at, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    putLe(bytes, at, raw, int(sizeof(T)));
}

// An older WASSP DRX bathymetry message ("GENBATHY") of two beams at 30 m
// (400 samples at 10 kHz, 1500 m/s), timed by its date and milliseconds of
// the day; the DRX frame's sync word, length and end word around it.
QByteArray genBathyAt(double utc, quint32 ping)
{
    constexpr int beams = 2;
    const int length = 88 + 16 * beams + 4;
    QByteArray bytes(length, '\0');
    putLe<quint32>(bytes, 0, 0xD4C3B2A1u);
    putLe<quint32>(bytes, 4, quint32(length));
    putLe(bytes, 8, "GENBATHY", 8);
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qRound64(utc * 1000.0), Qt::UTC);
    const double dayStart = double(QDateTime(at.date(), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    putLe<double>(bytes, 20, (utc - dayStart) * 1000.0);
    bytes[28] = char(at.date().day());
    bytes[29] = char(at.date().month());
    putLe<quint16>(bytes, 30, quint16(at.date().year()));
    putLe<quint32>(bytes, 32, ping);
    putLe<quint32>(bytes, 48, beams);
    putLe<float>(bytes, 56, 10000.0F);
    putLe<float>(bytes, 60, 160000.0F);
    putLe<float>(bytes, 68, 0.0002F);
    putLe<float>(bytes, 84, 1500.0F);
    for (int i = 0; i < beams; ++i) {
        const int beam = 88 + 16 * i;
        putLe<float>(bytes, beam, 400.0F);
        putLe<float>(bytes, beam + 4, i == 0 ? -30.0F : 30.0F);
        // Both detection bits: a valid beam.
        bytes[beam + 8] = 0x03;
        putLe<float>(bytes, beam + 12, -20.0F);
    }
    putLe<quint32>(bytes, length - 4, 0x2B3C4D5Eu);
    return bytes;
}

} // namespace

// A WASSP DRX on loopback: it gets the driver's subscription, and its pings,
// written in pieces down to single bytes, are recorded whole and give ping results.
TEST_F(OrvixRecordingTest, WasspDrxPingsSplitAtRandomAreRecordedAndGivePingResults)
{
    m_multibeamDriver = QStringLiteral("OrvixDrv_WASSP.dll");
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, server.serverPort()));
    ASSERT_EQ(m_driverHandling->deviceChains().count(m_multibeamDeviceId), 1u);
    ASSERT_NO_FATAL_FAILURE(goOnline());

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
    QTcpSocket *drx = server.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drx->bytesAvailable() >= 116; }, waitMs));
    const QByteArray subscription = drx->readAll();
    ASSERT_EQ(subscription.size(), 116);
    EXPECT_EQ(subscription.mid(8, 8), QByteArrayLiteral("MSG_REQ_"));

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs))
        << m_prompt->shown.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    std::mt19937 random(64);
    std::uniform_int_distribution<int> piece(1, 40);
    std::vector<QByteArray> sentPings;
    ASSERT_NO_FATAL_FAILURE(sendFixesAndPings(portNumber, [&](double pingTime, int fix) {
        const QByteArray ping = genBathyAt(pingTime, quint32(fix));
        for (int at = 0; at < ping.size();) {
            const int n = std::min(piece(random), int(ping.size()) - at);
            drx->write(ping.constData() + at, n);
            drx->flush();
            QTest::qWait(1);
            at += n;
        }
        sentPings.push_back(ping);
    }));
    expectPingResults(2);
    ASSERT_NO_FATAL_FAILURE(expectRecordedMultibeamPackets(sentPings));
}

// The multibeam takes its backscatter from the 7k snippets: each beam's value in the result
// file is the amplitude mean over its footprint window, not the plain mean of its series.
TEST_F(OrvixRecordingTest, SnippetsOfA7kPeerGiveEachBeamItsFootprintBackscatterInTheResultFile)
{
    takeBackscatterFrom(10027, QStringLiteral("Snippets"));
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, server.serverPort()));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    QTcpSocket *sonar = nullptr;
    ASSERT_NO_FATAL_FAILURE(acceptSonarAndRecord(server, sonar));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    quint16 transmission = 1;
    ASSERT_NO_FATAL_FAILURE(sendFixesAndPings(portNumber, [&](double pingTime, int fix) {
        const quint32 ping = quint32(fix);
        for (const QByteArray &record : { sonarSettings(ping, pingTime),
                 rawDetections(ping, pingTime), snippets(ping, pingTime) })
            sonar->write(networkFrame(record, transmission++));
        sonar->flush();
    }));
    expectPingResults(2);
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    m_recorder.reset();
    m_window.reset();

    // Beams 0.5 rad off the vertical: grazing 61.352 degrees, opening 1 degree (the 7000 gives
    // no receive width), window floor(f sin 61.352 / sin 118.148) = f - 6 to f + 6. Its 13
    // samples, 7 of 20000 and 6 of 2000, average as amplitudes to 152000 / 13 / 65535.
    const double expected = 20.0 * std::log10((7 * 20000.0 + 6 * 2000.0) / 13.0 / 65535.0);
    EXPECT_NEAR(expected, -14.9715, 1e-4);
    ASSERT_NO_FATAL_FAILURE(expectBackscatterOnlineAndProcessed(expected));
}

namespace {

// A KMALL ping at the given time: two soundings 45 degrees to either side, their seabed
// images from sample 990 with the detection at sample 1000.
QByteArray kmallSnippetPing(quint16 pingNumber, double time)
{
    QByteArray bytes = KongsbergEMTestDatagrams::mrzSeabedImage(
        pingNumber, { 45.0f, -45.0f }, 990, 11, float(2.0 * 10.0 * std::sqrt(2.0) / 1500.0));
    const double seconds = std::floor(time);
    qToLittleEndian<quint32>(quint32(seconds), bytes.data() + 12);
    qToLittleEndian<quint32>(quint32(std::lround((time - seconds) * 1e9)), bytes.data() + 16);
    return bytes;
}

} // namespace

// A KMALL sonar whose backscatter comes from its seabed image: each beam's value, online and
// from the recording processed again by Sweldra's raw-data plug-in, is the amplitude mean
// over its footprint window. Detection 1000, grazing 45 degrees, opening 1 degree: samples
// floor(1000 sin 45 / sin 134.5) = 991 to 1009, index 1 to 19, levels -6, -16 and -26 dB.
TEST_F(OrvixRecordingTest, SeabedImageOfAKmAllPeerGivesTheFootprintBackscatterOnlineAndProcessed)
{
    m_multibeamDriver = QStringLiteral("OrvixDrv_KongsbergKmAll.dll");
    takeBackscatterFrom(10350, QStringLiteral("Seabed Image (MRZ)"));
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    quint16 dataPort = 0;
    for (int attempt = 0; attempt < 20 && (dataPort == 0 || dataPort == portNumber); ++attempt)
        dataPort = freeUdpPorts(1);
    ASSERT_NE(dataPort, 0);
    m_multibeamPortEdit = [&](sPortProperties &port) {
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
        port.networkIp = QStringLiteral("127.0.0.1");
        port.networkPorts = { dataPort };
    };
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, dataPort));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(dataPort); }, waitMs));
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs))
        << m_prompt->shown.join('\n').toStdString();
    QUdpSocket sonar;
    ASSERT_TRUE(sonar.bind(QHostAddress(QHostAddress::LocalHost), 0));
    ASSERT_NO_FATAL_FAILURE(sendFixesAndPings(portNumber, [&](double pingTime, int fix) {
        const QByteArray ping = kmallSnippetPing(quint16(fix), pingTime);
        EXPECT_EQ(sonar.writeDatagram(ping, QHostAddress::LocalHost, dataPort), ping.size());
    }));
    expectPingResults(2);
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    m_recorder.reset();
    m_window.reset();

    const double expected = 20.0
        * std::log10((std::pow(10.0, -6.0 / 20.0) + std::pow(10.0, -16.0 / 20.0)
                         + std::pow(10.0, -26.0 / 20.0))
            / 3.0);
    ASSERT_NO_FATAL_FAILURE(expectBackscatterOnlineAndProcessed(expected));
}

// EdgeTech Discover on loopback, its control port one below its data port:
// recording makes it start logging under the raw file's name, and stopping
// makes it stop.
TEST_F(OrvixRecordingTest, DiscoverLogsUnderTheRecordingsNameWhileOrvixRecords)
{
    m_multibeamDriver = QStringLiteral("OrvixDrv_EdgeTech.dll");
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    QTcpServer control;
    QTcpServer data;
    ASSERT_TRUE(control.listen(QHostAddress(QHostAddress::LocalHost), 0));
    if (control.serverPort() == 0xFFFF
        || !data.listen(QHostAddress(QHostAddress::LocalHost), quint16(control.serverPort() + 1))) {
        GTEST_SKIP() << "the port above the control port is taken";
    }
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, data.serverPort()));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.hasPendingConnections(); }, waitMs));
    QTcpSocket *dataConnection = data.nextPendingConnection();
    ASSERT_NE(dataConnection, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control.hasPendingConnections(); }, waitMs));
    QTcpSocket *discover = control.nextPendingConnection();

    // The JSF messages received on the control connection, whole.
    QByteArray buffer;
    std::vector<QByteArray> messages;
    const auto receive = [&](std::size_t count) {
        return QTest::qWaitFor(
            [&] {
                buffer += discover->readAll();
                while (buffer.size() >= 16) {
                    const int length = 16 + qFromLittleEndian<qint32>(buffer.constData() + 12);
                    if (buffer.size() < length)
                        break;
                    messages.push_back(buffer.left(length));
                    buffer.remove(0, length);
                }
                return messages.size() >= count;
            },
            waitMs);
    };
    const auto typeOf = [](const QByteArray &m) { return qFromLittleEndian<quint16>(m.constData() + 4); };
    ASSERT_TRUE(receive(2));
    EXPECT_EQ(typeOf(messages[0]), 3033);
    EXPECT_EQ(typeOf(messages[1]), 3033);

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs))
        << m_prompt->shown.join('\n').toStdString();
    ASSERT_TRUE(receive(4)) << messages.size();
    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const QByteArray name = QFileInfo(rawFiles[0]).completeBaseName().toLatin1();
    EXPECT_EQ(typeOf(messages[2]), 8030);
    EXPECT_EQ(qFromLittleEndian<quint32>(messages[2].constData() + 16), 1u);
    EXPECT_EQ(messages[2].mid(20, name.size() + 1), name + QByteArray(1, '\0'));
    EXPECT_EQ(typeOf(messages[3]), 8030);
    EXPECT_EQ(messages[3].size(), 16);

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    ASSERT_TRUE(receive(6));
    EXPECT_EQ(typeOf(messages[4]), 8030);
    EXPECT_EQ(messages[4].size(), 276);
    EXPECT_EQ(qFromLittleEndian<quint32>(messages[4].constData() + 16), 0u);
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
}

namespace {

// A Hydrostar frame: the length is the whole frame less 12 bytes.
QByteArray hydrostarFrame(quint32 type, const QByteArray &body)
{
    QByteArray frame("$HSF");
    char word[4];
    qToBigEndian<quint32>(quint32(body.size() + 4), word);
    frame.append(word, 4);
    qToBigEndian<quint32>(type, word);
    frame.append(word, 4);
    frame += body;
    frame += "#HSF";
    return frame;
}

// A Pico MB bathymetry message: identifier, model, time, sound velocity, beam count,
// first and last angle, one range per beam and the packed quality codes.
QByteArray picoBathymetryAt(double utc, int beams)
{
    QByteArray bytes(36 + 4 * beams + beams / 4, '\0');
    putLe<quint32>(bytes, 0, 0x51C03BE5u);
    putLe<quint16>(bytes, 6, 0x120);
    const double seconds = std::floor(utc);
    putLe<quint32>(bytes, 8, quint32(std::lround((utc - seconds) * 1e6)));
    putLe<quint32>(bytes, 12, quint32(seconds));
    putLe<float>(bytes, 16, 1500.0F);
    putLe<quint32>(bytes, 24, quint32(beams));
    putLe<float>(bytes, 28, -30.0F);
    putLe<float>(bytes, 32, 30.0F);
    for (int i = 0; i < beams; ++i)
        putLe<float>(bytes, 36 + 4 * i, 25.0F);
    return bytes;
}

} // namespace

// Hydrostar on loopback, registering on one port and serving data on the next: the
// driver's own port completes the handshake and only the frames after it are recorded.
TEST_F(OrvixRecordingTest, HydrostarHandshakeCompletesAndItsFramesAreRecorded)
{
    m_multibeamDriver = QStringLiteral("OrvixDrv_Seabeam.dll");
    // The frames carry no soundings.
    m_recordAllMultibeamData = true;
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    QTcpServer registration;
    QTcpServer data;
    ASSERT_TRUE(registration.listen(QHostAddress(QHostAddress::LocalHost), 0));
    if (registration.serverPort() == 0xFFFF
        || !data.listen(
            QHostAddress(QHostAddress::LocalHost), quint16(registration.serverPort() + 1))) {
        GTEST_SKIP() << "the port above the registration port is taken";
    }
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, registration.serverPort()));
    ASSERT_NO_FATAL_FAILURE(goOnline());

    ASSERT_TRUE(QTest::qWaitFor([&] { return registration.hasPendingConnections(); }, waitMs));
    QTcpSocket *first = registration.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->bytesAvailable() >= 91; }, waitMs));
    EXPECT_EQ(first->read(91).left(4), QByteArrayLiteral("$HSF"));
    first->write(hydrostarFrame(8, "registered"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->bytesAvailable() >= 58; }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.hasPendingConnections(); }, waitMs));
    QTcpSocket *second = data.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->bytesAvailable() >= 100; }, waitMs));
    EXPECT_EQ(second->read(100).right(4), QByteArrayLiteral("#HSF"));
    second->write(hydrostarFrame(8, "subscribed"));
    second->flush();
    QTest::qWait(300);

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs))
        << m_prompt->shown.join('\n').toStdString();
    std::vector<QByteArray> sent;
    for (int i = 0; i < 5; ++i) {
        const QByteArray frame = hydrostarFrame(20, QByteArray(40 + i, char('a' + i)));
        // Halves, so that the port's framing joins them.
        second->write(frame.left(frame.size() / 2));
        second->flush();
        QTest::qWait(5);
        second->write(frame.mid(frame.size() / 2));
        second->flush();
        QTest::qWait(20);
        sent.push_back(frame);
    }
    QTest::qWait(300);
    ASSERT_NO_FATAL_FAILURE(expectRecordedMultibeamPackets(sent));
}

// A Pico MB on loopback: it gets the settings command when the port connects, and its
// bathymetry, sent to the driver's lowest listed UDP port, is recorded whole and gives
// ping results.
TEST_F(OrvixRecordingTest, PicoMbBathymetryOverUdpIsRecordedAndGivesPingResults)
{
    m_multibeamDriver = QStringLiteral("OrvixDrv_PicoMB.dll");
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    QUdpSocket sonar;
    ASSERT_TRUE(sonar.bind(QHostAddress(QHostAddress::LocalHost), 0));
    quint16 dataPort = 0;
    for (int attempt = 0; attempt < 20 && (dataPort == 0 || dataPort == portNumber); ++attempt)
        dataPort = freeUdpPorts(1);
    ASSERT_NE(dataPort, 0);
    m_multibeamPortEdit = [&](sPortProperties &port) {
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpMultiClient;
        port.networkPorts = { dataPort };
        port.networkOutputPortOffset = int(sonar.localPort()) - int(dataPort);
    };
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, dataPort));
    ASSERT_NO_FATAL_FAILURE(goOnline());
    // The online widget sends its settings when the port connects.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sonar.hasPendingDatagrams(); }, waitMs));
    QByteArray command(int(sonar.pendingDatagramSize()), '\0');
    sonar.readDatagram(command.data(), command.size());
    EXPECT_EQ(command.size(), 24);
    EXPECT_EQ(qFromLittleEndian<quint32>(command.constData()) >> 28, 1u);
    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs))
        << m_prompt->shown.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(dataPort); }, waitMs));

    std::vector<QByteArray> sentPings;
    ASSERT_NO_FATAL_FAILURE(sendFixesAndPings(portNumber, [&](double pingTime, int) {
        const QByteArray ping = picoBathymetryAt(pingTime, 8);
        EXPECT_EQ(sonar.writeDatagram(ping, QHostAddress::LocalHost, dataPort), ping.size());
        sentPings.push_back(ping);
    }));
    expectPingResults(8);
    // The decoder groups a ping's messages by their time: the last ping waits for the next.
    sentPings.pop_back();
    ASSERT_NO_FATAL_FAILURE(expectRecordedMultibeamPackets(sentPings));
}

// A Knudsen sounder peer on loopback, speaking protocol edition 4: its
// module requests are answered, and its echograms, written in pieces down to
// single bytes with noise between, are recorded whole.
TEST_F(OrvixRecordingTest, KnudsenRequestsAreAnsweredAndSplitEchogramsAreRecordedWhole)
{
    m_multibeamDriver = QStringLiteral("OrvixDrv_Knudsen.dll");
    const auto knudsenRecord = [](quint32 type, int length) {
        QByteArray bytes(length, '\0');
        qToLittleEndian<quint32>(quint32(length), bytes.data());
        std::memcpy(bytes.data() + 4, "HEADERSTART", 11);
        // From the sounder, then the record type.
        qToLittleEndian<quint32>(2u, bytes.data() + 15);
        qToLittleEndian<quint32>(type, bytes.data() + 19);
        for (int i = 23; i < length; ++i)
            bytes[i] = char(0x80 + (i + int(type)) % 0x40);
        return bytes;
    };
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, server.serverPort()));
    ASSERT_EQ(m_driverHandling->deviceChains().count(m_multibeamDeviceId), 1u);
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
    QTcpSocket *sounder = server.nextPendingConnection();

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->logger()->isLogging(); }, waitMs))
        << m_prompt->shown.join('\n').toStdString();

    sounder->write(knudsenRecord(2, 40) + knudsenRecord(3, 40));
    sounder->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sounder->bytesAvailable() >= 72; }, waitMs));
    const QByteArray answers = sounder->readAll();
    const QByteArray expectedAnswers = QByteArray::fromHex("24000000") + "HEADERSTART"
        + QByteArray::fromHex("010000000300000000000000") + "HEADEREND"
        + QByteArray::fromHex("24000000") + "HEADERSTART"
        + QByteArray::fromHex("010000000400000000000000") + "HEADEREND";
    EXPECT_EQ(answers, expectedAnswers);

    // Echograms (record type 14) are recorded; the requests are not kept
    // while the device does not record all its raw data.
    constexpr quint32 echogram = 14;
    // Very short echograms are not kept either; these are long enough.
    constexpr int minimumEchogram = 180;
    std::vector<QByteArray> sent;
    std::mt19937 random(66);
    std::uniform_int_distribution<int> piece(1, 40);
    for (int i = 0; i < 8; ++i) {
        const QByteArray record = knudsenRecord(echogram, minimumEchogram + 41 * i);
        const QByteArray bytes = QByteArray("noise", 1 + i % 5) + record;
        for (int at = 0; at < bytes.size();) {
            const int n = std::min(piece(random), int(bytes.size()) - at);
            sounder->write(bytes.constData() + at, n);
            sounder->flush();
            QTest::qWait(1);
            at += n;
        }
        sent.push_back(record);
    }
    QTest::qWait(1500);

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    m_recorder.reset();
    m_window.reset();

    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    EXPECT_EQ(
        recordedPackets(QDir(m_projectFolder).filePath(rawFiles[0]), m_multibeamDeviceId), sent);
}

namespace {

// Publishes decoded winch and cylinder counters on the bus, as a device of the auxiliary
// system would.
class WinchPeer : public QObject, public Tvl::OrvixShared::IModuleInterface
{
public:
    void send(int systemId, const std::vector<std::pair<int, double>> &values)
    {
        auto item = std::make_shared<Tvl::Data::RawDataAux>();
        item->getSource() = { systemId, 0 };
        item->setDecodedTime(Tvl::OrvixShared::currentClockTime());
        for (const auto &[observation, value] : values) {
            Tvl::Data::ItemValue entry
                = Tvl::Data::ItemValue::observation(Tvl::SurveyConfig::ObsGeneric1, 100, value);
            entry.setObservation(observation);
            item->values().push_back(entry);
        }
        sendMessage(Tvl::OrvixShared::OrvixMessage(
            0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(item)));
    }
};

QString lineText(QWidget *widget, const char *name)
{
    const auto *edit = widget ? widget->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
    return edit ? edit->text() : QString();
}

} // namespace

// A grab dredging and a bucket angle device on their pseudo ports, fed by winch and cylinder
// counters on the bus: their sentences come back decoded, are recorded and shown.
TEST_F(OrvixRecordingTest, GrabAndBucketSentencesComeBackDecodedAndAreRecorded)
{
    constexpr int auxId = 9101;
    int grabDevice = 0;
    int bucketDevice = 0;
    int frontObs = 0;
    int backObs = 0;
    int cylinderObs = 0;
    m_addDevices = [&](SurveyConfiguration &configuration,
                       const Tvl::OrvixShared::DriverConfigBuilder &builder, int32_t &nextDeviceId,
                       int32_t &nextSystemId) {
        auto aux = std::make_shared<Tvl::SurveyConfig::SystemAuxiliary>();
        aux->setId(auxId);
        aux->setName(QStringLiteral("Crane counters"));
        // A system needs a device to stay in the configuration.
        aux->setDeviceId(m_deviceId);
        aux->addObservation(
            Tvl::SurveyConfig::ObsGeneric1, QStringLiteral("Front wire"), 0, 100, 0);
        aux->addObservation(Tvl::SurveyConfig::ObsGeneric2, QStringLiteral("Back wire"), 1, 100, 0);
        aux->addObservation(Tvl::SurveyConfig::ObsGeneric3, QStringLiteral("Cylinder"), 2, 100, 0);
        frontObs = aux->getObservations()[0].getId();
        backObs = aux->getObservations()[1].getId();
        cylinderObs = aux->getObservations()[2].getId();
        configuration.vehicles[0].getSystems().append(aux);
        const int vessel = configuration.vehicles[0].getId();

        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_GrabDredging.dll"), true));
        grabDevice = nextDeviceId;
        Tvl::SurveyConfig::Devices::Device grab = *configuration.devices.getDevice(grabDevice);
        EXPECT_EQ(
            grab.getPortProperties().connectionType, Tvl::SurveyConfig::Devices::ConnectionPseudo);
        auto grabSettings = grab.getDriverSettings();
        QVariantMap crane = {
            { QStringLiteral("WinchFrontMode"), 1 },
            { QStringLiteral("WinchBackMode"), 2 },
            { QStringLiteral("WinchFrontWireObsDef"), frontObs },
            { QStringLiteral("WinchBackWireObsDef"), backObs },
            { QStringLiteral("FrontSheaveDiameter"), 0.75 },
            { QStringLiteral("WLCSetupMethod"), 0 },
            { QStringLiteral("GrabDefCount"), 1 },
            { QStringLiteral("GrabDef1"),
                QStringLiteral("Description DefaultGrab,A 2.59000,B 1.02700,C 0.30000,D 0.30000,"
                               "E 1.80000,F 3.31600,OpenAngle 5.00000") },
        };
        grabSettings.detailedSettings = crane;
        grabSettings.recordAllRawData = true;
        grab.setDriverSettings(grabSettings);
        configuration.devices.insertOrReplace(grab);
        // Calibrated closed with the top sheave 10 m above a 2 m surface and both wires at
        // 20 m, opened with the open/close wire 1.5 m longer.
        configuration.onlineSettings.setDeviceSettings(grabDevice,
            { { QStringLiteral("C1_GrabName"), QStringLiteral("DefaultGrab") },
                { QStringLiteral("C1_CalClosed_Time"), 1.0 },
                { QStringLiteral("C1_CalClosed__Position3Height"), 10.0 },
                { QStringLiteral("C1_CalClosed_RefHeight"), 2.0 },
                { QStringLiteral("C1_CalClosed_FWLength"), 20.0 },
                { QStringLiteral("C1_CalClosed_BWLength"), 20.0 },
                { QStringLiteral("C1_CalOpen_Time"), 2.0 },
                { QStringLiteral("C1_CalOpen_FWLength"), 20.0 },
                { QStringLiteral("C1_CalOpen_BWLength"), 21.5 },
                { QStringLiteral("ActiveGrabName"), QStringLiteral("DefaultGrab") } });

        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_BucketAngle.dll"), true));
        bucketDevice = nextDeviceId;
        Tvl::SurveyConfig::Devices::Device bucket = *configuration.devices.getDevice(bucketDevice);
        auto bucketSettings = bucket.getDriverSettings();
        bucketSettings.detailedSettings
            = { { QStringLiteral("Type"), 2 }, { QStringLiteral("InputID"), cylinderObs },
                  { QStringLiteral("StickObjectID"), vessel }, { QStringLiteral("ParamCount"), 1 },
                  { QStringLiteral("P1_Name"), QStringLiteral("Bucket") },
                  { QStringLiteral("P1_AF"), 5.713 }, { QStringLiteral("P1_AB"), 0.7046 },
                  { QStringLiteral("P1_AE"), 0.6563 }, { QStringLiteral("P1_ED"), 0.9792 },
                  { QStringLiteral("P1_EF"), 5.057 }, { QStringLiteral("P1_DB"), 0.944 },
                  { QStringLiteral("P1_EG"), 3.4836 }, { QStringLiteral("P1_FG"), 1.889 },
                  { QStringLiteral("P1_DGMin"), 2.608 }, { QStringLiteral("P1_DGMax"), 4.286 },
                  { QStringLiteral("P1_AEToArmAngle"), 1.44 } };
        bucketSettings.recordAllRawData = true;
        bucket.setDriverSettings(bucketSettings);
        configuration.devices.insertOrReplace(bucket);
    };
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber));
    ASSERT_EQ(m_driverHandling->deviceChains().count(grabDevice), 1u);
    ASSERT_EQ(m_driverHandling->deviceChains().count(bucketDevice), 1u);
    QWidget *grabPanel = m_driverHandling->workers().at(grabDevice).onlineWidget;
    QWidget *bucketPanel = m_driverHandling->workers().at(bucketDevice).onlineWidget;
    ASSERT_NE(grabPanel, nullptr);
    ASSERT_NE(bucketPanel, nullptr);
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_NO_FATAL_FAILURE(startRecording());

    // Front (hoisting) wire 21 m, back (open/close) wire 21.5 m, cylinder 3.5 m.
    WinchPeer peer;
    for (int i = 0; i < 10; ++i) {
        peer.send(auxId, { { backObs, 21.5 }, { frontObs, 21.0 }, { cylinderObs, 3.5 } });
        QTest::qWait(100);
    }

    // By hand: drop = 10 - 0 - 2 - 1.8 = 6.2, so the front wire hangs 21 - 20 + 6.2 = 7.2 m
    // and the back 7.7 m; s = 1.8 + 1.516 x 0.5 / 1.5 below it. Bucket at 3.5 m: 62.08 deg.
    const auto usblDepths = [&] {
        std::vector<double> depths;
        for (const auto &item : m_recorder->dataItems()) {
            const auto *parsed
                = dynamic_cast<const Tvl::OrvixShared::Message_ParsedData *>(item.get());
            if (!parsed)
                continue;
            if (const auto *usbl
                = dynamic_cast<const Tvl::Data::RawDataUsbl *>(parsed->item().get()))
                depths.push_back(usbl->getPosition().z);
        }
        return depths;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto depths = usblDepths();
            return std::any_of(
                depths.begin(), depths.end(), [](double z) { return std::abs(z - 7.2) < 1e-6; });
        },
        waitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lineText(grabPanel, "edtUSBZ") == "7.20"; }, waitMs))
        << lineText(grabPanel, "edtUSBZ").toStdString();
    EXPECT_EQ(lineText(grabPanel, "edtLSBZ"), QStringLiteral("9.51"));
    EXPECT_EQ(lineText(grabPanel, "edtGrabAngle"), QStringLiteral("36.65"));
    EXPECT_EQ(lineText(grabPanel, "edtGrabStatus"), QStringLiteral("Open"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return lineText(bucketPanel, "edtBucketAngle") == QStringLiteral("62.08\u00b0"); },
        waitMs))
        << lineText(bucketPanel, "edtBucketAngle").toStdString();
    EXPECT_EQ(lineText(bucketPanel, "edtCylinderLength"), QStringLiteral("3.5000 m"));

    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());
    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const QString rawFile = QDir(m_projectFolder).filePath(rawFiles[0]);
    const std::vector<QByteArray> grabPackets = recordedPackets(rawFile, grabDevice);
    const std::vector<QByteArray> bucketPackets = recordedPackets(rawFile, bucketDevice);
    ASSERT_FALSE(grabPackets.empty());
    ASSERT_FALSE(bucketPackets.empty());
    for (const QByteArray &packet : grabPackets) {
        EXPECT_TRUE(packet.startsWith("$ZEDAVIZ,Version=1,")) << packet.toStdString();
        EXPECT_TRUE(packet.contains(",USBZ=7.200,")) << packet.toStdString();
    }
    for (const QByteArray &packet : bucketPackets)
        EXPECT_TRUE(packet.startsWith("$TVLMI,Version=2,")) << packet.toStdString();
}

namespace {

// A VLP-16 data packet after the sensor's published layout: twelve 100-byte blocks of the
// flag FF EE, the azimuth in hundredths of a degree and 32 firings of a 2 mm distance and a
// reflectivity byte, then the microseconds past the hour, return mode 0x37 (strongest) and
// product 0x22. The azimuths cross north at the sixth block, which ends a revolution.
QByteArray vlp16Packet()
{
    QByteArray packet(1206, '\0');
    Tvl::Util::ByteWriter writer(packet);
    for (int block = 0; block < 12; ++block) {
        writer.u8(0xFF);
        writer.u8(0xEE);
        writer.u16(quint16((35800 + 40 * block) % 36000));
        for (int firing = 0; firing < 32; ++firing) {
            writer.u16(500);
            writer.u8(7);
        }
    }
    writer.u32(1000000u);
    writer.u8(0x37);
    writer.u8(0x22);
    return packet;
}

} // namespace

// A Velodyne device on its own UDP port 2368: a packet that socat sends from a file is kept
// in the raw file, and reading the file back gives a laser item.
TEST_F(OrvixRecordingTest, VelodynePacketSentBySocatIsRecordedAsALaserItem)
{
    constexpr quint16 velodynePort = 2368;
    if (udpPortIsBound(velodynePort))
        GTEST_SKIP() << "UDP port 2368 is taken on this machine";
    m_multibeamDriver = QStringLiteral("OrvixDrv_Velodyne.dll");
    m_multibeamPortEdit = [](sPortProperties &port) {
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
        port.networkIp = QStringLiteral("127.0.0.1");
        port.networkPorts = { velodynePort };
    };
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, velodynePort));
    ASSERT_EQ(m_driverHandling->deviceChains().count(m_multibeamDeviceId), 1u);
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_NO_FATAL_FAILURE(startRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(velodynePort); }, waitMs));

    const QString packetFile = m_folder.filePath(QStringLiteral("pkt.bin"));
    {
        QFile file(packetFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(vlp16Packet()), 1206);
    }
    QProcess socat;
    socat.start(QStringLiteral("socat"),
        { QStringLiteral("-u"), QStringLiteral("FILE:") + packetFile,
            QStringLiteral("UDP-SENDTO:127.0.0.1:%1").arg(velodynePort) });
    ASSERT_TRUE(socat.waitForFinished(waitMs));
    EXPECT_EQ(socat.exitCode(), 0) << socat.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &item : decodedItems(m_recorder->dataItems()))
                if (std::dynamic_pointer_cast<const Tvl::Data::RawDataLaser>(item))
                    return true;
            return false;
        },
        waitMs));
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const QString rawPath = QDir(m_projectFolder).filePath(rawFiles[0]);
    EXPECT_EQ(recordedPackets(rawPath, m_multibeamDeviceId), std::vector<QByteArray>{ vlp16Packet() });
    Tvl::Decode::ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(rawPath));
    std::vector<std::shared_ptr<const Tvl::Data::RawDataLaser>> lasers;
    for (;;) {
        Tvl::Decode::RawReadResult result;
        reader.readNext(result);
        if (result.status != Tvl::Decode::RawReadResult::StatusRecord)
            break;
        for (const auto &item : result.items)
            if (auto laser = std::dynamic_pointer_cast<const Tvl::Data::RawDataLaser>(item))
                lasers.push_back(laser);
    }
    ASSERT_EQ(lasers.size(), 1u);
    // Six blocks of 16 firings each before north, 2 mm x 500 = 1 m away.
    EXPECT_GE(lasers[0]->points().size(), 16u);
    for (const auto &point : lasers[0]->points())
        EXPECT_FLOAT_EQ(point.c, 1.0F);
}

namespace {

// A Polaris point block: version 1, the count, then 32-byte points with the time at byte 16.
QByteArray polarisBlock(qint32 count, double time)
{
    QByteArray block(8 + 32 * count, '\0');
    qToLittleEndian<quint32>(1u, block.data());
    qToLittleEndian<qint32>(count, block.data() + 4);
    for (qint32 i = 0; i < count; ++i) {
        char *point = block.data() + 8 + 32 * i;
        const float xyz[3] = { 10.0F + float(i), 45.0F, 5.0F };
        std::memcpy(point, xyz, sizeof xyz);
        const double at = time + i * 1e-5;
        std::memcpy(point + 16, &at, sizeof at);
    }
    return block;
}

} // namespace

// A Polaris on the simulated kit: going online connects it, the online widget starts a
// survey, the kit's point blocks come out of the driver's port as laser items on the bus,
// and a stop ends the survey.
TEST_F(OrvixRecordingTest, SimulatedPolarisSurveyGivesLaserItemsOnTheBus)
{
    auto kit = std::make_shared<Tvl::Platform::Polaris::PolarisKitSimulated>();
    kit->scriptControl
        = [](Tvl::Platform::Polaris::PolarisControlSimulated &control) { control.hardware = 3; };
    Tvl::Platform::Polaris::installPolarisKit(kit);
    m_multibeamDriver = QStringLiteral("OrvixDrv_OptechPolaris.dll");
    m_multibeamPortEdit = [](sPortProperties &port) {
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionPseudo;
    };
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, 1));
    ASSERT_EQ(m_driverHandling->workers().count(m_multibeamDeviceId), 1u);
    QWidget *online = m_driverHandling->workers().at(m_multibeamDeviceId).onlineWidget.data();
    ASSERT_NE(online, nullptr);
    auto *start = online->findChild<QPushButton *>(QStringLiteral("btnStartScan"));
    auto *stop = online->findChild<QPushButton *>(QStringLiteral("btnStopScan"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, waitMs));
    start->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stop->isEnabled(); }, waitMs));
    EXPECT_TRUE(kit->control()->calls().requests.contains(QStringLiteral("SurveyStart")));

    kit->queueBlock(polarisBlock(4, Tvl::OrvixShared::currentClockTime()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto &item : decodedItems(m_recorder->dataItems()))
                if (const auto laser = std::dynamic_pointer_cast<const Tvl::Data::RawDataLaser>(item))
                    return laser->points().size() == 4u;
            return false;
        },
        waitMs));

    stop->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && !stop->isEnabled(); }, waitMs));
    EXPECT_EQ(kit->feed().stops, 1);
    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    m_recorder.reset();
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Tvl::Platform::Polaris::installPolarisKit(nullptr);
}

TEST_F(OrvixRecordingTest, SimulatedSurveyPutsItsSensorsOnTheBusSailingNorthEastAndIsRecorded)
{
    // A simulation device beside the NMEA device, on its own loopback port.
    m_multibeamDriver = QStringLiteral("OrvixDrv_Simulation.dll");
    const quint16 first = freeUdpPorts(2);
    ASSERT_NE(first, 0);
    const quint16 simulationPort = first + 1;
    m_multibeamPortEdit = [](sPortProperties &port) {
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    };
    ASSERT_NO_FATAL_FAILURE(startWindow(first, simulationPort));
    ASSERT_EQ(m_driverHandling->deviceChains().count(m_multibeamDeviceId), 1u);
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_NO_FATAL_FAILURE(startRecording());

    const auto itemsOf = [&](auto *kind) {
        using Item = std::remove_pointer_t<decltype(kind)>;
        std::vector<std::shared_ptr<const Item>> found;
        for (const auto &item : decodedItems(m_recorder->dataItems()))
            if (auto typed = std::dynamic_pointer_cast<const Item>(item))
                found.push_back(typed);
        return found;
    };
    // 25 steps a second: a second and a half gives plenty of each.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return itemsOf(static_cast<Tvl::Data::RawDataSbe *>(nullptr)).size() >= 80; },
        waitMs));
    const auto positions = itemsOf(static_cast<Tvl::Data::RawDataPos *>(nullptr));
    const auto motions = itemsOf(static_cast<Tvl::Data::RawDataMotion *>(nullptr));
    const auto pings = itemsOf(static_cast<Tvl::Data::RawDataMbe *>(nullptr));
    const auto soundings = itemsOf(static_cast<Tvl::Data::RawDataSbe *>(nullptr));
    ASSERT_GE(positions.size(), 10u);
    ASSERT_GE(motions.size(), 10u);
    ASSERT_GE(pings.size(), 10u);
    EXPECT_EQ(pings.back()->beams().size(), 256u);
    // Four channels sound at every step.
    std::map<quint32, int> perPing;
    for (const auto &sounding : soundings) {
        ++perPing[sounding->getPingNumber()];
        EXPECT_DOUBLE_EQ(sounding->getDepth(), 10.0);
    }
    ASSERT_GE(perPing.size(), 3u);
    EXPECT_EQ(std::next(perPing.begin())->second, 4);
    // Heading 45 at 2 knots from the default start.
    EXPECT_NEAR(positions.front()->getLatitude(), 52.354819, 1e-4);
    EXPECT_GT(positions.back()->getLatitude(), positions.front()->getLatitude());
    EXPECT_GT(positions.back()->getLongitude(), positions.front()->getLongitude());
    EXPECT_NEAR(motions.back()->getHeading(), 45.0, 1e-9);

    m_window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->logger()->isLogging(); }, waitMs));
    m_window->onlineAction()->trigger();
    m_recorder.reset();
    m_window.reset();
    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const std::vector<QByteArray> recorded
        = recordedPackets(QDir(m_projectFolder).filePath(rawFiles[0]), m_multibeamDeviceId);
    ASSERT_FALSE(recorded.empty());
    std::set<QByteArray> tags;
    for (const QByteArray &packet : recorded)
        tags.insert(packet.left(packet.indexOf(',')));
    EXPECT_EQ(tags, (std::set<QByteArray> { "$TVLMBE", "$TVLSBE", "$TVLSIMU" }));
}

TEST_F(OrvixRecordingTest, TideFromAFileReachesTheBusAsAnAuxiliaryTide)
{
    // A table around now whose level is 1.35 throughout.
    const double now = Tvl::OrvixShared::currentClockTime();
    QFile table(m_folder.filePath(QStringLiteral("tide.tid")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    for (const double t : { now - 3600.0, now + 3600.0 })
        table.write(QDateTime::fromMSecsSinceEpoch(qint64(t * 1000.0), Qt::UTC)
                        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 1.35\n"))
                        .toLatin1());
    table.close();
    m_multibeamDriver = QStringLiteral("OrvixDrv_TideFile.dll");
    const quint16 first = freeUdpPorts(2);
    ASSERT_NE(first, 0);
    m_multibeamPortEdit = [](sPortProperties &port) {
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    };
    m_multibeamSettingsEdit = [&](QVariantMap &settings) {
        settings.insert(QStringLiteral("FileName"), table.fileName());
        settings.insert(QStringLiteral("UpdateFrequency"), 5.0);
    };
    ASSERT_NO_FATAL_FAILURE(startWindow(first, first + 1));
    ASSERT_NO_FATAL_FAILURE(goOnline());

    const auto tides = [&] {
        std::vector<double> values;
        for (const auto &item : decodedItems(m_recorder->dataItems())) {
            const auto aux = std::dynamic_pointer_cast<const Tvl::Data::RawDataAux>(item);
            if (!aux)
                continue;
            for (const auto &value : aux->values())
                if (value.itemType == 7)
                    values.push_back(value.value.toDouble());
        }
        return values;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return tides().size() >= 2; }, waitMs));
    for (const double tide : tides())
        EXPECT_NEAR(tide, 1.35, 1e-9);
    m_window->onlineAction()->trigger();
}

namespace {

// The footprints of a multibeam item in the vessel frame, with the transducer at the
// offset of the system's first observation location: the reference the dredge head
// heights are worked out from by hand.
std::vector<Tvl::Math::Point3D> vesselFootprints(
    const SurveyConfiguration &config, const Tvl::Data::RawDataMbe &item, qint32 multibeamId)
{
    std::vector<Tvl::Math::Point3D> points;
    const auto *system = config.getSystem(multibeamId);
    if (!system || system->getOffsetIdSet().empty())
        return points;
    const auto *location = config.getOffsetLocation(*system->getOffsetIdSet().begin());
    if (!location)
        return points;
    const Tvl::Math::Point3D transducer(
        location->getStarboard(), location->getForward(), -location->getDown());
    Tvl::MbeCalc::PingRecord ping;
    if (!Tvl::MbeCalc::FootprintCalculator(config).calculate(ping, item))
        return points;
    for (auto &beam : ping.beams) {
        beam.txPosition = transducer;
        beam.rxPosition = transducer;
    }
    Tvl::MbeCalc::RayTracingModel tracer;
    tracer.setSingleProfile(config.svpProfiles.getProfiles().front());
    Tvl::Math::GeoTransformDummy transform(0.0, 1.0);
    Tvl::MbeCalc::FootprintEngine engine(
        config.vehicles, tracer, config.esProcessingSettings, transform);
    engine.compute({ &ping });
    for (const auto &beam : ping.beams)
        if (beam.isValidSounding())
            points.push_back(beam.footprintPosition());
    return points;
}

// Answers every request byte of an SEI bus on the far end of a pty: address 0 reads
// 90.0 degrees, address 1 10.0 degrees.
class SeiBusPeer : public QObject
{
public:
    explicit SeiBusPeer(const QString &path)
        : m_port(path)
    {
        if (!m_port.open(QIODevice::ReadWrite))
            return;
        connect(&m_port, &QSerialPort::readyRead, this, [this] {
            for (const char request : m_port.readAll()) {
                if (request == 0x20)
                    m_port.write(QByteArray::fromHex("2003840D"));
                else if (request == 0x21)
                    m_port.write(QByteArray::fromHex("21006401"));
                else
                    continue;
                ++m_answered;
            }
        });
    }

    bool isOpen() const { return m_port.isOpen(); }
    int answered() const { return m_answered; }

private:
    QSerialPort m_port;
    int m_answered = 0;
};

} // namespace

// A dredge head device reduces every ping of the 7K peer to one sentence on its UDP port,
// with the heads' heights worked out by hand from the ping's footprints; an SEI bus on a
// pty is polled and its replies are recorded and decode.
TEST_F(OrvixRecordingTest, DredgeHeadSentencesPerPingAndSeiRepliesAreRecorded)
{
    Tvl::Testing::PtyPair pair(7);
    if (pair.peerPath().isEmpty())
        TVL_MISSING_TOOL("socat is not installed");
    // The NMEA port, the dredge head port and, one above it, the listener of its sentences.
    const quint16 portNumber = freeUdpPorts(3);
    ASSERT_NE(portNumber, 0);
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, portNumber + 2));
    constexpr int portHead = 9201;
    constexpr int starboardHead = 9202;
    int dredgeDevice = 0;
    int seiDevice = 0;
    qint32 multibeamId = 0;
    m_addDevices = [&](SurveyConfiguration &configuration,
                       const Tvl::OrvixShared::DriverConfigBuilder &builder, int32_t &nextDeviceId,
                       int32_t &nextSystemId) {
        auto &vessel = configuration.vehicles[0];
        vessel.getOffsets().append(Tvl::SurveyConfig::OffsetLocation(vessel.getId(), portHead,
            QStringLiteral("Port head"), Tvl::Math::Point3D(2.0, -14.0, 1.0)));
        vessel.getOffsets().append(Tvl::SurveyConfig::OffsetLocation(vessel.getId(), starboardHead,
            QStringLiteral("Starboard head"), Tvl::Math::Point3D(2.0, 14.0, 1.0)));
        for (const auto &system : configuration.getSystemsByDevice(m_multibeamDeviceId))
            if (system->getKind() == 4)
                multibeamId = system->getId();
        ASSERT_NE(multibeamId, 0);

        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_DredgeHead.dll"), true));
        dredgeDevice = nextDeviceId;
        Tvl::SurveyConfig::Devices::Device dredge = *configuration.devices.getDevice(dredgeDevice);
        sPortProperties udp = dredge.getPortProperties();
        EXPECT_EQ(udp.connectionType, Tvl::SurveyConfig::Devices::ConnectionUdpClient);
        udp.networkIp = QStringLiteral("127.0.0.1");
        udp.networkPorts = { portNumber + 1 };
        udp.networkOutputPortOffset = 1;
        udp.portId = dredgeDevice;
        dredge.setPortProperties(udp);
        auto dredgeSettings = dredge.getDriverSettings();
        // No despiking, one swath; heads 10 m wide around each beam, the other two unset.
        dredgeSettings.detailedSettings = { { QStringLiteral("MultibeamSystemID"), multibeamId },
            { QStringLiteral("DespikeStrength"), 0 }, { QStringLiteral("SwathAverageCount"), 1 },
            { QStringLiteral("Head1-LocationID"), portHead }, { QStringLiteral("Head1-Width"), 10.0 },
            { QStringLiteral("Head2-LocationID"), starboardHead },
            { QStringLiteral("Head2-Width"), 10.0 } };
        dredge.setDriverSettings(dredgeSettings);
        configuration.devices.insertOrReplace(dredge);

        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_USDigitalSEI.dll"), true));
        seiDevice = nextDeviceId;
        Tvl::SurveyConfig::Devices::Device sei = *configuration.devices.getDevice(seiDevice);
        sPortProperties serial = sei.getPortProperties();
        serial.serialPortNumber = 7;
        serial.portId = seiDevice;
        sei.setPortProperties(serial);
        Tvl::Decode::USDigitalSEISetup bus;
        bus.requestRate = 10.0;
        bus.waitAfterSending = 0;
        auto seiSettings = sei.getDriverSettings();
        seiSettings.detailedSettings = bus.toSettings();
        sei.setDriverSettings(seiSettings);
        configuration.devices.insertOrReplace(sei);
    };
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost), 0));
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, server.serverPort()));
    ASSERT_EQ(m_driverHandling->deviceChains().count(dredgeDevice), 1u);
    ASSERT_EQ(m_driverHandling->deviceChains().count(seiDevice), 1u);
    SeiBusPeer bus(pair.peerPath());
    ASSERT_TRUE(bus.isOpen());
    ASSERT_NO_FATAL_FAILURE(goOnline());
    QTcpSocket *sonar = acceptSubscribedDriver(server, waitMs);
    ASSERT_NE(sonar, nullptr);
    ASSERT_NO_FATAL_FAILURE(startRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    quint16 transmission = 1;
    int pings = 0;
    ASSERT_NO_FATAL_FAILURE(sendFixesAndPings(portNumber, [&](double pingTime, int fix) {
        for (const QByteArray &record :
            { sonarSettings(quint32(fix), pingTime), rawDetections(quint32(fix), pingTime) })
            sonar->write(networkFrame(record, transmission++));
        sonar->flush();
        ++pings;
    }));
    std::vector<QByteArray> sentences;
    const auto collect = [&] {
        while (listener.hasPendingDatagrams()) {
            QByteArray datagram(int(listener.pendingDatagramSize()), '\0');
            listener.readDatagram(datagram.data(), datagram.size());
            sentences.push_back(datagram);
        }
        return int(sentences.size()) >= pings;
    };
    EXPECT_TRUE(QTest::qWaitFor(collect, waitMs)) << sentences.size() << " of " << pings;
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.answered() >= 6; }, waitMs)) << bus.answered();
    QTest::qWait(300);
    const std::vector<Tvl::Data::IData_Ptr> liveBus = m_recorder->dataItems();
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());
    collect();
    EXPECT_EQ(int(sentences.size()), pings);

    // By hand: each head's height is its beam's footprint height less the head's up
    // (-1 m); the mean width (10 + 10 + 0 + 0) / 4 = 5; the time is the ping's.
    SurveyConfiguration config;
    ASSERT_TRUE(config.loadFromFile(m_folder.filePath(QStringLiteral("survey.xml"))));
    std::map<QByteArray, QByteArray> expected;
    for (const auto &item : decodedItems(liveBus)) {
        const auto *mbe = dynamic_cast<const Tvl::Data::RawDataMbe *>(item.get());
        if (!mbe)
            continue;
        const auto points = vesselFootprints(config, *mbe, multibeamId);
        ASSERT_EQ(points.size(), 2u);
        double port = 0.0;
        double starboard = 0.0;
        for (const auto &p : points) {
            ASSERT_GT(std::abs(p.x), 9.0);
            ASSERT_LE(std::abs(p.x), 19.0);
            (p.x < 0.0 ? port : starboard) = p.z + 1.0;
        }
        Tvl::MbeCalc::PingRecord record;
        ASSERT_TRUE(Tvl::MbeCalc::FootprintCalculator(config).calculate(record, *mbe));
        const QDateTime at
            = QDateTime::fromMSecsSinceEpoch(qRound64(record.pingTime() * 1000.0), Qt::UTC);
        const QByteArray stamp = at.toString(QStringLiteral("yyyyMMdd,HHmmss.zzz")).toLatin1();
        expected[stamp] = "$GPMBE," + stamp + ",5.00," + QByteArray::number(port, 'f', 2) + ","
            + QByteArray::number(starboard, 'f', 2) + ",0.00,0.00\r\n";
    }
    ASSERT_EQ(int(expected.size()), pings);
    for (const QByteArray &sentence : sentences) {
        const QByteArray stamp = sentence.mid(7, 19);
        ASSERT_EQ(expected.count(stamp), 1u) << sentence.toStdString();
        EXPECT_EQ(sentence, expected[stamp]);
    }

    // The bus replies are in the raw file and decode to the angles the peer sent.
    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    const std::vector<QByteArray> replies
        = recordedPackets(QDir(m_projectFolder).filePath(rawFiles[0]), seiDevice);
    ASSERT_GE(replies.size(), 2u);
    Tvl::Decode::DecoderUSDigitalSEI decoder;
    Tvl::SurveyConfig::Devices::sDriverSettings seiSettings;
    decoder.configure(seiSettings, {});
    for (const QByteArray &reply : replies) {
        SCOPED_TRACE(reply.toHex().toStdString());
        ASSERT_TRUE(reply == QByteArray::fromHex("2003840D") || reply == QByteArray::fromHex("21006401"));
        Tvl::SurveyConfig::Devices::DecoderPacket packet;
        packet.bytes = reply.constData();
        packet.byteCount = reply.size();
        const auto result = decoder.decode(packet);
        ASSERT_FALSE(result.items.empty());
        const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(result.items.front().get());
        ASSERT_NE(aux, nullptr);
        EXPECT_DOUBLE_EQ(aux->values().at(0).value.toDouble(), reply.at(0) == 0x20 ? 90.0 : 10.0);
    }
}

namespace {

// A small MAVLink vehicle on loopback UDP: it beats its heart at Orvix's drone port, answers
// a mission clear and count, asks for every item in turn and accepts the mission. What it
// reads goes through the tests' own frame reader.
class LoopbackVehicle
{
public:
    LoopbackVehicle(quint16 ownPort, quint16 orvixPort)
        : m_orvixPort(orvixPort)
    {
        m_bound = m_socket.bind(QHostAddress::LocalHost, ownPort);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] { readAll(); });
        QObject::connect(&m_heartbeat, &QTimer::timeout,
            [this] { send(0, MavLinkTestFrames::heartbeat(0x80 | 0x40, 3)); });
        m_heartbeat.start(200);
    }

    bool bound() const { return m_bound; }
    int badFrames = 0;
    int announcedCount = -1;
    std::vector<MavLinkTestFrames::Frame> items;
    std::vector<std::pair<quint16, float>> commands;
    bool accepted = false;

private:
    void send(quint32 id, const QByteArray &payload)
    {
        m_socket.writeDatagram(MavLinkTestFrames::v2(id, payload, 1, 1, m_sequence++),
            QHostAddress::LocalHost, m_orvixPort);
    }

    void readAll()
    {
        while (m_socket.hasPendingDatagrams()) {
            QByteArray datagram(int(m_socket.pendingDatagramSize()), '\0');
            m_socket.readDatagram(datagram.data(), datagram.size());
            int bad = 0;
            for (const auto &frame : MavLinkTestFrames::read(datagram, &bad))
                handle(frame);
            badFrames += bad;
        }
    }

    void handle(const MavLinkTestFrames::Frame &frame)
    {
        using MavLinkTestFrames::Fields;
        if (frame.id == 45) {
            send(47, MavLinkTestFrames::missionAck(0));
        } else if (frame.id == 44) {
            announcedCount = Fields(frame.payload, 5).u16(0);
            send(51, MavLinkTestFrames::missionRequest(0));
        } else if (frame.id == 39) {
            items.push_back(frame);
            const int next = Fields(frame.payload, 38).u16(28) + 1;
            if (next < announcedCount) {
                send(51, MavLinkTestFrames::missionRequest(quint16(next)));
            } else {
                send(47, MavLinkTestFrames::missionAck(0));
                accepted = true;
            }
        } else if (frame.id == 76) {
            const Fields command(frame.payload, 33);
            commands.emplace_back(command.u16(28), command.f32(0));
        }
    }

    QUdpSocket m_socket;
    QTimer m_heartbeat;
    quint16 m_orvixPort;
    quint8 m_sequence = 0;
    bool m_bound = false;
};

// Every datagram that reaches a loopback port.
class LoopbackListener
{
public:
    explicit LoopbackListener(quint16 port)
    {
        m_bound = m_socket.bind(QHostAddress::LocalHost, port);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                QByteArray datagram(int(m_socket.pendingDatagramSize()), '\0');
                m_socket.readDatagram(datagram.data(), datagram.size());
                received.push_back(datagram);
            }
        });
    }
    bool bound() const { return m_bound; }
    std::vector<QByteArray> received;

private:
    QUdpSocket m_socket;
    bool m_bound = false;
};

// An output device's UDP port: Orvix listens on the first port and writes to the second.
sPortProperties outputPort(quint16 listen, quint16 target, int32_t deviceId)
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { listen };
    port.networkOutputPortOffset = int32_t(target) - int32_t(listen);
    port.networkFlags = 0;
    port.portId = deviceId;
    return port;
}

} // namespace

// Orvix with an NMEA device fed by a peer, a generic output device with a GGA stream once a
// second, an autopilot device and a drone device, each on its own loopback port. The GGA
// lines carry the fed position and pass gpsdecode; the APB lines steer along the active line;
// the drone uploads the active line as a mission half a second after it becomes active and
// starts it once the vehicle accepts it. The figures are GeoConvert's (geographiclib-tools):
//   echo "48.1173 11.516666666667" | GeoConvert -u -z 32 -c   -> convergence 1.87423
//   printf '32n 687319.5751 5332301.2455\n32n 687319.5751 5332501.2455\n' | GeoConvert -g -p 9
//   -> 48.11639528590018 11.51689120136956 and 48.11819294821593 11.51697906040526
TEST_F(OrvixRecordingTest, OutputDriversSendStreamsSteeringAndAMissionOnLoopback)
{
    using Tvl::Decode::Fmt::StreamTrigger;
    const quint16 base = freeUdpPorts(7);
    ASSERT_NE(base, 0);
    const quint16 nmeaPort = base;
    const quint16 genericListen = base + 1;
    const quint16 ggaListener = base + 2;
    const quint16 autopilotListen = base + 3;
    const quint16 apbListener = base + 4;
    const quint16 droneListen = base + 5;
    const quint16 vehiclePort = base + 6;
    // The fed position, 48 deg 7.038 min N, 11 deg 31 min E, in UTM 32 N (cs2cs).
    const double easting = 687299.5751;
    const double northing = 5332401.2455;

    int32_t genericDevice = 0;
    int32_t autopilotDevice = 0;
    int32_t droneDevice = 0;
    m_addDevices = [&](SurveyConfiguration &configuration,
                       const Tvl::OrvixShared::DriverConfigBuilder &builder, int32_t &nextDeviceId,
                       int32_t &nextSystemId) {
        // The GGA's position and height fields linked to the antenna's computed position.
        QString antenna;
        for (const auto &system : configuration.getSystemsByDevice(m_deviceId)) {
            const QList<int32_t> offsets = system->getObservationOffsetIds();
            if (system->getKind() == positionKind && !offsets.isEmpty()) {
                const auto *location = configuration.getOffsetLocation(offsets.first());
                ASSERT_NE(location, nullptr);
                antenna = location->getName() + QStringLiteral(" - ");
                // The line offsets are those of the antenna, whose position is the fed one.
                QSettings().setValue(QStringLiteral("SteeredLocationID"), location->getId());
            }
        }
        ASSERT_FALSE(antenna.isEmpty());
        Tvl::Decode::Fmt::StreamDef gga;
        gga.setFormat(Tvl::Decode::Fmt::makeNmeaGgaFormat());
        gga.trigger() = StreamTrigger { StreamTrigger::Timed, -1, 1.0 };
        const Tvl::Decode::Fmt::ConfigLinkProviderSC links(configuration);
        QStringList ids;
        for (const auto &field : gga.format().fields) {
            QString key;
            for (const auto &link : links.linksFor(field.FieldType))
                if (link.name.startsWith(antenna))
                    key = link.key;
            ids << key;
        }
        gga.setIds(ids);

        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_GenericOutput.dll"), true));
        genericDevice = nextDeviceId;
        Tvl::SurveyConfig::Devices::Device generic
            = *configuration.devices.getDevice(genericDevice);
        EXPECT_EQ(generic.getPortProperties().networkPorts, std::set<int32_t>({ 2012 }));
        generic.setPortProperties(outputPort(genericListen, ggaListener, genericDevice));
        auto genericSettings = generic.getDriverSettings();
        genericSettings.detailedSettings = Tvl::Decode::Fmt::writeStreamDefs({ gga });
        generic.setDriverSettings(genericSettings);
        configuration.devices.insertOrReplace(generic);

        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_AutoPilotOutput.dll"), true));
        autopilotDevice = nextDeviceId;
        Tvl::SurveyConfig::Devices::Device autopilot
            = *configuration.devices.getDevice(autopilotDevice);
        EXPECT_EQ(autopilot.getPortProperties().networkPorts, std::set<int32_t>({ 2020 }));
        autopilot.setPortProperties(outputPort(autopilotListen, apbListener, autopilotDevice));
        configuration.devices.insertOrReplace(autopilot);

        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_DroneControl.dll"), true));
        droneDevice = nextDeviceId;
        Tvl::SurveyConfig::Devices::Device drone = *configuration.devices.getDevice(droneDevice);
        drone.setPortProperties(outputPort(droneListen, vehiclePort, droneDevice));
        configuration.devices.insertOrReplace(drone);
        configuration.onlineSettings.setDeviceSettings(
            droneDevice, { { QStringLiteral("AutoSendWayPoints"), true } });
    };

    LoopbackListener ggaOut(ggaListener);
    LoopbackListener apbOut(apbListener);
    LoopbackVehicle vehicle(vehiclePort, droneListen);
    ASSERT_TRUE(ggaOut.bound() && apbOut.bound() && vehicle.bound());

    ASSERT_NO_FATAL_FAILURE(startWindow(nmeaPort));
    ASSERT_NE(droneDevice, 0);
    for (int32_t device : { genericDevice, autopilotDevice, droneDevice })
        EXPECT_EQ(m_driverHandling->deviceChains().count(device), 1u) << device;
    ASSERT_NO_FATAL_FAILURE(goOnline());
    for (quint16 port : { nmeaPort, genericListen, autopilotListen, droneListen })
        ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(port); }, waitMs)) << port;

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QTimer feed;
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const QByteArray sentence = ggaAt(Tvl::OrvixShared::currentClockTime(), 545);
        peer.writeDatagram(sentence, QHostAddress::LocalHost, nmeaPort);
    });
    feed.start(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return countedPackets() >= 5; }, waitMs));
    // The vehicle's heartbeats have reached the drone's panel by now.
    QTest::qWait(500);

    // Northwards, 20 m east of the vessel.
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint({ easting + 20.0, northing - 100.0, 0.0 });
    vertices.addPoint({ easting + 20.0, northing + 100.0, 0.0 });
    ASSERT_TRUE(LinePlanningHandling::instance().addPlannedLine(
        vertices, QStringLiteral("North"), true, false));

    ASSERT_TRUE(QTest::qWaitFor([&] { return vehicle.accepted; }, 3 * waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return apbOut.received.size() >= 3; }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vehicle.commands.size() >= 3; }, waitMs));
    QTest::qWait(1200);
    feed.stop();

    // The mission: the first vertex twice, then the second, latitude in x and longitude in y.
    EXPECT_EQ(vehicle.badFrames, 0);
    EXPECT_EQ(vehicle.announcedCount, 3);
    ASSERT_EQ(vehicle.items.size(), 3U);
    const double latitudes[] = { 48.11639528590018, 48.11639528590018, 48.11819294821593 };
    const double longitudes[] = { 11.51689120136956, 11.51689120136956, 11.51697906040526 };
    for (int k = 0; k < 3; ++k) {
        const MavLinkTestFrames::Fields item(vehicle.items[k].payload, 38);
        EXPECT_EQ(item.u16(28), k);
        EXPECT_EQ(item.u16(30), 16);
        EXPECT_NEAR(item.f32(16), latitudes[k], 1e-5) << k;
        EXPECT_NEAR(item.f32(20), longitudes[k], 1e-5) << k;
    }
    // Manual mode before the upload; automatic mode and the start once it is accepted.
    ASSERT_GE(vehicle.commands.size(), 3U);
    EXPECT_EQ(vehicle.commands[0], std::make_pair(quint16(176), 1.0F));
    EXPECT_EQ(vehicle.commands[1], std::make_pair(quint16(176), 3.0F));
    EXPECT_EQ(vehicle.commands[2].first, 300);

    // GGA once a second with the fed position, each accepted by gpsdecode.
    QStringList ggaLines;
    for (const QByteArray &datagram : ggaOut.received)
        ggaLines << QString::fromLatin1(datagram);
    EXPECT_GE(ggaLines.size(), 2);
    EXPECT_LE(ggaLines.size(), 6);
    for (const QString &line : ggaLines) {
        SCOPED_TRACE(line.toStdString());
        const QStringList fields = line.split(QLatin1Char(','));
        ASSERT_GE(fields.size(), 10);
        EXPECT_EQ(fields[0], QStringLiteral("$GPGGA"));
        EXPECT_NEAR(fields[2].left(2).toDouble() + fields[2].mid(2).toDouble() / 60.0,
            48.0 + 7.038 / 60.0, 1e-7);
        EXPECT_NEAR(fields[4].left(3).toDouble() + fields[4].mid(3).toDouble() / 60.0,
            11.0 + 31.0 / 60.0, 1e-7);
    }
    EXPECT_FALSE(Testing::gpsdecodeWarnings(ggaLines).contains(QStringLiteral("checksum")));

    // APB along the line: the vessel 20 m left of it steers right; the line runs along grid
    // north, true 1.9; the end lies at atan(20 / 100) = 11.31 grid, 13.2 true.
    QStringList apbLines;
    for (const QByteArray &datagram : apbOut.received)
        apbLines << QString::fromLatin1(datagram);
    const QString last = apbLines.last();
    SCOPED_TRACE(last.toStdString());
    const QStringList apb = last.left(last.indexOf(QLatin1Char('*'))).split(QLatin1Char(','));
    ASSERT_EQ(apb.size(), 16);
    EXPECT_EQ(apb[0], QStringLiteral("$GPAPB"));
    EXPECT_EQ(apb[1], QStringLiteral("A"));
    EXPECT_NEAR(apb[3].toDouble(), 20.0 / 1852.0, 5e-5);
    EXPECT_EQ(apb[4], QStringLiteral("R"));
    EXPECT_EQ(apb[5], QStringLiteral("N"));
    EXPECT_NEAR(apb[8].toDouble(), 1.9, 0.11);
    EXPECT_EQ(apb[10], QStringLiteral("North"));
    EXPECT_NEAR(apb[11].toDouble(), 13.2, 0.11);
    EXPECT_EQ(apb[13].toDouble(), apb[11].toDouble());
    EXPECT_EQ(apb[15], QStringLiteral("D"));
    EXPECT_FALSE(Testing::gpsdecodeWarnings(apbLines).contains(QStringLiteral("checksum")));
    EXPECT_EQ(Testing::pynmea2Refusals(apbLines), QString());

    m_window->onlineAction()->trigger();
    EXPECT_FALSE(m_window->isOnline());
    LinePlanningHandling::instance().setPlannedLines(Tvl::Planning::PlannedLineList(), true);
}

namespace {

// An Echotrac Mk3 acoustic data packet of channel 1 in metres, laid out as the sounder's
// binary output: a 54-byte big-endian header and 8-bit samples. 200 samples at 10 kHz over a
// 15 m window give the sounder's 1500 m/s (2 x 15 / 0.02).
QByteArray mk3Acoustic(quint32 ping, quint32 clockMs, quint32 depthCm)
{
    constexpr quint16 samples = 200;
    QByteArray bytes(54 + samples, '\0');
    Tvl::Util::ByteWriter writer(bytes, QSysInfo::BigEndian);
    writer.write("#MK3,1,M", 8);
    writer.u32(ping);
    writer.seek(14);
    writer.u32(clockMs);
    writer.u32(depthCm);
    writer.seek(34);
    writer.u16(15);
    writer.u16(15);
    writer.seek(46);
    writer.u16(samples);
    writer.u16(1);
    writer.u32(10000);
    for (int i = 0; i < samples; ++i)
        bytes[54 + i] = char(i == 164 ? 255 : i / 4);
    return bytes;
}

// A Mk3 navigation packet passing on a ZDA of the given UTC second, read at the sounder's
// clock reading.
QByteArray mk3Zda(double utc, quint32 clockMs)
{
    QByteArray bytes(118, '\0');
    std::memcpy(bytes.data(), "#MK3,N,M", 8);
    qToBigEndian<quint32>(clockMs, bytes.data() + 12);
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qRound64(utc * 1000.0), Qt::UTC);
    const QByteArray zda = nmeaLine(
        "$GPZDA," + at.toString(QStringLiteral("HHmmss.00,dd,MM,yyyy")).toLatin1() + ",00,00")
                               .trimmed();
    std::memcpy(bytes.data() + 18, zda.constData(), size_t(zda.size()));
    return bytes;
}

} // namespace

// An Echotrac Mk3 on loopback UDP: a fix marks its paper roll and annotates it a moment later,
// and the soundings it sends while Orvix records land in the result file below the vessel.
TEST_F(OrvixRecordingTest, EchotracMk3MarksAFixAndItsSoundingsReachTheResultFile)
{
    m_multibeamDriver = QStringLiteral("OrvixDrv_OdomEchotracMk3.dll");
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    quint16 mk3Port = 0;
    for (int attempt = 0; attempt < 20 && (mk3Port == 0 || mk3Port == portNumber); ++attempt)
        mk3Port = freeUdpPorts(1);
    ASSERT_NE(mk3Port, 0);
    QUdpSocket sounder;
    ASSERT_TRUE(sounder.bind(QHostAddress(QHostAddress::LocalHost), 0));
    m_multibeamPortEdit = [&](sPortProperties &port) {
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
        port.networkIp = QStringLiteral("127.0.0.1");
        port.networkPorts = { mk3Port };
        port.networkFlags = 0;
        port.networkOutputPortOffset = int(sounder.localPort()) - int(mk3Port);
    };
    // Soundings dated by the sounder's clock against its ZDA, not by their arrival.
    m_addDevices = [&](SurveyConfiguration &configuration,
                       const Tvl::OrvixShared::DriverConfigBuilder &, int32_t &, int32_t &) {
        Tvl::SurveyConfig::Devices::Device mk3
            = *configuration.devices.getDevice(m_multibeamDeviceId);
        auto settings = mk3.getDriverSettings();
        settings.timeTagMethod = 2;
        mk3.setDriverSettings(settings);
        configuration.devices.insertOrReplace(mk3);
        // The transducer at the antenna.
        int32_t antenna = 0;
        for (const auto &system : configuration.getSystemsByDevice(m_deviceId))
            if (const auto *gps
                = dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(system.get()))
                antenna = gps->getOffsetId();
        ASSERT_NE(antenna, 0);
        for (const auto &system : configuration.getSystemsByDevice(m_multibeamDeviceId))
            if (auto *sbe = dynamic_cast<Tvl::SurveyConfig::SystemSbe *>(system.get()))
                sbe->setOffsetId(antenna);
    };
    ASSERT_NO_FATAL_FAILURE(startWindow(portNumber, mk3Port));
    ASSERT_EQ(m_driverHandling->deviceChains().count(m_multibeamDeviceId), 1u);
    ASSERT_NO_FATAL_FAILURE(goOnline());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(mk3Port); }, waitMs));

    const auto nextDatagram = [&](int timeoutMs) {
        // Whether one came in time is asked below.
        if (!sounder.hasPendingDatagrams() && !sounder.waitForReadyRead(timeoutMs)
            && !QTest::qWaitFor([&] { return sounder.hasPendingDatagrams(); }, timeoutMs))
            return QByteArray();
        QByteArray bytes;
        if (sounder.hasPendingDatagrams()) {
            bytes.resize(int(sounder.pendingDatagramSize()));
            sounder.readDatagram(bytes.data(), bytes.size());
        }
        return bytes;
    };
    // The mark: "#MK3,P,M", parameter 225 (0x00E1) set to 1, big-endian.
    QElapsedTimer clock;
    m_window->manualFixAction()->trigger();
    clock.start();
    const QByteArray mark = nextDatagram(waitMs);
    EXPECT_EQ(mark.toHex(' '), QByteArray("23 4d 4b 33 2c 50 2c 4d 00 00 00 00 00 e1 00 00 00 01"));
    const QByteArray annotation = nextDatagram(waitMs);
    EXPECT_GE(clock.elapsed(), 200);
    ASSERT_EQ(annotation.size(), 118);
    EXPECT_TRUE(annotation.startsWith("#MK3,N,M"));
    EXPECT_EQ(annotation.mid(16, 2).toHex(), QByteArray("0001"));
    EXPECT_TRUE(annotation.mid(18).startsWith("FIX")) << annotation.mid(18).constData();

    ASSERT_NO_FATAL_FAILURE(startRecording());
    // Depths of 12.34 m and more, one centimetre deeper each ping.
    double zdaTime = 0.0;
    std::vector<quint32> sentPings;
    std::vector<QByteArray> sentPackets;
    ASSERT_NO_FATAL_FAILURE(sendFixesAndPings(portNumber, [&](double pingTime, int fix) {
        if (zdaTime == 0.0) {
            zdaTime = std::floor(pingTime);
            const QByteArray zda = mk3Zda(zdaTime, 0);
            EXPECT_EQ(sounder.writeDatagram(zda, QHostAddress::LocalHost, mk3Port), zda.size());
            sentPackets.push_back(zda);
        }
        const QByteArray ping = mk3Acoustic(
            quint32(fix), quint32(qRound((pingTime - zdaTime) * 1000.0)), quint32(1234 + fix));
        EXPECT_EQ(sounder.writeDatagram(ping, QHostAddress::LocalHost, mk3Port), ping.size());
        sentPings.push_back(quint32(fix));
        sentPackets.push_back(ping);
    }));
    expectPingResults(1);
    ASSERT_NO_FATAL_FAILURE(stopRecordingAndClose());

    const QStringList rawFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
    ASSERT_EQ(rawFiles.size(), 1);
    EXPECT_EQ(recordedPackets(QDir(m_projectFolder).filePath(rawFiles[0]), m_multibeamDeviceId),
        sentPackets);
    const QStringList resultFiles
        = QDir(m_projectFolder).entryList({ QStringLiteral("*.tvlres") }, QDir::Files);
    ASSERT_EQ(resultFiles.size(), 1);
    const auto stored = storedPings(QDir(m_projectFolder).filePath(resultFiles[0]));
    ASSERT_GE(int(stored.size()), pingFixes - 5);
    // cs2cs -f %.4f EPSG:4326 EPSG:32632 of the antenna midway between fixes 1 and 2
    // (48.11730675 11.516666666667) and between fixes 20 and 21 (48.11739225 ...):
    // 687299.5505 5332401.9957 and 687299.2396 5332411.4978; in between linear.
    for (const auto &ping : stored) {
        SCOPED_TRACE(ping->pingNumber);
        ASSERT_EQ(ping->beams.size(), 1u);
        const double k = (ping->pingNumber - 1) / 19.0;
        const double easting = 687299.5505 + k * (687299.2396 - 687299.5505);
        const double northing = 5332401.9957 + k * (5332411.4978 - 5332401.9957);
        const Tvl::Data::PingBeam &beam = ping->beams.front();
        EXPECT_NEAR(beam.easting, easting, 0.01);
        EXPECT_NEAR(beam.northing, northing, 0.01);
        // Straight down at the sounder's 1500 m/s: the depth below the transducer.
        EXPECT_NEAR(ping->tdHeight - beam.height, 12.34 + 0.01 * ping->pingNumber, 0.005);
    }
}
