#include "tessik/app/Tessik.h"
#include "tessik/app/FastModel.h"
#include "tessik/app/PortTab.h"

#include "FramedScreenTests.h"
#include "testing/ShownOnScreen.h"
#include "testing/UdpSendBuffer.h"
#include "testing/WidgetScreenshot.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QSettings>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

QString writeFile(QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A capture of n UDP datagrams on Ethernet, one a second.
QByteArray capture(int count)
{
    QByteArray bytes = QByteArray::fromHex("d4c3b2a1020004000000000000000000ffff000001000000");
    for (int i = 0; i < count; ++i) {
        const QByteArray payload = QByteArray::number(i);
        QByteArray udp(8, '\0');
        qToBigEndian<quint16>(8 + payload.size(), udp.data() + 4);
        QByteArray ip = QByteArray::fromHex("4500000000010000401100000a0000010a000002");
        qToBigEndian<quint16>(20 + 8 + payload.size(), ip.data() + 2);
        const QByteArray frame
            = QByteArray(12, '\x11') + QByteArray::fromHex("0800") + ip + udp + payload;
        QByteArray record(16, '\0');
        qToLittleEndian<quint32>(1600000000u + i, record.data());
        qToLittleEndian<quint32>(frame.size(), record.data() + 8);
        qToLittleEndian<quint32>(frame.size(), record.data() + 12);
        bytes += record + frame;
    }
    return bytes;
}

class TessikTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessik"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }

    void quiet(Tessik &window)
    {
        Tessik::Prompts prompts;
        prompts.tell
            = [this](QMessageBox::Icon, const QString &, const QString &text) { told << text; };
        prompts.ask = [this](const QString &, const QString &text) {
            asked << text;
            return answer;
        };
        window.setPrompts(prompts);
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_data;
    QStringList told;
    QStringList asked;
    bool answer = true;
};

} // namespace

TEST_F(TessikTest, FirstStartHasOneTabAndTheDefaultDelay)
{
    Tessik window;
    ASSERT_EQ(1, window.portTabs().size());
    EXPECT_EQ(0, window.portTabs().front()->portId());
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    EXPECT_EQ(QStringLiteral("Port 1"), tabs->tabText(0));
    EXPECT_DOUBLE_EQ(10.0, window.findChild<QDoubleSpinBox *>(QStringLiteral("spDelay"))->value());
    quiet(window);
    window.resize(700, 500);
    EXPECT_FALSE(Tvl::Testing::screenshot(window, QStringLiteral("tessik_main")).isNull());
    window.onTabClose(0);
    EXPECT_EQ(QStringList { QStringLiteral("The last Port can not be closed") }, told);
    EXPECT_EQ(1, window.portTabs().size());
}

TEST_F(TessikTest, TimerIntervalsOfDelays)
{
    struct Case
    {
        double delay;
        int interval;
    };
    for (const Case c : { Case { 0.0, 0 }, Case { 1.5, 0 }, Case { 1.99, 0 }, Case { 2.0, 2 },
             Case { 2.4, 2 }, Case { 2.5, 3 }, Case { 10.0, 10 } })
        EXPECT_EQ(c.interval, Tessik::timerIntervalMs(c.delay)) << c.delay;
}

TEST_F(TessikTest, AutoDetectFromTimeTags)
{
    Tessik window;
    quiet(window);
    window.chooseFiles({ writeFile(m_data, "eleven.pcap", capture(11)) });
    window.OnAutoDetectInterval();
    EXPECT_EQ(QStringLiteral("Read 11 messages over a period of 10 seconds."), told.value(0));
    EXPECT_DOUBLE_EQ(
        1000.0, window.findChild<QDoubleSpinBox *>(QStringLiteral("spDelay"))->value());

    told.clear();
    window.chooseFiles({ writeFile(m_data, "plain.bin", QByteArray(300, 'b')) });
    window.OnAutoDetectInterval();
    EXPECT_EQ(QStringLiteral(
                  "Can not determine the interval, the selected file format contains no timetags."),
        told.value(0));
    told.clear();
    QByteArray all = QByteArray(4, '\0');
    qToLittleEndian<quint32>(8, all.data());
    window.chooseFiles({ writeFile(m_data, "x.all", all + "datagram") });
    window.OnAutoDetectInterval();
    EXPECT_EQ(
        QStringLiteral("Can not determine the interval, no (timetagged) messages could be read."),
        told.value(0));
}

TEST_F(TessikTest, ReplaysToUdpUntilTheEnd)
{
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    Tessik window;
    quiet(window);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("spDelay"))->setValue(0.0);
    window.chooseFiles({ writeFile(m_data, "lines.txt", "one\ntwo\nthree\n") });
    // A text file brings no ports: the one tab of id 0 stays, no question.
    EXPECT_TRUE(asked.isEmpty());
    Tvl::SurveyConfig::Devices::sPortProperties port = window.portTabs().front()->portProperties();
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { receiver.localPort() };
    window.portTabs().front()->setPortProperties(port);
    window.OnTransmit();
    EXPECT_TRUE(window.isTransmitting());
    QList<QByteArray> got;
    ASSERT_TRUE(waitUntil([&] {
        while (receiver.hasPendingDatagrams())
            got << receiver.receiveDatagram().data();
        return !window.isTransmitting();
    }));
    EXPECT_EQ((QList<QByteArray> { "one\r\n", "two\r\n", "three\r\n" }), got);
    EXPECT_EQ(3, window.sentCount());
    EXPECT_EQ(QStringList { QStringLiteral("Source File is at the end.") }, told);
    EXPECT_EQ(QStringLiteral("lines.txt [1/1]"),
        window.findChild<QLineEdit *>(QStringLiteral("edtFileInfo"))->text());
}

// A UDP tab sends through a socket whose send buffer holds 524288 bytes, not the system's
// default.
TEST_F(TessikTest, UdpTabSendsWithItsOwnSendBuffer)
{
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    PortTab tab(0);
    Tvl::SurveyConfig::Devices::sPortProperties port = tab.portProperties();
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { receiver.localPort() };
    tab.setPortProperties(port);
    tab.openPort();
    LogPacket packet;
    packet.bytes = "one";
    tab.sendPacket(packet);
    ASSERT_TRUE(waitUntil([&] { return receiver.hasPendingDatagrams(); }));
    const QNetworkDatagram datagram = receiver.receiveDatagram();
    EXPECT_EQ(QByteArray("one"), datagram.data());
    const int expected = Tvl::Testing::reportedSendBuffer(524288);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(expected, Tvl::Testing::sendBufferOfUdpPort(quint16(datagram.senderPort())));
    tab.closePort();
}

TEST_F(TessikTest, RecordedPortsRebuildTheTabs)
{
    Tessik window;
    quiet(window);
    const QByteArray log = "#Recorded ports\r\n3/4100/TCP,5/4200/UDP\r\n#End of header\r\n"
                           "12:00:00.000 3 A%013B\r\n12:00:00.000 9 nobody\r\n";
    window.chooseFiles({ writeFile(m_data, "ports.log", log) });
    ASSERT_EQ(1, asked.size());
    const QList<PortTab *> tabs = window.portTabs();
    ASSERT_EQ(2, tabs.size());
    EXPECT_EQ(3, tabs[0]->portId());
    EXPECT_EQ(
        Tvl::SurveyConfig::Devices::ConnectionTcpServer, tabs[0]->portProperties().connectionType);
    EXPECT_EQ(4100, *tabs[0]->portProperties().networkPorts.begin());
    EXPECT_EQ(QStringLiteral("127.0.0.1"), tabs[0]->portProperties().networkIp);
    EXPECT_EQ(
        Tvl::SurveyConfig::Devices::ConnectionUdpClient, tabs[1]->portProperties().connectionType);
    // Same ports again: no question.
    window.chooseFiles({ writeFile(m_data, "ports2.log", log) });
    EXPECT_EQ(1, asked.size());
}

TEST_F(TessikTest, TcpServerTabSendsToItsNewestClient)
{
    Tessik window;
    quiet(window);
    const QByteArray log = "#Recorded ports\r\n3/0/TCP\r\n#End of header\r\n"
                           "12:00:00.000 3 A%013B\r\n12:00:00.000 9 nobody\r\n";
    window.chooseFiles({ writeFile(m_data, "tcp.log", log) });
    PortTab *tab = window.portTabs().value(0);
    ASSERT_NE(nullptr, tab);
    Tvl::SurveyConfig::Devices::sPortProperties port = tab->portProperties();
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port.networkPorts = { probe.serverPort() };
    probe.close();
    tab->setPortProperties(port);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("spDelay"))->setValue(0.0);
    // Without a client the packet is skipped and counted as failed.
    window.OnTransmit();
    ASSERT_TRUE(waitUntil([&] { return !window.isTransmitting(); }));
    EXPECT_EQ(1, window.failedCount());
    EXPECT_EQ(1, window.noPortCount());
    EXPECT_TRUE(
        tab->log().stringList().value(0).startsWith(QStringLiteral("No Client Connected Yet")));

    tab->openPort();
    ASSERT_TRUE(tab->isListening());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, *port.networkPorts.begin());
    ASSERT_TRUE(client.waitForConnected(3000));
    ASSERT_TRUE(waitUntil([&] {
        return tab->log().rowCount() >= 0 && client.state() == QAbstractSocket::ConnectedState;
    }));
    QCoreApplication::processEvents();
    LogPacket packet;
    packet.portId = 3;
    packet.bytes = "AB\r\nCD";
    tab->sendPacket(packet);
    QByteArray got;
    ASSERT_TRUE(waitUntil([&] {
        got += client.readAll();
        return got == "AB\r\nCD";
    }));
    EXPECT_EQ(QStringLiteral("[6]AB..CD"), tab->log().stringList().last());
}

TEST(PortTabTest, PacketTextsAndTheLogLimit)
{
    EXPECT_EQ(QStringLiteral("<Empty Message>"), PortTab::packetText(QByteArray()));
    EXPECT_EQ(QStringLiteral("AB..CD"), PortTab::packetText("AB\r\nCD"));
    EXPECT_EQ(150, PortTab::packetText(QByteArray(200, 'x')).size());
    QByteArray withZero(200, 'y');
    withZero[20] = '\0';
    EXPECT_EQ(20, PortTab::packetText(withZero).size());

    FastModel model;
    for (int i = 1; i <= 2001; ++i)
        model.appendLine(QString::number(i));
    EXPECT_EQ(2000, model.rowCount());
    EXPECT_EQ(QStringLiteral("2"), model.stringList().first());

    PortTab tab(0);
    tab.setRecordedPort(3, Tvl::SurveyConfig::Devices::ConnectionSerial);
    EXPECT_EQ(10003, *tab.portProperties().networkPorts.begin());
    EXPECT_EQ(Tvl::SurveyConfig::Devices::ConnectionUdpClient, tab.portProperties().connectionType);
    EXPECT_EQ(QStringLiteral("127.0.0.1"), tab.portProperties().networkIp);

    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("t.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Port0-Type"), 8);
    settings.setValue(QStringLiteral("Port0-PortNumber"), 5000);
    settings.setValue(QStringLiteral("Port0-ID"), 4);
    tab.loadSettings(0, settings);
    EXPECT_EQ(8, tab.portProperties().connectionType);
    EXPECT_EQ(5000, *tab.portProperties().networkPorts.begin());
    EXPECT_EQ(QStringLiteral("255.255.255.255"), tab.portProperties().networkIp);
    EXPECT_EQ(4, tab.portId());
}

// The 1280x720 of room a 1920x1080 laptop screen at 150 % leaves: the form and its buttons on it.
TEST_F(TessikTest, TheFormFitsALaptopScreen)
{
    Tessik window;
    EXPECT_TRUE(Tvl::Testing::shownOnScreen(window, QSize(1280, 720), QStringLiteral("tessik_1280x720")));
}

namespace {

using TessikOnFramedScreen = Tvl::Testing::OnFramedScreenOf<TessikTest>;

} // namespace

// On laptop screens whose window manager frames the form: its frame and buttons on them.
TVL_FRAMED_SCREENS_RUN(TessikOnFramedScreen)

TEST_F(TessikOnFramedScreen, TheForm)
{
    Tessik window;
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("tessik"))));
}
