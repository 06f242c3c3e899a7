#include "DriverHandlingFixture.h"

#include "acquisition/items/LinePlanning.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/VehiclePosResult.h"
#include "data/IRawData.h"
#include "platform/serialports/SerialPortNames.h"
#include "testing/ReferenceTool.h"
#include "testing/TestLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

using namespace DataHandlingTestSupport;
using Tvl::SurveyConfig::SurveyConfiguration;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 gnssDeviceId = 3;

// A survey configuration of one NMEA device with a positioning system, read
// through a driver of the test, from the device's port to the bus.
class DeviceToBusTest : public DriverHandlingFixture
{
protected:
    void SetUp() override
    {
        DriverHandlingFixture::SetUp();
        m_drivers->add(QStringLiteral("OrvixDrv_NMEA.dll"));
        addDriverHandling();
    }

    // Applies the configuration as the main window sends it, and goes online.
    void goOnline(const sPortProperties &port)
    {
        auto configuration = std::make_shared<SurveyConfiguration>();
        configuration->devices.insertOrReplace(nmeaDevice(gnssDeviceId, port));
        m_systemId = addPositionSystems(*configuration, { gnssDeviceId }).at(0);
        const auto message = std::make_shared<Tvl::OrvixShared::Message_SurveyConfig>(
            configurationMessage(*configuration, 1));
        m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(99, message));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return m_driverHandling->configurationId() == 1; }, waitMs));
        m_driverHandling->startIO();
        ASSERT_TRUE(waitOnline(true));
    }

    // Sends a GGA of the current second; checks its arrival on the bus.
    void expectSentenceOnBus(const std::function<void(const QByteArray &)> &send)
    {
        const double before = Tvl::OrvixShared::currentClockTime();
        const qint64 second = static_cast<qint64>(std::floor(before));
        const QByteArray sentence = ggaAt(second);
        m_recorder->clear();
        send(sentence);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_recorder->dataItems().size() >= 2; }, waitMs));
        const double after = Tvl::OrvixShared::currentClockTime();

        const auto items = m_recorder->dataItems();
        ASSERT_EQ(kindsOf(items), (std::vector<qint32> { 503, 504 }));
        const auto position = parsedItemOf(items[0]);
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->getKind(), positionKind);
        EXPECT_EQ(position->getSourceId(), m_systemId);
        // Received between sending and seeing it; a serial read spreads the
        // times of its bytes back over their transmission.
        EXPECT_GE(position->getTimeTag(), before - 0.5);
        EXPECT_LE(position->getTimeTag(), after);
        EXPECT_DOUBLE_EQ(position->getDecodedTime(), double(second));
        EXPECT_DOUBLE_EQ(position->getTime(), double(second));

        const auto raw = rawDataOf(items[1]);
        ASSERT_NE(raw, nullptr);
        ASSERT_EQ(raw->packets.size(), 1u);
        EXPECT_EQ(raw->packets[0]->portId, gnssDeviceId);
        EXPECT_DOUBLE_EQ(raw->packets[0]->systemTime, position->getTimeTag());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(raw->packets[0]->bytes.data()),
                      int(raw->packets[0]->bytes.size())),
            sentence);
        ASSERT_EQ(raw->decoded.size(), 1u);
        ASSERT_EQ(raw->decoded[0].items.size(), 1u);
        EXPECT_EQ(raw->decoded[0].items[0].get(), position.get());

        // The next status counts the packet and the item.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto statuses = m_recorder->statuses();
                return !statuses.empty() && statuses.back()->deviceCounters.count(gnssDeviceId)
                    && statuses.back()->systemCounters.count(m_systemId);
            },
            waitMs));
        const auto status = m_recorder->statuses().back();
        EXPECT_TRUE(status->online);
        EXPECT_EQ(status->deviceCounters.at(gnssDeviceId).count, 1);
        EXPECT_EQ(status->deviceCounters.at(gnssDeviceId).total, sentence.size());
        EXPECT_EQ(status->systemCounters.at(m_systemId).at(positionKind).count, 1);
    }

    qint32 m_systemId = 0;
};

} // namespace

TEST_F(DeviceToBusTest, SentencesSentToAUdpPortReachTheBus)
{
    const quint16 portNumber = freeUdpPorts(1);
    ASSERT_NE(portNumber, 0);
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { portNumber };
    goOnline(port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return udpPortIsBound(portNumber); }, waitMs));

    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    expectSentenceOnBus([&](const QByteArray &sentence) {
        ASSERT_EQ(
            peer.writeDatagram(sentence, QHostAddress::LocalHost, portNumber), sentence.size());
    });

    m_driverHandling->stopIO();
    EXPECT_TRUE(waitOnline(false));
}

TEST_F(DeviceToBusTest, SentencesWrittenToASerialPortReachTheBus)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty())
        TVL_MISSING_TOOL("socat is not installed");

    // The settings that map the port name live in a scratch home folder.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString portEnd = home.filePath(QStringLiteral("port"));
    const QString peerEnd = home.filePath(QStringLiteral("peer"));
    QProcess pair;
    pair.start(socat,
        { QStringLiteral("pty,raw,echo=0,link=") + portEnd,
            QStringLiteral("pty,raw,echo=0,link=") + peerEnd });
    ASSERT_TRUE(pair.waitForStarted(waitMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(portEnd) && QFile::exists(peerEnd); }, waitMs));
    {
        const QString settingsFile = Tvl::Platform::serialPortSettingsFile();
        ASSERT_TRUE(settingsFile.startsWith(home.path()));
        QDir().mkpath(QFileInfo(settingsFile).path());
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("SerialPorts/COM17"), portEnd);
    }

    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.serialPortNumber = 17;
    port.serialBaudRate = 115200;
    goOnline(port);

    QSerialPort peer(peerEnd);
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite)) << peer.errorString().toStdString();
    expectSentenceOnBus([&](const QByteArray &sentence) {
        ASSERT_EQ(peer.write(sentence), sentence.size());
        ASSERT_TRUE(peer.waitForBytesWritten(waitMs));
    });

    m_driverHandling->stopIO();
    EXPECT_TRUE(waitOnline(false));
    peer.close();
    pair.terminate();
    pair.waitForFinished(waitMs);
    qputenv("HOME", oldHome);
}

// The test driver plug-in of the program folder: its worker echoes every bus
// message on its device's port, which the data handling writes out.
class DriverPluginTest : public DriverHandlingFixture
{
protected:
    // A loopback port whose output the peer reads.
    sPortProperties portReadByPeer()
    {
        const quint16 portNumber = freeUdpPorts(2);
        EXPECT_NE(portNumber, 0);
        EXPECT_TRUE(peer.bind(QHostAddress::LocalHost, static_cast<quint16>(portNumber + 1)));
        sPortProperties port;
        port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
        port.networkIp = QStringLiteral("127.0.0.1");
        port.networkPorts = { portNumber };
        port.networkOutputPortOffset = 1;
        return port;
    }

    QUdpSocket peer;
};

TEST_F(DriverPluginTest, WorkerOfALoadedPluginWritesToItsDevicePort)
{
    DriverHandling *drivers = addDriverHandling(true);
    auto device = nmeaDevice(4, portReadByPeer());
    device.setDllName(QStringLiteral("OrvixDrv_TestEcho.dll"));
    auto settings = device.getDriverSettings();
    settings.detailedSettings.insert(QStringLiteral("EchoPrefix"), QStringLiteral("kind "));
    device.setDriverSettings(settings);
    auto configuration = std::make_shared<SurveyConfiguration>();
    configuration->devices.insertOrReplace(device);

    ASSERT_TRUE(drivers->applyConfiguration(configuration, 1));
    ASSERT_EQ(drivers->workers().size(), 1u);
    EXPECT_EQ(drivers->workers().at(4).driverName, QStringLiteral("OrvixDrv_TestEcho.dll"));
    ASSERT_EQ(drivers->deviceChains().size(), 1u);
    drivers->startIO();
    ASSERT_TRUE(waitOnline(true));

    // Every raw data status reaches the worker, which answers on the port.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, waitMs));
    EXPECT_EQ(peer.receiveDatagram().data(), QByteArray("kind 502"));

    drivers->stopIO();
    EXPECT_TRUE(waitOnline(false));
}

// A configuration applied while a line is active: the autopilot output's worker is rebuilt
// with the planning, so its first sentence steers along the line.
TEST_F(DriverPluginTest, AutopilotOutputSteersAlongTheActiveLineAfterAnApply)
{
    DriverHandling *drivers = addDriverHandling(true);

    Tvl::Planning::PlannedLineList lines;
    Tvl::Planning::PlannedLine east;
    east.setName(QStringLiteral("East"));
    east.setVertices(Tvl::Testing::lineOf({ { 0, 0, 0 }, { 100, 0, 0 } }), 0.0);
    lines.setActiveLine(lines.addLine(east, true));
    m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(0,
        std::make_shared<Tvl::OrvixShared::LinePlanning>(
            lines, Tvl::Planning::PlannedLine(), false, 0)));
    QCoreApplication::sendPostedEvents();

    auto device = nmeaDevice(6, portReadByPeer());
    device.setDllName(QStringLiteral("OrvixDrv_AutoPilotOutput.dll"));
    auto settings = device.getDriverSettings();
    // Steering of offset location 5, APB only, metres with two decimals, unthrottled.
    settings.detailedSettings = { { QStringLiteral("LocationID"), 5 },
        { QStringLiteral("MaxOutputRate"), 0.0 }, { QStringLiteral("DistanceUnit"), 100 },
        { QStringLiteral("DistancePrecision"), 2 }, { QStringLiteral("TalkerID"), QStringLiteral("GP") },
        { QStringLiteral("UseMessageCount"), 1 }, { QStringLiteral("UsedMessage1"), 10281 } };
    device.setDriverSettings(settings);
    auto configuration = std::make_shared<SurveyConfiguration>();
    configuration->devices.insertOrReplace(device);
    ASSERT_TRUE(drivers->applyConfiguration(configuration, 1));
    ASSERT_EQ(drivers->workers().size(), 1u);
    drivers->startIO();
    ASSERT_TRUE(waitOnline(true));
    // The worker learns from the raw data status that the output runs.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !m_recorder->statuses().empty() && m_recorder->statuses().back()->online; },
        waitMs));
    QTest::qWait(100);

    // 10 m right of the eastward line; its end lies at atan(50 / 10) = 78.69 degrees.
    auto *position = new Tvl::Data::VehiclePosResult;
    Tvl::Data::VehicleOffsetPosition offset;
    offset.offsetId = 5;
    offset.easting = 50;
    offset.northing = -10;
    position->offsetPositions.push_back(offset);
    m_recorder->sendMessage(Tvl::OrvixShared::OrvixMessage(0, position));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.hasPendingDatagrams(); }, waitMs));
    const QByteArray sentence = peer.receiveDatagram().data();
    EXPECT_TRUE(sentence.startsWith("$GPAPB,A,A,10.00,L,M,V,V,90.0,T,East,78.7,T,78.7,T,D*"))
        << sentence.toStdString();

    drivers->stopIO();
    EXPECT_TRUE(waitOnline(false));
}
