/*
 * Tests the relay window and its network dialog from outside, through stored settings, UDP sockets
 * and widgets found by object name. The fixture points QSettings at a temporary folder, so each of
 * its tests starts without stored values and sets what the next window is to read. Windows and
 * tests share one thread: waitUntil turns the event loop for sockets and timers, and a dialog that
 * blocks is answered by a timer started beforehand.
 */
#include "dravik/app/Dravik.h"
#include "dravik/app/DiaNetworkSettings.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "testing/FreeUdpPort.h"
#include "testing/PtyPair.h"
#include "testing/UdpSendBuffer.h"
#include "testing/WidgetScreenshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QNetworkDatagram>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Socket notifications and timers need the event loop, so it must turn while the test waits. The
// condition is called repeatedly, and once more after the loop, so it must tolerate repetition;
// false means that it still did not hold at the end.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

using Tvl::Testing::freeUdpPort;

class DravikTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A QSettings object made without arguments takes its file from these four values. Dravik
        // makes such objects, so they must be set before a window is built.
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Dravik"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }

    static QString text(Dravik &window, const char *name)
    {
        return window.findChild<QLabel *>(QString::fromLatin1(name))->text();
    }

    // The stored input of the next window: serial port COM<number>.
    static void storeSerialInput(int number)
    {
        Tvl::SurveyConfig::Devices::sPortProperties input;
        input.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
        input.serialPortNumber = number;
        input.serialBaudRate = 9600;
        Tvl::SurveyConfig::Devices::Device device;
        device.setPortProperties(input);
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        configuration.devices.insertOrReplace(device);
        QByteArray xml;
        // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(configuration.saveToByteArray(xml));
        QSettings().setValue(QStringLiteral("InputSettings"), xml);
    }

    // Each test gets its own fixture object and so its own folder, which is deleted with it.
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(DravikTest, FirstStartHasTheDefaultEndpoints)
{
    // With neither InputSettings nor InputIP present, readSettings returns before it touches the
    // outputs.
    QSettings settings(m_folder.filePath("none.ini"), QSettings::IniFormat);
    Dravik window;
    // Read from an empty store: the construction values stay.
    window.readSettings(settings);
    EXPECT_EQ(QStringLiteral("0.0.0.0"), window.input().networkIp);
    EXPECT_EQ(2000, *window.input().networkPorts.begin());
    EXPECT_EQ(2, window.input().connectionType);
    EXPECT_EQ(QStringLiteral("127.0.0.1"), window.output(0).networkIp);
    EXPECT_EQ(2001, *window.output(0).networkPorts.begin());
    EXPECT_EQ(2002, *window.output(1).networkPorts.begin());
}

TEST_F(DravikTest, ForwardsToBothOutputsAndShowsAFailingOne)
{
    QUdpSocket out1;
    // Port 0 lets the system choose a free port, which localPort gives below.
    ASSERT_TRUE(out1.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 inputPort = freeUdpPort();
    {
        QSettings settings;
        // These separate keys lead readSettings into its second branch.
        settings.setValue(QStringLiteral("InputIP"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("InputPort"), inputPort);
        settings.setValue(QStringLiteral("OutputIP1"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("OutputPort1"), out1.localPort());
        // Port 0 cannot be sent to.
        settings.setValue(QStringLiteral("OutputIP2"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("OutputPort2"), 0);
    }
    Dravik window;
    EXPECT_EQ(inputPort, *window.input().networkPorts.begin());
    QUdpSocket sender;
    for (const char *packet : { "one", "two", "three" })
        sender.writeDatagram(packet, QHostAddress::LocalHost, inputPort);
    QList<QByteArray> forwarded;
    // The counter label is part of the condition because showCounters runs from a timer after the
    // datagrams have gone out. The list grows across calls, so the three may arrive in separate
    // batches.
    ASSERT_TRUE(waitUntil([&] {
        while (out1.hasPendingDatagrams())
            forwarded << out1.receiveDatagram().data();
        return forwarded.size() == 3 && text(window, "lbInCounter") == QStringLiteral("3");
    }));
    EXPECT_EQ((QList<QByteArray> { "one", "two", "three" }), forwarded);
    EXPECT_TRUE(text(window, "lbOut1Counter").startsWith(QStringLiteral("TX Latency:")));
    EXPECT_TRUE(text(window, "lbOut1Counter").endsWith(QStringLiteral(" msec")));
    EXPECT_EQ(QStringLiteral("FAILED"), text(window, "lbOut2Counter"));
    // Three packets sent to two outputs count as 3, not 6.
    EXPECT_EQ(3, window.forwardedCount());
    EXPECT_FALSE(Tvl::Testing::screenshot(window, QStringLiteral("dravik_main")).isNull());

    // Closing writes the new form of the settings in place of the old keys.
    window.close();
    QSettings settings;
    EXPECT_TRUE(settings.contains(QStringLiteral("InputSettings")));
    // A second window takes the configuration branch for its input, while the outputs still come
    // from their numbered keys.
    Dravik again;
    EXPECT_EQ(QStringLiteral("127.0.0.1"), again.input().networkIp);
    EXPECT_EQ(inputPort, *again.input().networkPorts.begin());
    EXPECT_EQ(out1.localPort(), *again.output(0).networkPorts.begin());
}

// Both outputs send through sockets whose send buffers hold 524288 bytes, not the system's
// default.
TEST_F(DravikTest, OutputsSendWithTheirOwnSendBuffers)
{
    QUdpSocket out[2];
    for (QUdpSocket &socket : out)
        ASSERT_TRUE(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 inputPort = freeUdpPort();
    {
        QSettings settings;
        settings.setValue(QStringLiteral("InputIP"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("InputPort"), inputPort);
        for (int k = 0; k < 2; ++k) {
            const QString n = QString::number(k + 1);
            settings.setValue(QStringLiteral("OutputIP") + n, QStringLiteral("127.0.0.1"));
            settings.setValue(QStringLiteral("OutputPort") + n, out[k].localPort());
        }
    }
    Dravik window;
    QUdpSocket sender;
    sender.writeDatagram("one", QHostAddress::LocalHost, inputPort);
    // The size a system reports for a buffer can differ from the size asked for, so the helper
    // supplies the figure to compare.
    const int expected = Tvl::Testing::reportedSendBuffer(524288);
    ASSERT_GT(expected, 0);
    for (QUdpSocket &socket : out) {
        ASSERT_TRUE(waitUntil([&] { return socket.hasPendingDatagrams(); }));
        const QNetworkDatagram datagram = socket.receiveDatagram();
        EXPECT_EQ(QByteArray("one"), datagram.data());
        // The sender port of the datagram is the local port of the output socket inside Dravik, so
        // the buffer can be looked up without access to that socket.
        EXPECT_EQ(expected, Tvl::Testing::sendBufferOfUdpPort(quint16(datagram.senderPort())));
    }
}

TEST(DiaNetworkSettingsTest, BadAddressKeepsTheDialogOpen)
{
    DiaNetworkSettings dialog;
    dialog.setValues(QStringLiteral("Output1"), 2, 2001, QStringLiteral("127.0.0.1"));
    // Showing the dialog triggers showEvent, which moves the values into the fields checked next.
    dialog.show();
    auto *ip = dialog.findChild<QLineEdit *>(QStringLiteral("edtIPAddress"));
    EXPECT_EQ(QStringLiteral("127.0.0.1"), ip->text());
    EXPECT_EQ(QStringLiteral("Output1"),
        dialog.findChild<QLineEdit *>(QStringLiteral("edtSocketName"))->text());
    ip->setText(QStringLiteral("300.1.2"));
    // The warning box is modal: close it as soon as it shows.
    QTimer::singleShot(100, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QStringLiteral("300.1.2"), ip->text());
    ip->setText(QStringLiteral(" 10.0.0.7 "));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QStringLiteral("10.0.0.7"), dialog.ipText());
}

TEST_F(DravikTest, InputDialogOffersOnlyUdpAndRebindsTheInput)
{
    QSettings settings(m_folder.filePath("none.ini"), QSettings::IniFormat);
    Dravik window;
    window.readSettings(settings);
    const quint16 newPort = freeUdpPort();
    QStringList kinds;
    QString title;
    // The click below blocks inside exec until the dialog ends, so the answers are prepared first.
    // The lambda can capture locals by reference because they are still alive during that call.
    QTimer::singleShot(50, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        auto *type = box->findChild<QComboBox *>(QStringLiteral("cmbIOType"));
        for (int i = 0; i < type->count(); ++i)
            kinds << type->itemText(i);
        box->findChild<QSpinBox *>(QStringLiteral("spPortUdp"))->setValue(newPort);
        // Called by name because the box is known here only as a QWidget.
        QMetaObject::invokeMethod(box, "accept");
    });
    window.findChild<QPushButton *>(QStringLiteral("btnEditIn"))->click();
    EXPECT_EQ(QStringLiteral("Setup Input Port"), title);
    EXPECT_EQ((QStringList { "Network UDP", "Network Multi-UDP" }), kinds);
    EXPECT_EQ(newPort, *window.input().networkPorts.begin());

    // The recreated input listens on the new port.
    QUdpSocket sender;
    sender.writeDatagram("ping", QHostAddress::LocalHost, newPort);
    // The count starts at 0 in this window, so 1 means that the packet came through the new port.
    EXPECT_TRUE(waitUntil([&] { return text(window, "lbInCounter") == QStringLiteral("1"); }));
}

// The serial input's reason stays in view, not replaced by the bare state that follows it.
TEST_F(DravikTest, ASerialInputKeepsItsReasonInView)
{
    // Held by pointer so that the device can be removed in mid-test; 13 matches the port number
    // stored for the second window.
    auto pair = std::make_unique<Tvl::Testing::PtyPair>(13);
    ASSERT_FALSE(pair->peerPath().isEmpty()) << "socat is one of the set-up packages";
    {
        // No device behind the name.
        storeSerialInput(250);
        Dravik window;
        // No events are processed between construction and this line, so the error must have been
        // reported while the constructor opened the port.
        const QString shown = text(window, "lbInCounter");
        EXPECT_TRUE(shown.startsWith(QStringLiteral("COM250 ("))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("cannot be opened"))) << shown.toStdString();
    }
    // The device goes away while open.
    storeSerialInput(13);
    Dravik window;
    EXPECT_EQ(text(window, "lbInCounter"), QStringLiteral("Connected"));
    pair.reset();
    EXPECT_TRUE(waitUntil([&] { return text(window, "lbInCounter").contains("went silent"); }));
    // Lets a disconnected signal that follows the reason run, since that is what could overwrite
    // the text.
    QCoreApplication::processEvents();
    const QString shown = text(window, "lbInCounter");
    EXPECT_TRUE(shown.startsWith(QStringLiteral("COM13 ("))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("silent until the ports are started again")))
        << shown.toStdString();
}
