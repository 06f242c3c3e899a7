#include "drivers/SerialSwitch/SerialSwitchPort.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverRuntime.h"
#include "acquisition/io/DataQueue.h"
#include "acquisition/io/ThreadHandler.h"
#include "decode/decoders/IDecoder.h"
#include "platform/serialports/SerialPortNames.h"
#include "surveyconfig/PortProperties.h"
#include "testing/ProcessCpu.h"
#include "testing/PtyPair.h"
#include "testing/ReferenceTool.h"

#include <QElapsedTimer>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

DriverPlugin &plugin()
{
    static DriverPlugin plugin(
        QStringLiteral("OrvixDrv_SerialSwitch.dll"), DriverFolder::programFolder());
    return plugin;
}

using Tvl::Testing::processCpuSeconds;

// Serial port COM<comNumber> as the switch's port.
sPortProperties serialOn(qint32 comNumber)
{
    sPortProperties properties;
    properties.connectionType = 1;
    properties.serialPortNumber = comNumber;
    return properties;
}

} // namespace

TEST(SerialSwitchPortTest, LinesBecomeGenericValuesAtSlotZero)
{
    EXPECT_EQ(SerialSwitchPort::switchSentence(1709294400.25, QSerialPort::ClearToSendSignal),
        QStringLiteral("$TVLMI,Version=2,TimeSec1970=1709294400.2500,Pos=LL,Heading=TRUEHEADING,"
                       "Generic1=0;1,Generic2=0;0,Generic3=0;0\r\n"));
    const QString all = SerialSwitchPort::switchSentence(0.0,
        QSerialPort::DataSetReadySignal | QSerialPort::DataCarrierDetectSignal
            | QSerialPort::RingIndicatorSignal);
    EXPECT_TRUE(all.endsWith(QStringLiteral(",Generic1=0;0,Generic2=0;1,Generic3=0;1\r\n")));
}

TEST(SerialSwitchPortTest, AMissingSerialPortDoesNotOpen)
{
    Tvl::Testing::ScopedHome home;
    SerialSwitchPort port;
    EXPECT_FALSE(port.open(serialOn(250)));
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.close());
}

TEST(SerialSwitchPortTest, OpenPollsTheLinesTenTimesASecondAtItsOwnRate)
{
    Tvl::Testing::PtyPair pair(12);
    if (pair.peerPath().isEmpty())
        TVL_MISSING_TOOL("socat is not installed");
    SerialSwitchPort port;
    QSignalSpy data(&port, &Tvl::IO::QPort::hasNewData);
    sPortProperties properties = serialOn(12);
    properties.serialBaudRate = 9600;
    properties.portId = 33;
    ASSERT_TRUE(port.open(properties));
    ASSERT_NE(port.serialPort(), nullptr);
    EXPECT_EQ(port.serialPort()->baudRate(), 115200);
    EXPECT_EQ(port.portId(), 33);

    QTest::qWait(550);
    const auto read = port.read();
    EXPECT_GE(read.packets.size(), 4u);
    EXPECT_LE(read.packets.size(), 7u);
    ASSERT_FALSE(read.packets.empty());
    const auto &bytes = read.packets.front()->bytes;
    const QString sentence = QString::fromLatin1(
        reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "^\\$TVLMI,Version=2,TimeSec1970=\\d+\\.\\d{4},Pos=LL,Heading=TRUEHEADING,"
                    "Generic1=0;[01],Generic2=0;[01],Generic3=0;[01]\r\n$"))
                    .match(sentence)
                    .hasMatch())
        << sentence.toStdString();

    // Nothing between close and the next open; then a fresh serial port.
    EXPECT_TRUE(port.close());
    EXPECT_EQ(port.serialPort(), nullptr);
    QTest::qWait(250);
    EXPECT_TRUE(port.read().packets.empty());
    ASSERT_TRUE(port.open(properties));
    QTest::qWait(250);
    EXPECT_FALSE(port.read().packets.empty());
}

// The switch box is unplugged: the port closes instead of spinning on the hung-up line, says
// which device went silent, and reads no made-up "all lines off" afterwards.
TEST(SerialSwitchPortTest, AnUnpluggedSwitchClosesItsPortAndIsNamed)
{
    auto pair = std::make_unique<Tvl::Testing::PtyPair>(12);
    if (pair->peerPath().isEmpty())
        TVL_MISSING_TOOL("socat is not installed");
    SerialSwitchPort port;
    QSignalSpy errors(&port, &Tvl::IO::QPort::portError);
    QSignalSpy disconnected(&port, &Tvl::IO::QPort::portIsDisconnected);
    ASSERT_TRUE(port.open(serialOn(12)));
    QTest::qWait(250);
    EXPECT_FALSE(port.read().packets.empty());

    pair.reset();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(3000);
    EXPECT_LT((processCpuSeconds() - cpuBefore) / (double(elapsed.elapsed()) / 1000.0), 0.2);

    ASSERT_EQ(errors.count(), 1);
    const QString reason = errors.at(0).at(1).toString();
    EXPECT_TRUE(reason.startsWith(QStringLiteral("COM12 ("))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("silent until the ports are started again")))
        << reason.toStdString();
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.serialPort(), nullptr);
    port.read();
    QTest::qWait(300);
    EXPECT_TRUE(port.read().packets.empty());
    EXPECT_TRUE(port.close());
    EXPECT_EQ(disconnected.count(), 1);
}

// Another program reads the switch's line (`stty min 1; cat`) while bytes come in on it: the
// port finds nothing to read then, but the line is there, so it stays open and goes on polling.
TEST(SerialSwitchPortTest, ASwitchWhoseLineAnotherProgramReadsStaysOpen)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root opens a tty that the port holds exclusively";
    Tvl::Testing::PtyPair pair(13);
    if (pair.peerPath().isEmpty())
        TVL_MISSING_TOOL("socat is not installed");
    SerialSwitchPort port;
    QSignalSpy errors(&port, &Tvl::IO::QPort::portError);
    QSignalSpy disconnected(&port, &Tvl::IO::QPort::portIsDisconnected);
    ASSERT_TRUE(port.open(serialOn(13)));

    QProcess other;
    other.setStandardInputFile(Tvl::Platform::serialDevicePath(QStringLiteral("COM13")));
    other.setStandardOutputFile(QProcess::nullDevice());
    other.start(
        QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("stty min 1; exec cat") });
    ASSERT_TRUE(other.waitForStarted(5000));
    QSerialPort device;
    device.setPortName(pair.peerPath());
    ASSERT_TRUE(device.open(QIODevice::ReadWrite));
    for (int i = 0; i < 50; ++i) {
        device.write("noise on the line\r\n");
        device.waitForBytesWritten(5000);
        QTest::qWait(20);
    }
    other.terminate();
    ASSERT_TRUE(other.waitForFinished(5000));

    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(disconnected.count(), 0);
    EXPECT_TRUE(port.isOpen());
    port.read();
    QTest::qWait(300);
    EXPECT_FALSE(port.read().packets.empty());
}

// As Orvix runs it: the driver's port in its own I/O thread. The loss goes out as the port's
// failure, and the handler stops cleanly afterwards.
TEST(OrvixDrvSerialSwitchTest, AnUnpluggedSwitchIsNamedByItsIOThread)
{
    auto pair = std::make_unique<Tvl::Testing::PtyPair>(14);
    if (pair->peerPath().isEmpty())
        TVL_MISSING_TOOL("socat is not installed");
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    Tvl::IO::ThreadHandler handler;
    QSignalSpy opened(&handler, &Tvl::IO::ThreadHandler::portIsOpen);
    QSignalSpy failed(&handler, &Tvl::IO::ThreadHandler::portOpenFailed);
    QSignalSpy disconnected(&handler, &Tvl::IO::ThreadHandler::portIsDisconnected);
    std::vector<Tvl::IO::sPortEntry> entries(1);
    entries[0].properties = d->getDefaultPortProperties();
    entries[0].properties.serialPortNumber = 14;
    entries[0].properties.portId = 7;
    entries[0].port = d->createInstance({}).port;
    ASSERT_TRUE(handler.startPorts(entries));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.inputQueue()->takeAll().empty(); }, 5000));

    pair.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, 5000));
    EXPECT_EQ(failed.at(0).at(0).toInt(), 7);
    EXPECT_TRUE(failed.at(0).at(1).toString().startsWith(QStringLiteral("COM14 (")))
        << failed.at(0).at(1).toString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return disconnected.count() == 1; }, 5000));
    handler.inputQueue()->takeAll();
    QTest::qWait(300);
    EXPECT_TRUE(handler.inputQueue()->takeAll().empty());
    handler.closeAll();
}

TEST(OrvixDrvSerialSwitchTest, AnswersItsDefaultsAndSystem)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.SerialSwitch"));
    EXPECT_EQ(d->getName(), QStringLiteral("Serial Switch"));
    EXPECT_FALSE(d->getIcon().isNull());
    EXPECT_EQ(d->getDeviceType(), 64);
    EXPECT_EQ(d->getSupportedPortTypes(), 1);
    EXPECT_EQ(d->getDefaultDeviceSettings().timeTagMethod, 1);
    EXPECT_EQ(d->getDefaultPortProperties().connectionType, 1);
    EXPECT_EQ(d->getDefaultPortProperties().serialPortNumber, 1);
    const auto systems = d->getSystemDefinitions({});
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].name, QStringLiteral("Switches"));
    ASSERT_EQ(systems[0].observations.size(), 3);
    EXPECT_EQ(systems[0].observations[2].name, QStringLiteral("DCD"));
    EXPECT_EQ(systems[0].observations[2].obsType, 40);
    DriverRuntime runtime = d->createInstance({});
    EXPECT_EQ(runtime.decoder->kind(), 122);
    ASSERT_TRUE(runtime.port);
    EXPECT_TRUE(runtime.port->isPseudoPort());
}
