#include "PortTestSupport.h"

#include "acquisition/io/DataQueue.h"
#include "acquisition/io/PortSerial.h"
#include "acquisition/io/ThreadHandler.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "platform/serialports/SerialPortNames.h"
#include "testing/ProcessCpu.h"
#include "testing/ReferenceTool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace Tvl::IO;
using namespace PortTestSupport;

namespace {

// What reached the handler's input queue, once anything has.
std::vector<DataMessage_Ptr> packetsOf(ThreadHandler &handler)
{
    std::vector<DataMessage_Ptr> packets;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (const DataMessage_Ptr &packet : handler.inputQueue()->takeAll())
                packets.push_back(packet);
            return !packets.empty();
        },
        waitMs));
    return packets;
}

using Tvl::Testing::processCpuSeconds;

// A pseudo-terminal pair made by socat stands in for a serial cable: the
// port opens one end as "COM3", the test talks through the other. The
// settings that map the name live in a scratch home folder.
class PortSerialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty()) {
            TVL_MISSING_TOOL("socat is not installed");
        }
        ASSERT_TRUE(m_folder.isValid());
        m_oldHome = qgetenv("HOME");
        m_hadHome = qEnvironmentVariableIsSet("HOME");
        qputenv("HOME", QFile::encodeName(m_folder.path()));

        m_portEnd = m_folder.filePath(QStringLiteral("port"));
        m_testEnd = m_folder.filePath(QStringLiteral("test"));
        m_socat.start(socat,
            { QStringLiteral("pty,raw,echo=0,link=") + m_portEnd,
                QStringLiteral("pty,raw,echo=0,link=") + m_testEnd });
        ASSERT_TRUE(m_socat.waitForStarted(waitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFile::exists(m_portEnd) && QFile::exists(m_testEnd); }, waitMs));

        const QString settingsFile = Tvl::Platform::serialPortSettingsFile();
        QDir().mkpath(QFileInfo(settingsFile).path());
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("SerialPorts/COM3"), m_portEnd);
        settings.setValue(QStringLiteral("SerialPorts/COM9"), m_folder.filePath("missing"));
        settings.sync();

        m_peer.setPortName(m_testEnd);
        ASSERT_TRUE(m_peer.open(QIODevice::ReadWrite)) << m_peer.errorString().toStdString();
    }

    void TearDown() override
    {
        m_peer.close();
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(waitMs);
        }
        if (m_hadHome) {
            qputenv("HOME", m_oldHome);
        } else {
            qunsetenv("HOME");
        }
        runDeferredDeletes();
    }

    static Tvl::SurveyConfig::Devices::sPortProperties serialDefinition(qint32 number)
    {
        Tvl::SurveyConfig::Devices::sPortProperties properties;
        properties.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
        properties.portId = 11;
        properties.serialPortNumber = number;
        properties.serialBaudRate = 9600;
        return properties;
    }

    void sendFromPeer(const char *text)
    {
        m_peer.write(text);
        m_peer.waitForBytesWritten(waitMs);
    }

    QTemporaryDir m_folder;
    QByteArray m_oldHome;
    bool m_hadHome = false;
    QString m_portEnd;
    QString m_testEnd;
    QProcess m_socat;
    QSerialPort m_peer;
};

TEST_F(PortSerialTest, OpensComThreeAndExchangesBytes)
{
    PortSerial port;
    port.setPacketizer(PacketizerNMEA(false));
    QSignalSpy connected(&port, &QPort::portIsConnected);
    ASSERT_TRUE(port.open(serialDefinition(3)));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(connected.count(), 1);
    EXPECT_EQ(port.portId(), 11);

    std::vector<std::string> packets;
    QObject::connect(&port, &QPort::hasNewData, &port, [&] {
        for (const auto &t : texts(port.read().packets)) {
            packets.push_back(t);
        }
    });
    sendFromPeer("\x07$GPGGA,1*00\r\n$GPZ");
    sendFromPeer("DA,2*00\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return packets.size() == 2; }, waitMs));
    EXPECT_EQ(packets, (std::vector<std::string> { "$GPGGA,1*00\r\n", "$GPZDA,2*00\r\n" }));

    EXPECT_TRUE(port.write(message("$PCMD,1\r\n")));
    QByteArray received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            received += m_peer.readAll();
            return received.size() >= 9;
        },
        waitMs));
    EXPECT_EQ(received, QByteArray("$PCMD,1\r\n"));

    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(port.write(message("late")));
}

TEST_F(PortSerialTest, NewPortCutsLinesWithoutStartMarker)
{
    PortSerial port;
    ASSERT_TRUE(port.open(serialDefinition(3)));
    std::vector<std::string> packets;
    QObject::connect(&port, &QPort::hasNewData, &port, [&] {
        for (const auto &t : texts(port.read().packets)) {
            packets.push_back(t);
        }
    });
    sendFromPeer("PTVL,1\r\nrest");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !packets.empty(); }, waitMs));
    EXPECT_EQ(packets, (std::vector<std::string> { "PTVL,1\r\n" }));
}

TEST_F(PortSerialTest, MissingDeviceStaysClosed)
{
    PortSerial port;
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    EXPECT_FALSE(port.open(serialDefinition(9)));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(port.write(message("x")));
    EXPECT_EQ(port.read().byteCount, 0);
    EXPECT_TRUE(port.close());
    EXPECT_EQ(disconnected.count(), 1);
}

// Another program reads the same line (a modem manager probing it): the port's reads now and
// then find nothing, which the serial library reports as a read error. The device is still
// there, so the port stays open and takes the next sentence.
TEST_F(PortSerialTest, AReadThatFindsNothingOnALiveLineKeepsThePortOpen)
{
    const int other = ::open(QFile::encodeName(m_portEnd).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    termios raw {};
    ASSERT_EQ(::tcgetattr(other, &raw), 0);
    cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(other, TCSANOW, &raw), 0);
    // Made before the port's own notifier, so it is served first and takes the bytes.
    auto thief = std::make_unique<QSocketNotifier>(other, QSocketNotifier::Read);
    QObject::connect(thief.get(), &QSocketNotifier::activated, thief.get(), [other] {
        char bytes[256];
        static_cast<void>(::read(other, bytes, sizeof bytes));
    });

    PortSerial port;
    port.setPacketizer(PacketizerNMEA(false));
    QSignalSpy errors(&port, &QPort::portError);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    ASSERT_TRUE(port.open(serialDefinition(3)));
    std::vector<std::string> packets;
    QObject::connect(&port, &QPort::hasNewData, &port, [&] {
        for (const auto &t : texts(port.read().packets)) {
            packets.push_back(t);
        }
    });
    for (int k = 0; k < 10; ++k) {
        sendFromPeer("$GPGGA,1*00\r\n");
        QTest::qWait(20);
    }
    thief.reset();
    ::close(other);

    sendFromPeer("$GPGGA,2*00\r\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::count(packets.begin(), packets.end(), "$GPGGA,2*00\r\n") == 1; },
        waitMs));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(disconnected.count(), 0);
}

TEST_F(PortSerialTest, LineSettingsOutsideTheSerialCodesAreRefused)
{
    const struct
    {
        qint32 dataBits;
        qint32 parity;
        qint32 stopBits;
        bool opens;
    } cases[] = {
        { 8, 0, 1, true },
        { 7, 2, 2, true },
        { 5, 5, 3, true },
        { 9, 0, 1, false },
        { 8, 1, 1, false },
        { 8, 0, 0, false },
    };
    for (const auto &c : cases) {
        PortSerial port;
        auto properties = serialDefinition(3);
        properties.serialDataBits = c.dataBits;
        properties.serialParity = c.parity;
        properties.serialStopBits = c.stopBits;
        EXPECT_EQ(port.open(properties), c.opens)
            << c.dataBits << " " << c.parity << " " << c.stopBits;
        EXPECT_EQ(port.isOpen(), c.opens);
    }
}

TEST_F(PortSerialTest, OpeningAgainClosesFirst)
{
    PortSerial port;
    ASSERT_TRUE(port.open(serialDefinition(3)));
    QSignalSpy connected(&port, &QPort::portIsConnected);
    QSignalSpy disconnected(&port, &QPort::portIsDisconnected);
    ASSERT_TRUE(port.open(serialDefinition(3)));
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_EQ(connected.count(), 1);
}

// The device goes away in the middle of a sentence (the adapter pulled out): the port closes
// itself instead of spinning on the hung-up line, says which device went silent and until
// when, and the other ports of the handler go on delivering.
TEST_F(PortSerialTest, ADeviceRemovedMidSentenceClosesItsPortAndIsNamed)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(loopback, 0));
    ThreadHandler handler;
    QSignalSpy failed(&handler, &ThreadHandler::portOpenFailed);
    QSignalSpy disconnected(&handler, &ThreadHandler::portIsDisconnected);
    QSignalSpy opened(&handler, &ThreadHandler::portIsOpen);
    std::vector<sPortEntry> entries(2);
    entries[0].properties = serialDefinition(3);
    entries[0].packetizer = std::make_shared<PacketizerNMEA>(false);
    entries[1].properties = networkDefinition(
        Tvl::SurveyConfig::Devices::ConnectionTcpClient, { server.serverPort() }, 12);
    entries[1].packetizer = std::make_shared<PacketizerNMEA>(false);
    ASSERT_TRUE(handler.startPorts(entries));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, waitMs));
    std::unique_ptr<QTcpSocket> other(server.nextPendingConnection());

    sendFromPeer("$GPGGA,1*00\r\n$GPGGA,2");
    EXPECT_EQ(texts(packetsOf(handler)), (std::vector<std::string> { "$GPGGA,1*00\r\n" }));

    // socat goes and takes the device's end with it.
    m_peer.close();
    m_socat.terminate();
    ASSERT_TRUE(m_socat.waitForFinished(waitMs));
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(3000);
    const double cpuShare
        = (processCpuSeconds() - cpuBefore) / (double(elapsed.elapsed()) / 1000.0);
    EXPECT_LT(cpuShare, 0.2);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, waitMs));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toInt(), 11);
    const QString reason = failed.at(0).at(1).toString();
    EXPECT_TRUE(reason.contains(QStringLiteral("COM3"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("silent until the ports are started again")))
        << reason.toStdString();
    EXPECT_TRUE(std::any_of(disconnected.begin(), disconnected.end(),
        [](const QList<QVariant> &arguments) { return arguments.at(0).toInt() == 11; }));

    // The rest goes on.
    other->write("$GPZDA,3*00\r\n");
    ASSERT_TRUE(other->waitForBytesWritten(waitMs));
    const std::vector<DataMessage_Ptr> packets = packetsOf(handler);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]->portId, 12);
    EXPECT_EQ(texts(packets), (std::vector<std::string> { "$GPZDA,3*00\r\n" }));
    handler.closeAll();
}

} // namespace
