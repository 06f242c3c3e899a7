/*
 * Runs the driver test widget against real ports and reads what it prints. NmeaSetup supplies a
 * device with its systems, a test gives it a UDP or serial port, hands it to setupTest, shows the
 * window and waits for the port to open before sending anything. Data comes from socat, either as
 * UDP or through a pty pair, and the output is polled while the event loop runs. The last test
 * compares IOFactory's adaptor list with that of the system's ip command.
 */
#include "acquisition/drivers/DriverConfiguration.h"
#include "platform/serialports/SerialPortNames.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/IOFactory.h"
#include "surveyconfig/widgets/TestDriverWidget.h"
#include "testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUdpSocket>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using Tvl::SurveyConfigWidgetsIO::IOFactory;
using Tvl::SurveyConfigWidgetsIO::TestDriverWidget;

namespace {

// The number behind the asterisk is the XOR of the characters between $ and *, which is
// hexadecimal 47 here. The second sentence differs in nothing but that number.
const QByteArray kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
const QByteArray kGgaBadSum = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48\r\n";

quint16 freeUdpPort()
{
    QUdpSocket socket;
    // Port 0 lets the system choose a free port. The socket closes on return, which leaves the
    // number for the widget to bind.
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

// Sends the bytes as one datagram (socat reads its input in blocks larger than these).
void socatSend(const QByteArray &bytes, quint16 port)
{
    QProcess socat;
    socat.start(QStringLiteral("socat"),
        { QStringLiteral("-u"), QStringLiteral("STDIN"),
            QStringLiteral("UDP-SENDTO:127.0.0.1:%1").arg(port) });
    // A failed ASSERT leaves this function but not the calling test, which then goes on to its own
    // wait.
    ASSERT_TRUE(socat.waitForStarted(5000));
    socat.write(bytes);
    // socat ends when its input ends; without this the wait below would run into its timeout.
    socat.closeWriteChannel();
    ASSERT_TRUE(socat.waitForFinished(5000));
    EXPECT_EQ(socat.exitCode(), 0) << socat.readAllStandardError().toStdString();
}

// An NMEA device with its default systems on a vessel.
struct NmeaSetup
{
    SurveyConfiguration config = Creator().createConfiguration(QStringLiteral("Boat"));
    int32_t deviceId = 0;

    NmeaSetup()
    {
        int32_t nextDevice = 6;
        int32_t nextSystem = 100;
        EXPECT_TRUE(Tvl::OrvixShared::addDeviceForDriver(
            config, nextDevice, nextSystem, QStringLiteral("OrvixDrv_NMEA.dll"), true));
        // Read after the call, as the other members find the device and its systems by this id.
        deviceId = nextDevice;
        config.prepareAfterLoad();
    }
    // The lookup is dereferenced unchecked, so deviceId must name a device in config. Changes made
    // through the reference stay in config.
    Devices::Device &device() { return *config.devices.getDevice(deviceId); }
    // Call it before setupTest, which is handed the device with its port settings. The port id is
    // the device's id, the number the tests expect in the header of a packet.
    void setUdp(quint16 port)
    {
        Devices::sPortProperties udp;
        udp.connectionType = Devices::ConnectionUdpClient;
        udp.networkIp = QStringLiteral("127.0.0.1");
        udp.networkPorts = { port };
        udp.portId = deviceId;
        device().setPortProperties(udp);
    }
    void setCheckSum(int use)
    {
        // The settings are read, changed and written back as a whole, so the other driver settings
        // keep their values.
        Devices::sDriverSettings settings = device().getDriverSettings();
        settings.useCheckSum = use;
        device().setDriverSettings(settings);
    }
    SystemCollection systems() const
    {
        SystemCollection list;
        for (const SystemBase_Ptr &system : config.getSystemsByDevice(deviceId))
            list.append(system);
        return list;
    }
};

// The widget in its window, as the device page shows it.
class TestDriverWidgetTest : public ::testing::Test
{
protected:
    TestDriverWidgetTest()
    {
        // Adding the widget to the window's layout makes the window its parent, and the window
        // deletes it. The tests must not.
        widget = new TestDriverWidget;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(widget);
    }

    QString output() const { return widget->findChild<QPlainTextEdit *>(QStringLiteral("teData"))->toPlainText(); }
    QStringList outputLines() const { return output().split(QLatin1Char('\n')); }
    // Looks for the text every 20 ms, up to 250 times by default, and once more when the time is
    // up. QTest::qWait runs the event loop, without which the widget could neither receive nor
    // print. The whole output is searched, so a text printed earlier counts at once; wait for
    // something new after each step.
    bool waitFor(const QString &text, int ms = 5000) const
    {
        for (int waited = 0; waited < ms; waited += 20) {
            if (output().contains(text))
                return true;
            QTest::qWait(20);
        }
        return output().contains(text);
    }

    QDialog window;
    TestDriverWidget *widget;
};

TEST_F(TestDriverWidgetTest, UdpPacketsPrintedWithHeaderTextAndDecoding)
{
    NmeaSetup setup;
    const quint16 port = freeUdpPort();
    setup.setUdp(port);
    EXPECT_TRUE(widget->setupTest(setup.device(), Devices::Device(), setup.systems()));
    EXPECT_EQ(window.windowTitle(), "Driver Testing - Device:" + setup.device().getName());
    EXPECT_EQ(widget->findChild<QLineEdit *>(QStringLiteral("edtParams"))->text(),
        QStringLiteral("UDP 127.0.0.1:%1").arg(port));
    // The same devices again: the running test goes on.
    EXPECT_FALSE(widget->setupTest(setup.device(), Devices::Device(), setup.systems()));
    window.show();
    ASSERT_TRUE(waitFor("Port was opened/connected OK"));

    // Taken in UTC, as the header's arrival time is compared with it below.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    socatSend(kGga, port);
    ASSERT_TRUE(waitFor("Decoding OK"));
    const QStringList lines = outputLines();
    // The search gives the index of a line that matches as a whole, or -1. The size counts the CR
    // LF too: 65 characters and 2 for the line ending make 67 bytes.
    const int header = lines.indexOf(QRegularExpression(QStringLiteral(
        "^------------------------------ Port:%1 Arrival Time:(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d) "
        "Size:%2 bytes ------------------------------$")
                                                      .arg(setup.deviceId)
                                                      .arg(kGga.size())));
    ASSERT_GE(header, 0) << output().toStdString();
    // "Time:" is 5 characters long and the time behind it, hh:mm:ss.zzz, is 12.
    const QTime arrival = QTime::fromString(lines.at(header).mid(lines.at(header).indexOf("Time:") + 5, 12),
        QStringLiteral("hh:mm:ss.zzz"));
    EXPECT_LE(std::abs(arrival.msecsTo(before.time())), 5000);
    // The sentence, the decoding result and the slot line follow the header in this order. value()
    // gives an empty string past the last line, so short output fails the check instead of
    // stopping the program.
    EXPECT_EQ(lines.value(header + 1), QString::fromLatin1(kGga).trimmed());
    EXPECT_TRUE(lines.value(header + 2).startsWith("Decoding OK, MessageType = NMEA GGA Position, Record Count: "))
        << lines.value(header + 2).toStdString();
    EXPECT_TRUE(lines.value(header + 3).startsWith("Raw Slot ID = ")) << lines.value(header + 3).toStdString();
    window.resize(900, 500);
    EXPECT_FALSE(Tvl::Testing::screenshot(window, QStringLiteral("TestDriverWidget")).isNull());
}

TEST_F(TestDriverWidgetTest, FailedChecksumIsShown)
{
    NmeaSetup setup;
    const quint16 port = freeUdpPort();
    setup.setUdp(port);
    // Has to be set before setupTest is handed the device. The sentence sent below ends in 48
    // where its characters give 47.
    setup.setCheckSum(2);
    widget->setupTest(setup.device(), Devices::Device(), setup.systems());
    window.show();
    ASSERT_TRUE(waitFor("Port was opened/connected OK"));
    socatSend(kGgaBadSum, port);
    ASSERT_TRUE(waitFor("CHECKSUM FAILED!"));
    const QStringList lines = outputLines();
    // The pattern must cover the whole line, hence the .* at its end.
    const int failed = lines.indexOf(QRegularExpression(QStringLiteral("CHECKSUM FAILED! \\(MessageType = .*")));
    ASSERT_GE(failed, 0);
    EXPECT_TRUE(lines.value(failed + 1).startsWith(" Group ID:")) << lines.value(failed + 1).toStdString();
    EXPECT_TRUE(lines.value(failed + 1).endsWith(")"));
}

TEST_F(TestDriverWidgetTest, ALargeBatchKeepsTheNewest250AndWarns)
{
    NmeaSetup setup;
    const quint16 port = freeUdpPort();
    setup.setUdp(port);
    // Without decoding lines the output holds the packets alone, and the last check relies on
    // that.
    widget->findChild<QCheckBox *>(QStringLiteral("cbShowDecodingInfo"))->setChecked(false);
    widget->setupTest(setup.device(), Devices::Device(), setup.systems());
    window.show();
    ASSERT_TRUE(waitFor("Port was opened/connected OK"));

    QByteArray sentences;
    // 300 sentences are 50 more than the widget keeps, so the warning must appear and 250 must
    // remain.
    for (int i = 0; i < 300; ++i)
        sentences += kGga;
    // The window takes nothing until all have arrived: one batch of 300.
    socatSend(sentences, port);
    // Blocks the thread without running events, unlike the qWait in waitFor, so the data piles up
    // unread.
    QThread::msleep(500);
    ASSERT_TRUE(waitFor("WARNING: NOT ALL DATA PACKETS ARE SHOWN - TOO MUCH DATA"));
    EXPECT_EQ(output().count("------------------------------ Port:"), 250);
    EXPECT_EQ(output().count(QString::fromLatin1(kGga).trimmed()), 250);
    EXPECT_FALSE(output().contains("Decoding OK"));
}

// A pty pair standing for a serial device on COM9; the test writes to the device's end.
class TestDriverWidgetSerialTest : public TestDriverWidgetTest
{
protected:
    void SetUp() override
    {
        // The widget opens this end under the name COM9, while the test writes to the other one.
        const QString ours = dir.filePath(QStringLiteral("ptyA"));
        theirs = dir.filePath(QStringLiteral("ptyB"));
        socat.start(QStringLiteral("socat"),
            { QStringLiteral("PTY,raw,echo=0,link=") + ours,
                QStringLiteral("PTY,raw,echo=0,link=") + theirs });
        ASSERT_TRUE(socat.waitForStarted(5000));
        // A started socat has not necessarily made its links yet, so both are waited for, up to 5
        // seconds.
        for (int waited = 0;
             waited < 5000 && !(QFileInfo::exists(ours) && QFileInfo::exists(theirs)); waited += 20)
            QTest::qWait(20);
        ASSERT_TRUE(QFileInfo::exists(theirs));
        {
            // COM9 is the pty in the suite's settings of this test's own home.
            QDir().mkpath(QFileInfo(Tvl::Platform::serialPortSettingsFile()).path());
            // The inner scope ends the life of the settings object, which writes the file before
            // the widget looks up COM9.
            QSettings settings(Tvl::Platform::serialPortSettingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("SerialPorts/COM9"), ours);
        }

        Devices::sPortProperties serial;
        serial.connectionType = Devices::ConnectionSerial;
        serial.serialPortNumber = 9;
        serial.serialBaudRate = 9600;
        serial.portId = setup.deviceId;
        setup.device().setPortProperties(serial);
        widget->setupTest(setup.device(), Devices::Device(), setup.systems());
        window.show();
        ASSERT_TRUE(waitFor("Port was opened/connected OK"));
        peer.setFileName(theirs);
        // Unbuffered, so a written sentence goes to the pty at once.
        ASSERT_TRUE(peer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    }

    // Also runs after the test that has already closed the peer and ended socat; the repeated
    // calls then have nothing left to do.
    void TearDown() override
    {
        window.hide();
        peer.close();
        socat.terminate();
        socat.waitForFinished(3000);
    }

    // Declared before socat and peer and so destroyed after them: the folder with the links
    // outlasts both.
    QTemporaryDir dir;
    QString theirs;
    QProcess socat;
    QFile peer;
    NmeaSetup setup;
};

TEST_F(TestDriverWidgetSerialTest, SerialPortThroughAPtyPair)
{
    // The 9 and the 9600 come from SetUp, which sets none of the other three values.
    EXPECT_EQ(
        widget->findChild<QLineEdit *>(QStringLiteral("edtParams"))->text(), "COM9:9600,0,8,1");
    peer.write(kGga);
    peer.flush();
    EXPECT_TRUE(waitFor("Decoding OK, MessageType = NMEA GGA Position")) << output().toStdString();
    EXPECT_TRUE(output().contains(QString::fromLatin1(kGga).trimmed()));
}

// The device goes away (the adapter pulled out): the output says which port went silent and
// why, not only that the port failed.
TEST_F(TestDriverWidgetSerialTest, ALostDeviceIsShownWithThePortsReason)
{
    peer.write(kGga);
    peer.flush();
    // Proves that the port was delivering data before the device is taken away.
    ASSERT_TRUE(waitFor("Decoding OK"));
    peer.close();
    // Both ptys vanish with socat, which is how a pulled adapter looks to the port.
    socat.terminate();
    ASSERT_TRUE(socat.waitForFinished(5000));
    EXPECT_TRUE(waitFor("Port failed to open or connect.")) << output().toStdString();
    // The failure line comes after the reason, so once it has been seen both are there. The $
    // demands that these two are the last lines; the text in brackets may be anything but empty.
    const QRegularExpression reason(QStringLiteral(
        "\\nCOM9 \\(.+\\) went silent: the device is gone; it stays silent until the ports "
        "are started again\\nPort failed to open or connect\\.$"));
    EXPECT_TRUE(reason.match(output()).hasMatch()) << output().toStdString();
}

TEST_F(TestDriverWidgetTest, SharedPortReadsTheOtherDevicePortUnderItsOwnId)
{
    NmeaSetup setup;
    const quint16 port = freeUdpPort();
    setup.setUdp(port);
    // A copy, so the snooper uses the same driver; its id, name and port are then replaced.
    Devices::Device snooper = setup.device();
    snooper.setId(setup.deviceId + 1);
    snooper.setName(QStringLiteral("Snooper"));
    Devices::sPortProperties snoop;
    snoop.connectionType = Devices::ConnectionSnoop;
    // For a snooping port this list holds the id of the device that owns the port, not a network
    // port number.
    snoop.networkPorts = { setup.deviceId };
    snoop.portId = snooper.getId();
    snooper.setPortProperties(snoop);
    // The second argument is the device whose port is read; the other tests pass an empty one
    // there. The empty list of systems leads to the warning checked at the end.
    EXPECT_TRUE(widget->setupTest(snooper, setup.device(), SystemCollection()));
    EXPECT_EQ(widget->findChild<QLineEdit *>(QStringLiteral("edtParams"))->text(),
        QStringLiteral("UDP 127.0.0.1:%1 <Shared Port>").arg(port));
    window.show();
    EXPECT_TRUE(output().contains("Driver will read from other Device:" + setup.device().getName()));
    ASSERT_TRUE(waitFor("Port was opened/connected OK"));
    socatSend(kGga, port);
    ASSERT_TRUE(waitFor("Decoding OK"));
    EXPECT_TRUE(output().contains(QStringLiteral("Port:%1 Arrival Time:").arg(snooper.getId())));
    EXPECT_TRUE(output().contains("WARNING: NO SYSTEM FOUND FOR THIS DATA"));
}

TEST_F(TestDriverWidgetTest, MissingDriverAndUnknownPort)
{
    Devices::Device missing;
    missing.setId(3);
    missing.setName(QStringLiteral("Lost"));
    missing.setDllName(QStringLiteral("OrvixDrv_NotInstalled.dll"));
    EXPECT_FALSE(widget->setupTest(missing, Devices::Device(), SystemCollection()));
    EXPECT_TRUE(output().contains("Error: Failed to load Driver"));
    EXPECT_EQ(window.windowTitle(), "ERROR - COULD NOT LOAD DRIVER");
    // Lets the event loop run for a moment, as the decoder message is expected at least twice by
    // then.
    QTest::qWait(100);
    EXPECT_GE(output().count("Decoder could not be created!! Check the driver!"), 2);

    NmeaSetup setup;
    Devices::sPortProperties none;
    none.connectionType = Devices::ConnectionUnknown;
    setup.device().setPortProperties(none);
    // This device's driver loads, but it has no usable port type. The widget is the one used above
    // and may still show the earlier errors, so the end of the output is checked.
    EXPECT_FALSE(widget->setupTest(setup.device(), Devices::Device(), setup.systems()));
    EXPECT_TRUE(output().endsWith("Error: Unknown Port Properties"));
}

TEST(IOFactory, AdaptorsSerialPortsAndTestWidget)
{
    IOFactory factory;
    // The two flags put the entries for any adaptor and for loopback in front. With both off the
    // list is shorter by exactly these two, as checked below.
    const auto adaptors = factory.getUDPAdaptors(true, true);
    ASSERT_GE(adaptors.size(), 2);
    EXPECT_EQ(adaptors.at(0), qMakePair(QStringLiteral("Any Adaptor (0.0.0.0)"), QStringLiteral("0.0.0.0")));
    EXPECT_EQ(adaptors.at(1), qMakePair(QStringLiteral("LoopBack (127.0.0.1)"), QStringLiteral("127.0.0.1")));
    // Each running adaptor's first address, as the system lists it.
    QProcess ip;
    ip.start(QStringLiteral("ip"), { QStringLiteral("-4"), QStringLiteral("-o"), QStringLiteral("addr") });
    ASSERT_TRUE(ip.waitForFinished(5000));
    QStringList expected;
    // Takes the adaptor's name and its address from a row and drops the prefix length behind the
    // slash.
    const QRegularExpression row(QStringLiteral("^\\d+:\\s+(\\S+)\\s+inet\\s+([0-9.]+)/"));
    for (const QString &line : QString::fromLocal8Bit(ip.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = row.match(line);
        // Loopback is left out because it has its own entry at index 1. An adaptor with two
        // addresses has two rows; the second is skipped because its name in brackets is already in
        // the list.
        if (match.hasMatch() && match.captured(1) != "lo" && !expected.join(' ').contains("(" + match.captured(1) + ")"))
            expected.append(match.captured(2) + " (" + match.captured(1) + ")");
    }
    QStringList listed;
    for (int i = 2; i < adaptors.size(); ++i)
        listed.append(adaptors.at(i).first);
    // Compares the order as well as the entries.
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(factory.getUDPAdaptors(false, false).size(), adaptors.size() - 2);

    // A machine without serial ports gives an empty list, and nothing is checked here.
    for (const auto &port : factory.getAvailableSerialPorts()) {
        EXPECT_GT(port.second, 0);
        EXPECT_TRUE(port.first.contains(QString::number(port.second))) << port.first.toStdString();
    }
    // Created without a parent, so the pointer has to delete it.
    std::unique_ptr<Tvl::SurveyConfigWidgets::ITestWidget> widget(factory.createTestWidget(nullptr));
    EXPECT_NE(dynamic_cast<TestDriverWidget *>(widget.get()), nullptr);
}

} // namespace
