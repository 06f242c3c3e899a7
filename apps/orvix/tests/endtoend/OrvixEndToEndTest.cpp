#include "tests/datahandling/DataHandlingTestSupport.h"
#include "tests/recording/Reson7kPeer.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/FolderDriverSource.h"
#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/timing/ClockAccess.h"
#include "chartview/ChartViewWidget.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/registry/FileUtilities.h"
#include "decode/tests/GeoSwathTestRecords.h"
#include "decode/tests/KongsbergTestFiles.h"
#include "decode/tests/Reson7kTestFiles.h"
#include "decode/tests/WASSPTestFiles.h"
#include "decode/tests/XtfTestPackets.h"
#include "display/DisplayHandling.h"
#include "display/DisplaySetList.h"
#include "display/DisplayTypes.h"
#include "displays/alerts/AlertWidget.h"
#include "displays/echosounder/ESWidget.h"
#include "displays/graph/ChartTableWidget.h"
#include "displays/graph/GraphWidget.h"
#include "displays/lineindicator/LineContent.h"
#include "displays/lineindicator/LineIndicatorWidget.h"
#include "displays/numerical/DuoLabel.h"
#include "displays/numerical/DuoLabelGrid.h"
#include "displays/numerical/NumericalWidget.h"
#include "displays/pingresult/PingResultWidget.h"
#include "displays/profile/ProfileWidget.h"
#include "lineplanning/LinePlanningHandling.h"
#include "mainwindow/Orvix.h"
#include "math/PolyLine3D.h"
#include "modules/ModuleContainer.h"
#include "modules/RemotingHandling.h"
#include "modules/driverhandling/DriverHandling.h"
#include "modules/remoting/RemoteServer.h"
#include "modules/targets/TargetAccess.h"
#include "planning/lines/PlannedLineList.h"
#include "platform/serialports/SerialPortNames.h"
#include "sbe/widgets/TracePlot.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/validation/ConfigValidator.h"
#include "testing/ReferenceTool.h"
#include "testing/ScopedHome.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/IUserPrompt.h"
#include "view/QCPCurveEx.h"
#include "view/TvlProfilePlot.h"
#include "viewers/DiaTvlRawViewer.h"
#include "widgets/grid/GridCtrl.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace DataHandlingTestSupport;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 motionKind = 2;
// The time system takes the time items.
constexpr qint32 timeSystemKind = 6;
constexpr qint32 timeItemKind = 7;
// The id of HDT, which the decoder takes for motion only when asked to.
constexpr qint32 hdtSentenceId = 10105;

// Start-up never needs an answer here; whatever is shown is kept for the checks.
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
        shown.push_back(text);
        return QMessageBox::Yes;
    }
    QStringList shown;
};

QString utcText(double utc, const char *format)
{
    return QDateTime::fromMSecsSinceEpoch(qRound64(utc * 1000.0), Qt::UTC)
        .toString(QString::fromLatin1(format));
}

// Sentences of a device whose clock runs in UTC, stamped to the hundredth.
QByteArray ggaAtTime(double utc)
{
    return nmeaLine("$GPGGA," + utcText(utc, "HHmmss.zzz").left(9).toLatin1()
        + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
}

QByteArray zdaAtTime(double utc)
{
    return nmeaLine("$GPZDA," + utcText(utc, "HHmmss.zzz").left(9).toLatin1() + ","
        + utcText(utc, "dd,MM,yyyy").toLatin1() + ",00,00");
}

QByteArray bytesOf(const Tvl::IO::DataMessage &packet)
{
    return QByteArray(
        reinterpret_cast<const char *>(packet.bytes.data()), static_cast<int>(packet.bytes.size()));
}

// What one device packet became on the bus.
struct Arrival
{
    QByteArray bytes;
    // The packet's seconds since start-up and clock time.
    double upTime = 0.0;
    double systemTime = 0.0;
    std::vector<Tvl::Data::IRawData_Ptr> parsed;
};

// Every raw-data message seen, each parsed item with the packet it came from.
std::vector<Arrival> arrivalsOf(const BusRecorder &recorder)
{
    std::vector<Arrival> arrivals;
    std::vector<Tvl::Data::IRawData_Ptr> published;
    for (const Tvl::Data::IData_Ptr &item : recorder.dataItems()) {
        if (const auto parsed = parsedItemOf(item)) {
            published.push_back(parsed);
            continue;
        }
        const auto raw = rawDataOf(item);
        if (!raw)
            continue;
        for (size_t i = 0; i < raw->packets.size(); ++i) {
            Arrival arrival;
            arrival.bytes = bytesOf(*raw->packets[i]);
            arrival.upTime = raw->packets[i]->upTime;
            arrival.systemTime = raw->packets[i]->systemTime;
            if (i < raw->decoded.size()) {
                for (const Tvl::Data::IData_Ptr &decoded : raw->decoded[i].items) {
                    // Published before its raw-data message, as the same object.
                    for (const auto &candidate : published)
                        if (candidate.get() == decoded.get())
                            arrival.parsed.push_back(candidate);
                }
            }
            arrivals.push_back(std::move(arrival));
        }
    }
    return arrivals;
}

// Orvix's main window with a survey configuration of one device of the NMEA
// driver plug-in of the program folder; a party on the bus records what the
// data handling publishes.
class OrvixEndToEndTest : public ::testing::Test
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
        // Going online needs a log folder that exists.
        QSettings().setValue(QStringLiteral("ProjectFolder"), m_folder.path());
        m_prompt = std::make_shared<RecordingPrompt>();
    }

    void TearDown() override { closeWindow(); }

    // The device as the configuration editor adds it for the driver (with the
    // driver's systems on the vessel), on the given port.
    QString writeConfiguration(const sPortProperties &port)
    {
        SurveyConfiguration configuration
            = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
        const Tvl::OrvixShared::FolderDriverSource drivers;
        const Tvl::OrvixShared::DriverConfigBuilder builder(drivers);
        int32_t nextDeviceId = configuration.getMaxDeviceId();
        int32_t nextSystemId = configuration.getMaxSystemId();
        EXPECT_TRUE(builder.addDeviceForDriver(
            configuration, nextDeviceId, nextSystemId, m_driverFile, true));
        m_deviceId = nextDeviceId;
        const auto *added = configuration.devices.getDevice(m_deviceId);
        EXPECT_NE(added, nullptr);
        if (added == nullptr)
            return QString();
        Tvl::SurveyConfig::Devices::Device device = *added;
        sPortProperties withId = port;
        withId.portId = m_deviceId;
        device.setPortProperties(withId);
        auto settings = device.getDriverSettings();
        settings.detailedSettings.insert(QStringLiteral("MotionMessageID"), hdtSentenceId);
        device.setDriverSettings(settings);
        configuration.devices.insertOrReplace(device);
        // The computation of the vessel positions from the device's position system and
        // without attitude, so that the configuration check lets the device go online.
        for (auto &computation : configuration.computationSettings) {
            for (const auto &system : configuration.getSystemsByDevice(m_deviceId))
                if (system->getKind() == positionKind)
                    computation.positioning.PositionSystemID = system->getId();
            computation.positioning.PitchRollSystemID = -1;
            computation.positioning.HeadingSystemID = -1;
        }
        // Geographic positions need a survey grid: UTM zone 32 north, where the GGA lies.
        configuration.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
        configuration.geodeticSettings.definition = L"32632";
        // The echosounder systems are set up to ray-trace.
        Tvl::SurveyConfig::SvpProfile profile;
        profile.setDefaultProfile();
        configuration.svpProfiles.addProfile(profile, true);
        // The process clock stays with the machine's.
        configuration.clockSettings.syncMode = Tvl::SurveyConfig::ClockSettings::SyncNone;

        m_systemByKind.clear();
        for (const auto &system : configuration.getSystemsByDevice(m_deviceId))
            m_systemByKind.emplace(system->getKind(), system->getId());
        if (m_adjustConfiguration)
            m_adjustConfiguration(configuration);

        const QString path = m_folder.filePath(QStringLiteral("survey.xml"));
        EXPECT_TRUE(configuration.saveToFile(path));
        return path;
    }

    // The one display set, active, with a display of each type.
    static bool saveActiveDisplaySet(const std::vector<int> &types)
    {
        Display::DisplaySet survey;
        survey.title = QStringLiteral("Survey");
        survey.active = true;
        for (int type : types) {
            Display::DisplayProperties display;
            display.type = type;
            display.title = Display::displayTypeName(type);
            survey.addDisplay(display);
        }
        Display::DisplaySetList sets;
        sets.sets.push_back(survey);
        return sets.saveAll();
    }

    void startWindow(const StartupRequest &request)
    {
        ASSERT_NO_FATAL_FAILURE(openWindow(request));
        ASSERT_EQ(m_driverHandling->deviceChains().size(), m_deviceCount);
        ASSERT_EQ(m_driverHandling->deviceChains().count(m_deviceId), 1u);
    }

    // The window with the survey of the device on a free UDP port; no peer sends yet.
    void startOnUdpDevice()
    {
        m_udpPort = freeUdpPorts(1);
        ASSERT_NE(m_udpPort, 0);
        sPortProperties port;
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
        port.networkIp = QStringLiteral("127.0.0.1");
        port.networkPorts = {m_udpPort};
        StartupRequest request;
        request.startConfiguration = writeConfiguration(port);
        ASSERT_FALSE(request.startConfiguration.isEmpty());
        ASSERT_NO_FATAL_FAILURE(startWindow(request));
    }

    // The window with the request's configuration, which has reached the driver handling.
    void openWindow(const StartupRequest &request)
    {
        OrvixSetup setup;
        setup.startup = request;
        setup.instanceMutexFolder = m_folder.path();
        setup.plannedLinesFile = m_folder.filePath(QStringLiteral("LinePlanning.csv"));
        setup.shortcutFile = m_folder.filePath(QStringLiteral("ShortcutKeys.ini"));
        setup.prompt = m_prompt;
        m_window = std::make_unique<Orvix>(setup);
        m_recorder = std::make_unique<BusRecorder>();
        m_window->show();

        for (ModuleBase *module : m_window->moduleContainer()->modules())
            if (auto *drivers = qobject_cast<DriverHandling *>(module))
                m_driverHandling = drivers;
        ASSERT_NE(m_driverHandling, nullptr);
        // The configuration reaches the driver handling over the bus.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_driverHandling->configurationId() == m_window->configurationId(); },
            waitMs));
    }

    void closeWindow()
    {
        m_recorder.reset();
        m_driverHandling = nullptr;
        m_window.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool waitForStatus(bool online)
    {
        return QTest::qWaitFor(
            [&] {
                const auto statuses = m_recorder->statuses();
                return !statuses.empty() && statuses.back()->online == online;
            },
            waitMs);
    }

    // The user's command, as the toolbar button gives it.
    void switchOnline(bool online)
    {
        ASSERT_NE(m_window->isOnline(), online);
        m_window->onlineAction()->trigger();
        ASSERT_EQ(m_window->isOnline(), online) << m_prompt->shown.join('\n').toStdString();
        ASSERT_TRUE(waitForStatus(online));
    }

    bool waitForArrivals(size_t count)
    {
        return QTest::qWaitFor([&] { return arrivalsOf(*m_recorder).size() >= count; }, waitMs);
    }

    // A GGA, an HDT and a ZDA reach the bus as raw-data messages of their
    // device, each after the item it parsed into, timed by the sentence where
    // it has a time and by its arrival where not.
    void expectSentencesOnBus(const std::function<void(const QByteArray &)> &send)
    {
        const double before = Tvl::OrvixShared::currentClockTime();
        // A device's time of the latest whole second but one, with a fraction.
        const double sentenceTime = std::floor(before) - 1.0 + 0.25;
        const std::vector<QByteArray> sentences
            = { ggaAtTime(sentenceTime), nmeaLine("$GPHDT,123.4,T"), zdaAtTime(sentenceTime) };
        m_recorder->clear();
        for (const QByteArray &sentence : sentences)
            send(sentence);
        ASSERT_TRUE(waitForArrivals(sentences.size()));
        const double after = Tvl::OrvixShared::currentClockTime();

        const std::vector<Arrival> arrivals = arrivalsOf(*m_recorder);
        ASSERT_EQ(arrivals.size(), sentences.size());
        for (size_t i = 0; i < arrivals.size(); ++i) {
            SCOPED_TRACE(sentences[i].toStdString());
            EXPECT_EQ(arrivals[i].bytes, sentences[i]);
            // A serial read spreads the times of its bytes back over their transmission.
            EXPECT_GE(arrivals[i].systemTime, before - 0.5);
            EXPECT_LE(arrivals[i].systemTime, after);
            ASSERT_EQ(arrivals[i].parsed.size(), 1u);
            EXPECT_DOUBLE_EQ(arrivals[i].parsed[0]->getTimeTag(), arrivals[i].systemTime);
        }

        const auto position
            = std::dynamic_pointer_cast<const Tvl::Data::RawDataPos>(arrivals[0].parsed[0]);
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->getSourceId(), m_systemByKind.at(positionKind));
        // Time of day of the sentence, date of the clock.
        EXPECT_NEAR(position->getDecodedTime(), sentenceTime, 1e-6);
        EXPECT_NEAR(position->getTime(), sentenceTime, 1e-6);
        // 48 deg 7.038 min N, 11 deg 31 min E.
        EXPECT_NEAR(position->getLatitude(), 48.0 + 7.038 / 60.0, 1e-9);
        EXPECT_NEAR(position->getLongitude(), 11.0 + 31.0 / 60.0, 1e-9);

        // No time in the sentence: the item is timed by its arrival.
        const auto heading
            = std::dynamic_pointer_cast<const Tvl::Data::RawDataMotion>(arrivals[1].parsed[0]);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->getSourceId(), m_systemByKind.at(motionKind));
        EXPECT_DOUBLE_EQ(heading->getHeading(), 123.4);
        EXPECT_DOUBLE_EQ(heading->getTime(), arrivals[1].systemTime);

        const Tvl::Data::IRawData_Ptr &time = arrivals[2].parsed[0];
        EXPECT_EQ(time->getKind(), timeItemKind);
        EXPECT_EQ(time->getSourceId(), m_systemByKind.at(timeSystemKind));
        EXPECT_NEAR(time->getDecodedTime(), sentenceTime, 1e-6);
        EXPECT_NEAR(time->getTime(), sentenceTime, 1e-6);

        // The next status counts the three packets of the device.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto statuses = m_recorder->statuses();
                return !statuses.empty() && statuses.back()->deviceCounters.count(m_deviceId)
                    && statuses.back()->deviceCounters.at(m_deviceId).count == 3;
            },
            waitMs));
    }

    QTemporaryDir m_folder;
    std::shared_ptr<RecordingPrompt> m_prompt;
    std::unique_ptr<Orvix> m_window;
    std::unique_ptr<BusRecorder> m_recorder;
    DriverHandling *m_driverHandling = nullptr;
    qint32 m_deviceId = 0;
    std::map<qint32, qint32> m_systemByKind;
    // The driver of the one device.
    QString m_driverFile = QStringLiteral("OrvixDrv_NMEA.dll");
    // Last changes to the written configuration, with the systems known.
    std::function<void(SurveyConfiguration &)> m_adjustConfiguration;
    // The devices of the written configuration, with those the adjustment adds.
    std::size_t m_deviceCount = 1;
    // The device's port of startOnUdpDevice.
    quint16 m_udpPort = 0;
};

// Puts the home folder, under which the serial port names are mapped, in a
// scratch folder for the life of the object.
class ScratchHome
{
public:
    explicit ScratchHome(const QString &folder)
        : m_old(qgetenv("HOME"))
        , m_hadOld(qEnvironmentVariableIsSet("HOME"))
    {
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~ScratchHome()
    {
        if (m_hadOld)
            qputenv("HOME", m_old);
        else
            qunsetenv("HOME");
    }
    ScratchHome(const ScratchHome &) = delete;
    ScratchHome &operator=(const ScratchHome &) = delete;

private:
    QByteArray m_old;
    bool m_hadOld;
};

// A socat pair of pseudo-terminals, ended with the object.
class PseudoTerminalPair
{
public:
    PseudoTerminalPair(const QString &socat, const QString &portEnd, const QString &peerEnd)
    {
        m_process.start(socat,
            { QStringLiteral("pty,raw,echo=0,link=") + portEnd,
                QStringLiteral("pty,raw,echo=0,link=") + peerEnd });
        m_started = m_process.waitForStarted(waitMs)
            && QTest::qWaitFor(
                [&] { return QFile::exists(portEnd) && QFile::exists(peerEnd); }, waitMs);
    }
    ~PseudoTerminalPair()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(waitMs))
            m_process.kill();
        m_process.waitForFinished(waitMs);
    }
    PseudoTerminalPair(const PseudoTerminalPair &) = delete;
    PseudoTerminalPair &operator=(const PseudoTerminalPair &) = delete;

    bool started() const { return m_started; }

private:
    QProcess m_process;
    bool m_started = false;
};

struct RecordedPacket
{
    double time;
    QByteArray bytes;
};

bool writeRawFile(const QString &path, int deviceId, const std::vector<RecordedPacket> &packets)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return false;
    for (const RecordedPacket &packet : packets)
        writer.writeRawPacket(deviceId, 1, 0, packet.time, 50.0, packet.bytes);
    writer.close();
    return true;
}

} // namespace

TEST_F(OrvixEndToEndTest, SentencesSentToTheUdpPortOfTheDeviceReachTheBus)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { portNumber };
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    expectSentencesOnBus([&](const QByteArray &sentence) {
        ASSERT_EQ(
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber), sentence.size());
    });

    ASSERT_NO_FATAL_FAILURE(switchOnline(false));
    // Offline the port is closed: what is sent now reaches nobody.
    m_recorder->clear();
    peer.writeDatagram(nmeaLine("$GPHDT,1.0,T"), QHostAddress::LocalHost, portNumber);
    QTest::qWait(600);
    EXPECT_TRUE(arrivalsOf(*m_recorder).empty());
    EXPECT_TRUE(m_prompt->shown.isEmpty()) << m_prompt->shown.join('\n').toStdString();
}

// The state of the first entry of the newest alert status on the bus; -9 before any.
int newestAlertState(const BusRecorder &recorder)
{
    int state = -9;
    for (const auto &item : recorder.dataItems()) {
        if (const auto *status = dynamic_cast<const Tvl::OrvixShared::AlertStatus *>(item.get()))
            state = status->entries.isEmpty() ? -8 : status->entries.front().state;
    }
    return state;
}

TEST_F(OrvixEndToEndTest, IoTimeOutAlertIsQuietWhileSentencesComeAndAlarmsWhenTheyStop)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { portNumber };
    m_adjustConfiguration = [this](SurveyConfiguration &configuration) {
        Tvl::SurveyConfig::AlertDef alert;
        alert.type = 1;
        alert.dataId = QString::number(m_systemByKind.at(positionKind));
        alert.itemText = QStringLiteral("GNSS");
        alert.useUpperLimit = true;
        alert.upperLimit = 2.0;
        configuration.alertSetup.addOrReplaceAlert(alert);
    };
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    m_recorder->clear();
    bool quiet = false;
    QElapsedTimer sending;
    sending.start();
    while (!quiet && sending.elapsed() < 6000) {
        const double now = Tvl::OrvixShared::currentClockTime();
        peer.writeDatagram(ggaAtTime(std::floor(now) + 0.25), QHostAddress::LocalHost, portNumber);
        QTest::qWait(300);
        quiet = newestAlertState(*m_recorder) == 0;
    }
    EXPECT_TRUE(quiet) << "state " << newestAlertState(*m_recorder);

    // The peer stops: after the 2 s limit the alert goes off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return newestAlertState(*m_recorder) == 1; }, 5000))
        << "state " << newestAlertState(*m_recorder);
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));
}

TEST_F(OrvixEndToEndTest, SentencesWrittenToTheSerialPortOfTheDeviceReachTheBus)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty())
        TVL_MISSING_TOOL("socat is not installed");

    const ScratchHome home(m_folder.filePath(QStringLiteral("home")));
    const QString portEnd = m_folder.filePath(QStringLiteral("port"));
    const QString peerEnd = m_folder.filePath(QStringLiteral("peer"));
    const PseudoTerminalPair pair(socat, portEnd, peerEnd);
    ASSERT_TRUE(pair.started());
    {
        const QString settingsFile = Tvl::Platform::serialPortSettingsFile();
        ASSERT_TRUE(settingsFile.startsWith(m_folder.path())) << settingsFile.toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("SerialPorts/COM17"), portEnd);
    }

    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.serialPortNumber = 17;
    port.serialBaudRate = 115200;
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));

    QSerialPort peer(peerEnd);
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite)) << peer.errorString().toStdString();
    expectSentencesOnBus([&](const QByteArray &sentence) {
        ASSERT_EQ(peer.write(sentence), sentence.size());
        ASSERT_TRUE(peer.waitForBytesWritten(waitMs));
    });

    ASSERT_NO_FATAL_FAILURE(switchOnline(false));
    peer.close();
    EXPECT_TRUE(m_prompt->shown.isEmpty()) << m_prompt->shown.join('\n').toStdString();
}

TEST_F(OrvixEndToEndTest, ReplayedPacketsReachTheBusAtTheRequestedSpeedUntilStopped)
{
    // Recorded 0.4 s apart, then a minute of silence; a second file follows.
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { 2012 };
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());

    const double start = std::floor(Tvl::OrvixShared::currentClockTime()) - 10.0;
    std::vector<RecordedPacket> recorded;
    for (double offset : { 0.0, 0.4, 0.8, 60.8 })
        recorded.push_back({ start + offset, ggaAtTime(start + offset) });
    const QString first = m_folder.filePath(QStringLiteral("first.tvlraw"));
    const QString second = m_folder.filePath(QStringLiteral("second.tvlraw"));
    ASSERT_TRUE(writeRawFile(first, m_deviceId, recorded));
    ASSERT_TRUE(writeRawFile(second, m_deviceId, { { start + 61.0, ggaAtTime(start + 61.0) } }));
    request.replayFiles = QStringList { first, second };
    request.replaySpeed = 2.0;

    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    EXPECT_TRUE(m_window->windowTitle().startsWith(QStringLiteral("REPLAY - ")));
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    ASSERT_TRUE(waitForArrivals(3));

    QElapsedTimer stopping;
    stopping.start();
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));
    // The reader's wait of 30 s for the fourth packet is cut short.
    EXPECT_LT(stopping.elapsed(), 5000);

    // Neither the rest of the first file nor the second file follows.
    QTest::qWait(600);
    const std::vector<Arrival> arrivals = arrivalsOf(*m_recorder);
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrivals[i].bytes, recorded[i].bytes);
        ASSERT_EQ(arrivals[i].parsed.size(), 1u);
        const Tvl::Data::IRawData_Ptr &position = arrivals[i].parsed[0];
        EXPECT_EQ(position->getKind(), positionKind);
        EXPECT_EQ(position->getSourceId(), m_systemByKind.at(positionKind));
        // Timed by the recorded sentence, stamped with the replay's clock.
        EXPECT_NEAR(position->getTime(), recorded[i].time, 1e-6);
        EXPECT_GT(position->getTimeTag(), start + 9.0);
        EXPECT_DOUBLE_EQ(position->getTimeTag(), arrivals[i].systemTime);
        if (i > 0) {
            // 0.4 s recorded, at speed 2; at the recorded speed it would be 0.4 s.
            const double gap = arrivals[i].upTime - arrivals[i - 1].upTime;
            EXPECT_GE(gap, 0.2 - 1e-3);
            EXPECT_LT(gap, 0.38);
        }
    }
    EXPECT_TRUE(m_prompt->shown.isEmpty()) << m_prompt->shown.join('\n').toStdString();
}

// A recording of the suite's own navigation and logging-control sentences, replayed through
// the QINSy navigation driver, puts the position, the motion and the recording state on the
// bus.
TEST_F(OrvixEndToEndTest, ReplayedOwnNavigationSentencesPutTheirItemsOnTheBus)
{
    m_driverFile = QStringLiteral("OrvixDrv_QINSyNav.dll");
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { 2013 };
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());

    const double start = std::floor(Tvl::OrvixShared::currentClockTime()) - 10.0;
    const QByteArray date = utcText(start, "yyyy-MM-dd").toLatin1();
    const QByteArray time = utcText(start, "HH:mm:ss.zzz").toLatin1();
    const std::vector<RecordedPacket> recorded = {
        { start,
            "$TVLPOS,0,4," + date + "," + time
                + ",500000.25,5800000.75,12.5,x,1.5,-2.5,270.25,x,0.35,a,b\r\n" },
        { start + 0.2,
            "$TVLCTL," + utcText(start, "yyyyMMdd").toLatin1() + ","
                + utcText(start, "HHmmss.zzz").toLatin1() + ",Recording,Line_7.db,"
                + utcText(start, "yyyy/MM/dd,HH:mm:ss").toLatin1() + ",42\r\n" },
    };
    const QString file = m_folder.filePath(QStringLiteral("own.tvlraw"));
    ASSERT_TRUE(writeRawFile(file, m_deviceId, recorded));
    request.replayFiles = QStringList { file };

    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    ASSERT_TRUE(waitForArrivals(2));
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));

    const std::vector<Arrival> arrivals = arrivalsOf(*m_recorder);
    ASSERT_GE(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].bytes, recorded[0].bytes);
    std::shared_ptr<const Tvl::Data::RawDataPos> position;
    std::shared_ptr<const Tvl::Data::RawDataMotion> motion;
    for (const auto &item : arrivals[0].parsed) {
        if (!position)
            position = std::dynamic_pointer_cast<const Tvl::Data::RawDataPos>(item);
        if (!motion)
            motion = std::dynamic_pointer_cast<const Tvl::Data::RawDataMotion>(item);
    }
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->getX(), 500000.25);
    EXPECT_DOUBLE_EQ(position->getY(), 5800000.75);
    EXPECT_NEAR(position->getDecodedTime(), start, 1e-6);
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(motion->getHeading(), 270.25);
    EXPECT_DOUBLE_EQ(motion->getHeave(), 0.35);

    EXPECT_EQ(arrivals[1].bytes, recorded[1].bytes);
    ASSERT_FALSE(arrivals[1].parsed.empty());
    const auto control
        = std::dynamic_pointer_cast<const Tvl::Data::RawDataAux>(arrivals[1].parsed[0]);
    ASSERT_NE(control, nullptr);
    bool recordingSeen = false;
    for (const auto &value : control->values())
        if (value.itemType == Tvl::SurveyConfig::ObsLogControlRecStatus)
            recordingSeen = value.value.toInt() == 1;
    EXPECT_TRUE(recordingSeen);
}

// The configurations built from other makers' raw files load in Orvix as they were saved and
// pass the check that Orvix makes before it goes online. The 7k, XTF, WASSP and GeoSwath readers
// take no sound-velocity profile from their files: their configurations pass all but that check,
// and Orvix asks for a profile before it goes online with them.
TEST_F(OrvixEndToEndTest, ConfigurationsOfOtherMakersRawFilesLoadAndPassTheCheck)
{
    using namespace XtfTestPackets;
    struct MakerFile
    {
        QString name;
        QByteArray bytes;
        bool withProfile = true;
    };
    const MakerFile files[] = {
        { QStringLiteral("0001_20210704_120000_Kestrel.all"),
            KongsbergTestFiles::allFile(KongsbergTestFiles::AllFileParts()) },
        { QStringLiteral("0001-0002-0003-Ship.kmall"), KongsbergTestFiles::kmAllFile(true) },
        { QStringLiteral("survey.s7k"), Reson7kTestFiles::recordingFile(), false },
        { QStringLiteral("survey.xtf"), header(twoHeads, 3, 1) + attitude() + ping(), false },
        { QStringLiteral("survey.wmbf"), WASSPTestFiles::recording(), false },
        { QStringLiteral("survey.rdf"),
            GeoSwathTestRecords::fileHeader()
                + GeoSwathTestRecords::record(GeoSwathTestRecords::fullPing()),
            false },
    };
    for (const MakerFile &file : files) {
        SCOPED_TRACE(file.name.toStdString());
        const QString path
            = KongsbergEMTestDatagrams::writeTestFile(m_folder.path(), file.bytes, file.name);
        const Tvl::SurveyConfig::SurveyConfiguration_Ptr made
            = Tvl::Decode::surveyConfigurationFromRawFile(path, false, true);
        ASSERT_NE(made, nullptr);
        ASSERT_FALSE(made->vehicles.isEmpty());
        const QString saved = path + QStringLiteral(".xml");
        ASSERT_TRUE(made->saveToFile(saved));

        StartupRequest request;
        request.startConfiguration = saved;
        ASSERT_NO_FATAL_FAILURE(openWindow(request));
        const SurveyConfiguration &loaded = m_window->surveyConfiguration();
        EXPECT_EQ(loaded.filePath, saved);
        EXPECT_EQ(loaded.vehicles.size(), made->vehicles.size());
        EXPECT_EQ(loaded.vehicles.first().getName(), made->vehicles.first().getName());
        EXPECT_EQ(loaded.vehicles.first().getSystems().size(),
            made->vehicles.first().getSystems().size());
        const Tvl::SurveyConfig::ConfigCheckResult result
            = Tvl::SurveyConfig::checkConfiguration(loaded, file.withProfile);
        EXPECT_EQ(result.code, Tvl::SurveyConfig::CheckOk) << result.message.toStdString();
        if (!file.withProfile) {
            const Tvl::SurveyConfig::ConfigCheckResult online
                = Tvl::SurveyConfig::checkConfiguration(loaded, true);
            EXPECT_EQ(online.code, Tvl::SurveyConfig::CheckMissingSoundVelocityProfile);
            EXPECT_FALSE(online.isWarning);
        }
        EXPECT_TRUE(m_prompt->shown.isEmpty()) << m_prompt->shown.join('\n').toStdString();
        closeWindow();
    }
}

// A set of an I/O status and a chart display; a GNSS peer sends positions by UDP and the
// chart draws the vessel at them with its track.
TEST_F(OrvixEndToEndTest, TheChartDrawsTheVesselAndItsTrackFromAnNmeaPeer)
{
    Tvl::Testing::ScopedHome home;
    ASSERT_TRUE(saveActiveDisplaySet({101, 105}));

    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = {portNumber};
    m_adjustConfiguration = [](SurveyConfiguration &configuration) {
        // Level, heading from the course made good: the GNSS alone places the vessel.
        for (auto &computation : configuration.computationSettings) {
            computation.positioning.PitchRollSystemID = -4;
            computation.positioning.HeadingSystemID = -1;
        }
        Tvl::SurveyConfig::VehicleShape shape;
        shape.createDefaultShape(Tvl::SurveyConfig::eVehicleType::Vessel, 8.0, 30.0, 4.0, 100);
        configuration.vehicles[0].setShape(shape);
    };
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    ChartViewWidget *chart = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (chart = m_window->findChild<ChartViewWidget *>()) != nullptr; }, waitMs));
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const auto drawn = [&] {
        if (chart->drawing().states().empty())
            return false;
        const ChartVehicleState &vessel = chart->drawing().states().front();
        bool placed = false;
        for (const auto &shape : vessel.shapes)
            placed = placed || !shape->polygon().isEmpty();
        return placed && vessel.goodTrack && vessel.goodTrack->count() >= 2;
    };
    QElapsedTimer sending;
    sending.start();
    // Northwards at about 2 m a second.
    double minutes = 7.038;
    while (!drawn() && sending.elapsed() < 15000) {
        const double now = Tvl::OrvixShared::currentClockTime();
        const QByteArray gga = nmeaLine("$GPGGA,"
            + utcText(std::floor(now) + 0.25, "HHmmss.zzz").left(9).toLatin1() + ",48"
            + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0') + ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        peer.writeDatagram(gga, QHostAddress::LocalHost, portNumber);
        minutes += 0.0003;
        QTest::qWait(250);
    }
    ASSERT_TRUE(drawn()) << "replots " << chart->replotCount();
    // The vessel is in view, where the GGA puts it in UTM zone 32 (cs2cs: 687299.58 E,
    // 5332401.25 N), give or take the lever arm to its reference point.
    const ChartVehicleState &vessel = chart->drawing().states().front();
    const Tvl::Math::Point3D at = ChartVehicleDrawing::referencePosition(vessel);
    EXPECT_NEAR(at.x, 687299.58, 20.0);
    EXPECT_NEAR(at.y, 5332401.25, 20.0);
    EXPECT_TRUE(chart->getViewArea().containsPoint(at));
    Tvl::Testing::screenshot(*m_window, QStringLiteral("Orvix-chart-nmea"));
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));
}

TEST_F(OrvixEndToEndTest, TheNumericalDisplayShowsTheValuesOfAnNmeaPeer)
{
    Tvl::Testing::ScopedHome home;
    // With a ping result display in the set the echosounder panel is kept out of the window.
    ASSERT_TRUE(saveActiveDisplaySet({102, 107}));

    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = {portNumber};
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    Display::NumericalWidget *numerical = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (numerical = m_window->findChild<Display::NumericalWidget *>()) != nullptr;
    }, waitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return m_window->findChild<Display::ESWidget *>() != nullptr; }, waitMs));
    ASSERT_FALSE(numerical->rawItems().empty());
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    // Any raw value cell of the table that leaves "---" has come over the bus.
    const auto shown = [&] {
        for (const Display::sNumericalItem &cell : numerical->cells()) {
            if (cell.subItem != Display::sNumericalItem::Value)
                continue;
            Display::DuoLabel *label = numerical->grid()->labelAt(cell.row, cell.column);
            if (label && label->rightLabel()->text() != QStringLiteral("---"))
                return true;
        }
        return false;
    };
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QElapsedTimer sending;
    sending.start();
    while (!shown() && sending.elapsed() < 15000) {
        const double now = Tvl::OrvixShared::currentClockTime();
        const QByteArray gga = nmeaLine("$GPGGA,"
            + utcText(std::floor(now) + 0.25, "HHmmss.zzz").left(9).toLatin1()
            + ",4807.0380,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        peer.writeDatagram(gga, QHostAddress::LocalHost, portNumber);
        QTest::qWait(250);
    }
    EXPECT_TRUE(shown());
    Tvl::Testing::screenshot(*m_window, QStringLiteral("Orvix-numerical-nmea"));
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));
}

namespace {

const QString remoteLinkKey = QStringLiteral("end-to-end link key");

// The link of a server station, fed as its bus would feed it.
std::unique_ptr<RemotingHandling> serverStation(
    LinePlanningHandling &lines, quint16 port, const QString &folder)
{
    auto server = std::make_unique<RemotingHandling>(QStringLiteral("Server"), &lines);
    SurveyConfiguration served
        = Tvl::SurveyConfig::Creator().createConfiguration(QStringLiteral("Remote vessel"));
    QByteArray xml;
    served.saveToByteArray(xml);
    // Named as a Windows station names it.
    server->receiveMessage(Tvl::OrvixShared::OrvixMessage(99,
        std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(
            QStringLiteral("C:\\Surveys\\Remote\\remote.xml"), xml, 1, -1)));
    auto settings = std::make_shared<Tvl::OrvixShared::GlobalSettings>();
    settings->Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleServer;
    settings->Remoting.port = port;
    settings->Remoting.linkKey = remoteLinkKey;
    settings->ProjectFolder = folder;
    server->receiveMessage(Tvl::OrvixShared::OrvixMessage(99, settings));
    return server;
}

bool busHasPositionAt(const BusRecorder &recorder, double time)
{
    for (const auto &item : recorder.dataItems())
        if (item->getKind() == 101 && item->getTime() == time)
            return true;
    return false;
}

} // namespace

TEST_F(OrvixEndToEndTest, RemoteDisplayTakesItsServersConfigurationLinesAndPositions)
{
    QTemporaryDir serverDir;
    ASSERT_TRUE(serverDir.isValid());
    LinePlanningHandling serverLines;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(100.0, 200.0, 0.0));
    vertices.addPoint(Tvl::Math::Point3D(300.0, 200.0, 0.0));
    ASSERT_TRUE(serverLines.addPlannedLine(vertices, QStringLiteral("L7"), true, false));
    auto server = serverStation(serverLines, 0, serverDir.path());
    ASSERT_TRUE(server->server() && server->server()->isListening());
    const quint16 port = server->server()->port();

    // This station is a display of that server.
    {
        QSettings settings;
        Tvl::OrvixShared::RemotingSettings link;
        link.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
        link.ip = QString();
        link.port = port;
        link.linkKey = remoteLinkKey;
        link.save(settings, QStringLiteral("Remoting"));
    }
    ASSERT_NO_FATAL_FAILURE(openWindow(StartupRequest()));
    const QString received = m_folder.filePath(QStringLiteral("remote.xml"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(received); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_window->isOnline() && m_window->configurationId() > 0
                && m_driverHandling->configurationId() == m_window->configurationId();
        },
        waitMs));
    EXPECT_TRUE(m_window->windowTitle().contains(QStringLiteral("remote")))
        << m_window->windowTitle().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return LinePlanningHandling::instance().getPlannedLines().count() == 1; }, waitMs));
    EXPECT_EQ(LinePlanningHandling::instance().getPlannedLines().lineAt(0)->name(), "L7");

    auto position = std::make_shared<Tvl::Data::VehiclePosResult>();
    position->vehicleId = 1;
    position->time = 1000.0;
    server->receiveMessage(Tvl::OrvixShared::OrvixMessage(99, position));
    EXPECT_TRUE(QTest::qWaitFor([&] { return busHasPositionAt(*m_recorder, 1000.0); }, waitMs));

    // The server station restarts; the display comes back within its 5 s cycle.
    server.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->isOnline(); }, waitMs));
    server = serverStation(serverLines, port, serverDir.path());
    ASSERT_TRUE(server->server() && server->server()->isListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isOnline(); }, 7000));
    position->time = 1001.0;
    server->receiveMessage(Tvl::OrvixShared::OrvixMessage(99, position));
    EXPECT_TRUE(QTest::qWaitFor([&] { return busHasPositionAt(*m_recorder, 1001.0); }, waitMs));
    LinePlanningHandling::instance().setPlannedLines(Tvl::Planning::PlannedLineList(), true);
}

namespace {

// The middle column of the longest black run in the second row of the left/right bar, the
// marker (the halves' outlines are a pixel wide); -1 without one.
int markerColumn(const QImage &bar)
{
    int best = -1;
    int bestLength = 0;
    int start = -1;
    for (int x = 0; bar.height() > 2 && x <= bar.width(); ++x) {
        const bool black = x < bar.width() && bar.pixelColor(x, 2) == QColor(Qt::black);
        if (black && start < 0)
            start = x;
        if (!black && start >= 0) {
            if (x - start > bestLength) {
                bestLength = x - start;
                best = (start + x - 1) / 2;
            }
            start = -1;
        }
    }
    return best;
}

} // namespace

TEST_F(OrvixEndToEndTest, GraphLineIndicatorAndProfileFollowAVesselCrossingTheLine)
{
    Tvl::Testing::ScopedHome home;
    ASSERT_TRUE(saveActiveDisplaySet({103, 108, 109}));
    // North to south across where the GGA puts the vessel (cs2cs: 687299.58 E, 5332401.25 N).
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(687300.0, 5332500.0, 0.0));
    vertices.addPoint(Tvl::Math::Point3D(687300.0, 5332300.0, 0.0));

    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = {portNumber};
    m_adjustConfiguration = [](SurveyConfiguration &configuration) {
        for (auto &computation : configuration.computationSettings) {
            computation.positioning.PitchRollSystemID = -4;
            computation.positioning.HeadingSystemID = -1;
        }
        Tvl::SurveyConfig::VehicleShape shape;
        shape.createDefaultShape(Tvl::SurveyConfig::eVehicleType::Vessel, 8.0, 30.0, 4.0, 100);
        configuration.vehicles[0].setShape(shape);
        // The line offsets are those of the vessel's reference point.
        for (const auto &location : configuration.vehicles[0].getOffsets())
            if (location.isZero())
                QSettings().setValue(QStringLiteral("SteeredLocationID"), location.getId());
    };
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    // The window has loaded its own (empty) line file; the line is planned now.
    ASSERT_TRUE(LinePlanningHandling::instance().addPlannedLine(
        vertices, QStringLiteral("Cross"), true, false));
    // The default layout leaves the line indicator out; the full reset places every display.
    for (ModuleBase *module : m_window->moduleContainer()->modules())
        if (auto *displays = qobject_cast<Display::Handling *>(module))
            displays->resetLayout(false);
    Display::GraphWidget *graph = nullptr;
    Display::LineIndicatorWidget *indicator = nullptr;
    Display::ProfileWidget *profile = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            graph = m_window->findChild<Display::GraphWidget *>();
            indicator = m_window->findChild<Display::LineIndicatorWidget *>();
            profile = m_window->findChild<Display::ProfileWidget *>();
            return graph && indicator && profile;
        },
        waitMs))
        << (graph != nullptr) << (indicator != nullptr) << (profile != nullptr);
    // Graph the height of the GGA alone (item type 15 of the position system).
    QString heightKey;
    for (const auto &item : graph->rawDataItems()) {
        if (item.itemType == 15 && item.firstId / 10000 == m_systemByKind.at(positionKind))
            heightKey = QString::fromLatin1(item.typedKey());
    }
    ASSERT_FALSE(heightKey.isEmpty());
    Display::sGraphSettings chosen = graph->chart()->settings();
    chosen.itemKeys = QStringList({heightKey});
    graph->applySetup(chosen);
    ASSERT_EQ(graph->chart()->graphCount(), 1);
    const int reference = profile->settings().referenceId;
    EXPECT_GT(reference, 0);

    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // Eastwards across the line, about 1.5 m a sentence, one second apart in time.
    const double altitudes[] = {545.4, 545.6, 545.5, 545.9, 545.3, 545.7, 545.2, 545.8, 545.6, 545.4};
    const double start = std::floor(Tvl::OrvixShared::currentClockTime()) - 20.0 + 0.25;
    const auto offsets = [&] {
        std::vector<std::shared_ptr<const Tvl::Data::LineOffsetResult>> found;
        for (const auto &item : m_recorder->dataItems()) {
            if (auto r = std::dynamic_pointer_cast<const Tvl::Data::LineOffsetResult>(item))
                if (r->lineId != 0)
                    found.push_back(r);
        }
        return found;
    };
    // West of the line until the line offsets come, then the graph starts afresh.
    int warmUp = 0;
    while (offsets().empty() && warmUp < 8) {
        const QByteArray gga = nmeaLine("$GPGGA,"
            + utcText(start - 8 + warmUp, "HHmmss.zzz").left(9).toLatin1()
            + ",4807.0380,N,01130.9900,E,1,08,0.9,545.4,M,46.9,M,,");
        peer.writeDatagram(gga, QHostAddress::LocalHost, portNumber);
        ++warmUp;
        QTest::qWait(500);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !offsets().empty(); }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return graph->chart()->window(0).samples().size() >= size_t(warmUp); }, waitMs));
    graph->findChild<QAction *>(QStringLiteral("actionClear"))->trigger();
    m_recorder->clear();
    for (int i = 0; i < 10; ++i) {
        const QByteArray gga = nmeaLine("$GPGGA,"
            + utcText(start + i, "HHmmss.zzz").left(9).toLatin1() + ",4807.0380,N,011"
            + QByteArray::number(30.9916 + 0.0012 * i, 'f', 4).rightJustified(7, '0')
            + ",E,1,08,0.9," + QByteArray::number(altitudes[i], 'f', 1) + ",M,46.9,M,,");
        peer.writeDatagram(gga, QHostAddress::LocalHost, portNumber);
        QTest::qWait(250);
    }
    // Not every position makes it into a line offset (the computation smooths its start).
    ASSERT_TRUE(QTest::qWaitFor([&] { return offsets().size() >= 6; }, waitMs))
        << offsets().size() << " of " << m_recorder->dataItems().size() << " items";
    QTest::qWait(1000);
    const auto all = offsets();
    // The vessel crossed from one side of the line to the other; under load the first few
    // positions may not make it into offsets, so both sides are looked for in all of them.
    const auto [westmost, eastmost] = std::minmax_element(all.begin(), all.end(),
        [](const auto &a, const auto &b) { return a->lineValues[0] < b->lineValues[0]; });
    EXPECT_LT((*westmost)->lineValues[0], 0.0);
    EXPECT_GT((*eastmost)->lineValues[0], 0.0);

    // The indicator's marker sits where the newest cross-track offset puts it.
    const double newest = all.back()->lineValues[0];
    const auto expectedColumn = [&](int width) {
        const double c = indicator->settings().horRange;
        return int((c + std::clamp(newest, -c, c)) * width / (2.0 * c));
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const Display::LineContentReply *reply = indicator->lastReply();
            return reply && !reply->leftRightImage.isNull()
                && std::abs(markerColumn(reply->leftRightImage)
                       - expectedColumn(reply->leftRightImage.width()))
                <= 1;
        },
        waitMs))
        << "offset " << newest << " reply " << (indicator->lastReply() != nullptr) << " size "
        << (indicator->lastReply() ? indicator->lastReply()->leftRightImage.width() : -1) << "x"
        << (indicator->lastReply() ? indicator->lastReply()->leftRightImage.height() : -1)
        << " marker "
        << (indicator->lastReply() ? markerColumn(indicator->lastReply()->leftRightImage) : -2);

    // The graph's statistics of the ellipsoidal heights (GGA altitude + 46.9 m):
    // python3 statistics.mean 592.440, statistics.pstdev 0.211, min 592.100, max 592.800,
    // newest 592.300.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return graph->chart()->window(0).samples().size() >= 10; }, waitMs));
    const QStringList lines = graph->chart()->statisticsText(QString()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Name\tValue\tMean\tMin\tMax\tStdDev"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t592.300\t592.440\t592.100\t592.800\t0.211")))
        << lines[1].toStdString();

    // The profile's section is centred on the reference, and the vessel is drawn there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile->frame() != nullptr; }, waitMs));
    const auto &vessel = profile->vehicles().begin()->second;
    ASSERT_TRUE(vessel.holdsReference);
    const auto *at = vessel.position.getOffsetPosition(reference);
    ASSERT_NE(at, nullptr);
    EXPECT_NEAR(profile->frame()->x0(), at->easting, 1e-6);
    EXPECT_NEAR(profile->frame()->y0(), at->northing, 1e-6);
    ASSERT_FALSE(vessel.shapeCurves.empty());
    bool drawn = false;
    for (const QCPCurveEx *curve : vessel.shapeCurves)
        drawn = drawn || !curve->data().isEmpty();
    EXPECT_TRUE(drawn);
    m_window->resize(1400, 900);
    graph->findChild<QAction *>(QStringLiteral("actionZoomAll"))->trigger();
    profile->findChild<QAction *>(QStringLiteral("actionZoomAll"))->trigger();
    QTest::qWait(1200);
    Tvl::Testing::screenshot(*m_window, QStringLiteral("Orvix-graph-indicator-profile"));
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));

    // All three come back from the saved display set.
    m_window->close();
    closeWindow();
    ASSERT_NO_FATAL_FAILURE(openWindow(request));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            graph = m_window->findChild<Display::GraphWidget *>();
            indicator = m_window->findChild<Display::LineIndicatorWidget *>();
            profile = m_window->findChild<Display::ProfileWidget *>();
            return graph && indicator && profile;
        },
        waitMs));
    ASSERT_EQ(graph->selectedItems().size(), 1u);
    EXPECT_EQ(QString::fromLatin1(graph->selectedItems()[0].typedKey()), heightKey);
    EXPECT_EQ(profile->settings().referenceId, reference);
    EXPECT_EQ(indicator->settings().horRange, 10.0);
    LinePlanningHandling::instance().setPlannedLines(Tvl::Planning::PlannedLineList(), true);
}


// A recording of an AIS receiver: the own vessel's VDO and the VDM reports of three other
// vessels, with the survey configuration embedded. Replayed, the targets reach the AIS store
// with what gpsdecode reads from the same sentences, and the alert display paints its row; the
// raw file viewer lists the records and saves the embedded configuration, which loads equal
// to the original.
TEST_F(OrvixEndToEndTest, ReplayedAisSentencesFillTheTargetStoreTheAlertDisplayAndTheViewer)
{
    Tvl::Testing::ScopedHome home;
    ASSERT_TRUE(saveActiveDisplaySet({ 106 }));
    TargetAccess::instance().setCachePath(m_folder.filePath(QStringLiteral("AISTargetCache.bin")));

    m_driverFile = QStringLiteral("OrvixDrv_AIS.dll");
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { 2014 };
    m_adjustConfiguration = [](SurveyConfiguration &configuration) {
        for (auto &computation : configuration.computationSettings) {
            computation.positioning.PitchRollSystemID = -4;
            computation.positioning.HeadingSystemID = -1;
        }
        Tvl::SurveyConfig::AlertDef timeOut;
        timeOut.type = 1;
        timeOut.id = 1;
        timeOut.active = true;
        for (const auto *system : configuration.getSystems(positionKind)) {
            timeOut.dataId = QString::number(system->getId());
            timeOut.itemText = system->getName();
        }
        timeOut.useUpperLimit = true;
        timeOut.upperLimit = 30.0;
        configuration.alertSetup.alerts = { timeOut };
    };
    StartupRequest request;
    request.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(request.startConfiguration.isEmpty());
    QByteArray xml;
    {
        QFile written(request.startConfiguration);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        xml = written.readAll();
    }

    // gpsdecode -j of the same lines gives the values checked below.
    const QList<QByteArray> sentences = {
        "!AIVDO,1,1,,A,139>Jh@01BPlf1PKR6s3Q2n`0000,0*39",
        "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C",
        "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C",
        "!AIVDM,2,2,1,A,88888888880,2*25",
        "!AIVDM,1,1,,A,B3`l7@00=H4f0e7R495=8vg5h000,0*7A",
        "!AIVDM,1,1,,A,H3`l7@0ptu8@E:1`tp0000000000,0*35",
        "!AIVDM,1,1,,A,H3`l7@4U123401=@4ijkl01P6230,0*59",
    };
    const double start = std::floor(Tvl::OrvixShared::currentClockTime()) - 10.0;
    const QString file = m_folder.filePath(QStringLiteral("ais.tvlraw"));
    {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(file, true));
        writer.writeDataRecord(-1, 0, start, Tvl::Decode::compressConfigurationBlock(xml));
        double time = start;
        for (const QByteArray &sentence : sentences)
            writer.writeRawPacket(m_deviceId, 1, 0, time += 0.1, 50.0, sentence + "\r\n");
        writer.close();
    }
    request.replayFiles = QStringList { file };

    ASSERT_NO_FATAL_FAILURE(startWindow(request));
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    TargetAccess &store = TargetAccess::instance();
    // Until the last sentence, part B of the class B report, has reached the store.
    auto allReplayed = [&store] {
        const AisTargetList &list = store.lockTargets();
        const auto classB = list.targets().find(244123456u);
        const bool done = list.targets().size() >= 3 && classB != list.targets().end()
            && classB->second.staticPart.length > 0.0f;
        store.unlockTargets();
        return done;
    };
    EXPECT_TRUE(QTest::qWaitFor(allReplayed, waitMs));
    {
        const AisTargetList &list = store.lockTargets();
        const auto &targets = list.targets();
        const auto moored = targets.find(477553000u);
        const auto diadem = targets.find(351759000u);
        const auto classB = targets.find(244123456u);
        EXPECT_EQ(targets.count(211000001u), 0u); // the own vessel
        if (moored != targets.end()) {
            EXPECT_NEAR(moored->second.dynamicPart.longitude, -122.345833, 1e-6);
            EXPECT_NEAR(moored->second.dynamicPart.latitude, 47.582833, 1e-6);
            EXPECT_NEAR(moored->second.dynamicPart.heading, 181.0, 1e-4);
        } else {
            ADD_FAILURE() << "477553000 missing";
        }
        if (diadem != targets.end()) {
            EXPECT_EQ(diadem->second.staticPart.name.trimmed(), "EVER DIADEM");
            EXPECT_FLOAT_EQ(diadem->second.staticPart.length, 295.0f);
            EXPECT_FLOAT_EQ(diadem->second.staticPart.width, 32.0f);
        } else {
            ADD_FAILURE() << "351759000 missing";
        }
        if (classB != targets.end()) {
            EXPECT_NEAR(classB->second.dynamicPart.latitude, 52.654322, 1e-6);
            EXPECT_NEAR(classB->second.dynamicPart.speedOverGround, 5.3, 1e-4);
            EXPECT_EQ(classB->second.staticPart.name.trimmed(), "NOORDER ZON");
            EXPECT_FLOAT_EQ(classB->second.staticPart.length, 18.0f);
            EXPECT_FLOAT_EQ(classB->second.staticPart.width, 5.0f);
        } else {
            ADD_FAILURE() << "244123456 missing";
        }
        store.unlockTargets();
    }

    auto *alerts = m_window->findChild<AlertWidget *>();
    ASSERT_NE(alerts, nullptr);
    // The first row's box: green while the own vessel's positions are fresh, red once not.
    auto rowPainted = [alerts] {
        const QPixmap picture = alerts->pictureLabel()->pixmap(Qt::ReturnByValue);
        if (picture.isNull())
            return false;
        const QColor box = picture.toImage().pixelColor(12, 12);
        return box == QColor(Qt::green) || box == QColor(Qt::red);
    };
    EXPECT_TRUE(QTest::qWaitFor(rowPainted, waitMs));
    EXPECT_EQ(alerts->alertList().size(), 1);
    Tvl::Testing::screenshot(*m_window, QStringLiteral("orvix-ais-alerts"));
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));

    DiaTvlRawViewer viewer(m_folder.path(), nullptr, m_prompt);
    viewer.openFile(file);
    // The file header, the configuration and the seven sentences.
    EXPECT_EQ(viewer.table()->rowCount(), 2 + sentences.size());
    const QString saved = m_folder.filePath(QStringLiteral("embedded.xml"));
    ASSERT_TRUE(viewer.saveConfigurationAs(viewer.records().configuration(), saved));
    SurveyConfiguration original;
    SurveyConfiguration loaded;
    ASSERT_TRUE(original.loadFromFile(request.startConfiguration));
    ASSERT_TRUE(loaded.loadFromFile(saved));
    QByteArray originalBytes;
    QByteArray loadedBytes;
    ASSERT_TRUE(original.saveToByteArray(originalBytes));
    ASSERT_TRUE(loaded.saveToByteArray(loadedBytes));
    EXPECT_EQ(loadedBytes, originalBytes);
}

// A set of the numerical, ping result and echosounder displays; an NMEA peer gives the
// positions and a 7k sonar's data server the pings, which Orvix computes online with every
// sounder's depth blocked from 10 to 40 m. The status line follows the pings; a depth limit
// dragged on the plot goes to the main window as one change request and comes back, rounded,
// in the configuration the window distributes.
TEST_F(OrvixEndToEndTest, ThePingResultDisplayFollowsA7kPeerAndItsDraggedLimitReturns)
{
    Tvl::Testing::ScopedHome home;
    ASSERT_TRUE(saveActiveDisplaySet({102, 104, 107}));
    QTcpServer sonarServer;
    ASSERT_TRUE(sonarServer.listen(QHostAddress(QHostAddress::LocalHost), 0));
    qint32 sonarDevice = 0;
    qint32 sounderId = 0;
    m_deviceCount = 2;
    m_adjustConfiguration = [&](SurveyConfiguration &configuration) {
        const Tvl::OrvixShared::FolderDriverSource drivers;
        const Tvl::OrvixShared::DriverConfigBuilder builder(drivers);
        int32_t nextDeviceId = configuration.getMaxDeviceId();
        int32_t nextSystemId = configuration.getMaxSystemId();
        ASSERT_TRUE(builder.addDeviceForDriver(configuration, nextDeviceId, nextSystemId,
            QStringLiteral("OrvixDrv_ResonSeabat7K.dll"), true));
        sonarDevice = nextDeviceId;
        const auto *added = configuration.devices.getDevice(sonarDevice);
        ASSERT_NE(added, nullptr);
        Tvl::SurveyConfig::Devices::Device sonar = *added;
        sPortProperties tcp = sonar.getPortProperties();
        tcp.connectionType = Tvl::SurveyConfig::Devices::ConnectionTcpClient;
        tcp.networkIp = QStringLiteral("127.0.0.1");
        tcp.networkPorts = {sonarServer.serverPort()};
        tcp.portId = sonarDevice;
        sonar.setPortProperties(tcp);
        configuration.devices.insertOrReplace(sonar);
        for (const auto &system : configuration.getSystemsByDevice(sonarDevice))
            if (dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
                sounderId = system->getId();
        // No motion sensor: the vessel is taken as level, heading along its course.
        for (auto &computation : configuration.computationSettings)
            computation.positioning.PitchRollSystemID = -4;
        configuration.syncEsProcessingSettings();
        for (auto &es : configuration.esProcessingSettings)
            es.depthGate = {true, 10.0, 40.0};
    };
    ASSERT_NO_FATAL_FAILURE(startOnUdpDevice());
    ASSERT_NE(sounderId, 0);
    ASSERT_EQ(m_driverHandling->deviceChains().count(sonarDevice), 1u);
    Display::PingResultWidget *pings = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (pings = m_window->findChild<Display::PingResultWidget *>()) != nullptr;
    }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto &selected = pings->selection();
        return std::find(selected.begin(), selected.end(), sounderId) != selected.end();
    }, waitMs));
    // A window large enough for the plot to resolve the limit; a window manager may take its
    // time.
    m_window->resize(1400, 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pings->plot()->height() > 100; }, waitMs))
        << pings->plot()->height();
    ASSERT_NO_FATAL_FAILURE(switchOnline(true));
    QTcpSocket *sonar = Reson7kPeer::acceptSubscribedDriver(sonarServer, waitMs);
    ASSERT_NE(sonar, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(m_udpPort); }, waitMs));

    // Five beams, two detected deeper than 40 m. By hand, straight rays at 1500 m/s: sample
    // s of 30 kHz is s / 40 m away, so 1200 is 30 m (depths 30 cos 0.5 = 26.33 and
    // 30 cos 0.25 = 29.07) and 2000 is 50 m (depths 50 and 50 cos 0.5 = 43.88).
    const std::vector<Reson7kPeer::Detection> beams
        = {{-0.5f, 1200.0f}, {-0.25f, 1200.0f}, {0.0f, 2000.0f}, {0.25f, 1200.0f}, {0.5f, 2000.0f}};
    // The status line as it reads once the last ping, 1200, is drawn: the other sounding
    // system, the NMEA device's, has had no ping.
    QStringList numbers;
    QStringList counts;
    QStringList rejected;
    for (int id : pings->selection()) {
        numbers << (id == sounderId ? QStringLiteral("1200") : QStringLiteral("0"));
        counts << (id == sounderId ? QStringLiteral("5") : QStringLiteral("0"));
        rejected << (id == sounderId ? QStringLiteral("2") : QStringLiteral("0"));
    }
    const QString lastStatus = QStringLiteral("Ping Nr: ") + numbers.join(',')
        + QStringLiteral(" Beam Count: ") + counts.join(',') + QStringLiteral(" (Rejected:")
        + rejected.join(',') + QLatin1Char(')');
    // Fixes every 0.1 s, the vessel heading north at 5 m/s (0.5 m = 0.00027 minutes of
    // latitude a fix), a ping 50 ms after each of the first twenty but the first; then fixes
    // alone until the last ping is between two of them and drawn.
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    quint16 transmission = 1;
    const double start = Tvl::OrvixShared::currentClockTime() - 0.5;
    QElapsedTimer sending;
    sending.start();
    for (int fix = 0; sending.elapsed() < 20000 && (fix <= 20 || pings->statusText() != lastStatus);
         ++fix) {
        const double fixTime = start + 0.1 * fix;
        const QByteArray sentence = Reson7kPeer::ggaAt(fixTime, 0, 7.038 + 0.00027 * fix);
        ASSERT_EQ(peer.writeDatagram(sentence, QHostAddress::LocalHost, m_udpPort), sentence.size());
        if (fix >= 1 && fix <= 20) {
            const quint32 ping = quint32(1180 + fix);
            const double pingTime = fixTime + 0.05;
            for (const QByteArray &record : {Reson7kPeer::sonarSettings(ping, pingTime),
                     Reson7kPeer::rawDetections(ping, pingTime, beams)})
                sonar->write(Reson7kPeer::networkFrame(record, transmission++));
            sonar->flush();
        }
        QTest::qWait(100);
    }
    EXPECT_EQ(pings->statusText(), lastStatus);
    pings->findChild<QAction *>(QStringLiteral("actionZoomAll"))->trigger();
    Tvl::Testing::screenshot(*m_window, QStringLiteral("orvix-ping-result-7k"));

    // Drag the 10 m limit 6 cm deeper.
    Tvl::View::TvlProfilePlot *plot = pings->plot();
    auto &addIn = pings->blockingAddIn();
    ASSERT_EQ(addIn.pairs().size(), 1u);
    EXPECT_DOUBLE_EQ(addIn.pairs()[0]->min, 10.0);
    auto *track = pings->findChild<QAction *>(QStringLiteral("actionTrackData"));
    if (track->isChecked())
        track->trigger();
    const auto lowerLimitPixel = [&] {
        plot->replot(QCustomPlot::rpImmediateRefresh);
        int first = -1;
        int last = -1;
        for (int y = 0; y < plot->height(); ++y) {
            if (addIn.hitTest(QPoint(plot->width() / 2, y)) == std::make_pair(0, false)) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        // The middle of the band that catches the line.
        return first < 0 ? -1 : (first + last) / 2;
    };
    // Zoomed in on the limit, wherever the vessel's height puts it, in steps until a pixel is
    // well below a centimetre.
    plot->xAxis->setRange(-0.5, 0.5);
    plot->yAxis->setRange(-200.0, 200.0);
    int from = -1;
    for (double half : {20.0, 2.0, 0.2}) {
        from = lowerLimitPixel();
        ASSERT_GE(from, 0) << half;
        const double line = plot->yAxis->pixelToCoord(from);
        plot->yAxis->setRange(line - half, line + half);
    }
    from = lowerLimitPixel();
    ASSERT_GE(from, 0);
    ASSERT_GT(plot->height(), 100);
    const double fromHeight = plot->yAxis->pixelToCoord(from);
    const int to = plot->yAxis->coordToPixel(fromHeight - 0.06);
    m_recorder->clear();
    const auto event = [&](QEvent::Type type, int y, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(plot->width() / 2, y), QPointF(plot->width() / 2, y), button, buttons,
            Qt::NoModifier);
        e.setAccepted(false);
        if (type == QEvent::MouseMove)
            addIn.mouseMoveEvent(&e);
        else if (type == QEvent::MouseButtonPress)
            addIn.mousePressEvent(&e);
        else
            addIn.mouseReleaseEvent(&e);
    };
    event(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    event(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    event(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    event(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    const auto requests = [&] {
        int count = 0;
        for (const auto &item : m_recorder->dataItems())
            count += item->getKind() == 507 ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests() > 0; }, waitMs));
    const auto gate = [&] {
        for (const auto &es : m_window->surveyConfiguration().esProcessingSettings)
            if (es.getId() == sounderId)
                return es.depthGate;
        return Tvl::SurveyConfig::BlockingGate();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate().min == 10.1; }, waitMs)) << gate().min << " " << gate().max << " " << gate().enabled << " pair " << addIn.pairs()[0]->min << " " << addIn.pairs()[0]->max << " from " << from << " to " << to;
    EXPECT_DOUBLE_EQ(gate().max, 40.0);
    EXPECT_EQ(requests(), 1);
    // The distributed configuration draws the limit where it was left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return addIn.pairs().size() == 1 && addIn.pairs()[0]->min == 10.1; }, waitMs));
    Tvl::Testing::screenshot(*m_window, QStringLiteral("orvix-ping-result-drag"));
    ASSERT_NO_FATAL_FAILURE(switchOnline(false));
}

// The echosounder display of a running Orvix pairs the sounder's soundings and sample traces
// on the bus with its pings and paints the echogram, the trace plot beside it and the line.
TEST_F(OrvixEndToEndTest, TheEchosounderDisplayPaintsTheEchogramOfTheBusData)
{
    Tvl::Testing::ScopedHome home;
    ASSERT_TRUE(saveActiveDisplaySet({102, 107}));
    ASSERT_NO_FATAL_FAILURE(startOnUdpDevice());
    Display::ESWidget *echo = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (echo = m_window->findChild<Display::ESWidget *>()) != nullptr; }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return echo->settings().SbeSystem1 != 0; }, waitMs));
    const qint32 sounder = echo->settings().SbeSystem1;

    // Pings at 10 Hz over a bottom sloping from 11.25 m down. The worker takes the display's
    // channels with its first request, so they keep coming until the echogram has tiles.
    QElapsedTimer sending;
    sending.start();
    const double start = Tvl::OrvixShared::currentClockTime();
    for (int i = 0; sending.elapsed() < 15000 && (i < 50 || echo->traceLayer().levels().levels[0].isEmpty()); ++i) {
        QTest::qWait(20);
        const double t = start + i * 0.1;
        auto sbe = std::make_shared<Tvl::Data::RawDataSbe>();
        sbe->getSource().first = sounder;
        sbe->setDecodedTime(t);
        m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(
            0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(sbe)));
        auto sbp = std::make_shared<Tvl::Data::RawDataSbp>(sounder, 0);
        sbp->setDecodedTime(t);
        sbp->setSampleFrequency(10000.0);
        sbp->setSoundVelocity(1500.0);
        sbp->samples().resize(400);
        for (int j = 0; j < 400; ++j)
            sbp->samples()[size_t(j)] = float(std::abs(j - 150 - i % 100) < 8 ? 100 : j % 7);
        m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(
            0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(sbp)));
        auto ping = std::make_shared<Tvl::Data::PingResult>();
        ping->systemId = sounder;
        ping->time = t;
        Tvl::Data::PingBeam beam;
        beam.height = -(150.0 + i % 100) / 20000.0 * 1500.0;
        ping->beams.push_back(beam);
        ping->updateBeamsFromHeader();
        m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(0, ping));
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !echo->traceLayer().levels().levels[0].isEmpty(); }, waitMs));
    // Those sent before the worker knew the channels are not drawn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return echo->curves()[0]->dataCount() > 20; }, waitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return echo->tracePlot()->plottableCount() == 2; }, waitMs));
    echo->plot()->yAxis->setRange(-35.0, 2.0);
    echo->plot()->replot();
    Tvl::Testing::screenshot(*m_window, QStringLiteral("orvix-echosounder-bus"));
}
