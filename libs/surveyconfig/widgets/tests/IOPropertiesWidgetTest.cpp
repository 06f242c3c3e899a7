#include "surveyconfig/widgets/IOPropertiesWidget.h"

#include "MessageBoxCatcher.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig::Devices;
using Tvl::SurveyConfigWidgets::IOPropertiesWidget;

namespace {

template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QStringList itemTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Replaces the text of a line edit (or an editable combo) with typed keys.
void typeText(QWidget *edit, const QString &text)
{
    auto *line = qobject_cast<QLineEdit *>(edit);
    if (auto *combo = qobject_cast<QComboBox *>(edit))
        line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

void chooseType(IOPropertiesWidget &widget, int type)
{
    auto *combo = child<QComboBox>(widget, "cmbIOType");
    combo->setCurrentIndex(combo->findData(type));
}

void offerAll(IOPropertiesWidget &widget, const sPortProperties &props)
{
    widget.setIOProperties(props, true, true, true, true, true, true);
}

sPortProperties port(int type)
{
    sPortProperties props;
    props.connectionType = type;
    return props;
}

class IOPropertiesWidgetTest : public ::testing::Test
{
protected:
    IOPropertiesWidget widget;
};

TEST_F(IOPropertiesWidgetTest, DefaultOffersSerialAndTcpOnlyOnTheInternalPage)
{
    EXPECT_EQ(itemTexts(child<QComboBox>(widget, "cmbIOType")),
        (QStringList { "Serial", "Network TCP Client", "Network TCP Server" }));
    EXPECT_EQ(child<QStackedWidget>(widget, "stackedWidget")->currentIndex(), 5);
    EXPECT_EQ(itemTexts(child<QComboBox>(widget, "cmbSnoopDevices")), QStringList { "<not available>" });
    EXPECT_EQ(child<QSpinBox>(widget, "spPortTcp")->value(), 1028);
}

TEST_F(IOPropertiesWidgetTest, OffersTheTypesInTheirOrderAndShowsThePageOfTheStoredType)
{
    widget.setIOProperties(port(ConnectionUdpMultiClient), true, false, true, false, true, false);
    EXPECT_EQ(itemTexts(child<QComboBox>(widget, "cmbIOType")),
        (QStringList { "Network UDP", "Network Multi-UDP", "Network TCP Client", "Shared I/O Port" }));
    EXPECT_EQ(child<QComboBox>(widget, "cmbIOType")->currentText(), "Network Multi-UDP");
    EXPECT_EQ(child<QStackedWidget>(widget, "stackedWidget")->currentIndex(), 2);
}

TEST_F(IOPropertiesWidgetTest, UntouchedRecordsComeBackExactly)
{
    sPortProperties serial = port(ConnectionSerial);
    serial.serialPortNumber = 0;
    serial.serialBaudRate = 4000;
    serial.serialParity = 9;
    serial.serialStartBits = 2;
    sPortProperties udp = port(ConnectionUdpClient);
    udp.networkIp = QStringLiteral("sensor.local");
    udp.networkPorts = { 2000, 2001 };
    sPortProperties multi = port(ConnectionUdpMultiClient);
    multi.networkPorts = { 0, 7, 8 };
    sPortProperties client = port(ConnectionTcpClient);
    client.networkIp = QStringLiteral("10.0.0");
    client.networkPorts = {};
    sPortProperties server = port(ConnectionTcpServer);
    server.networkIp = QStringLiteral("192.168.3.4");
    server.networkOutputPortOffset = 2;
    server.networkFlags = 3;
    sPortProperties snoop = port(ConnectionSnoop);
    snoop.networkPorts = { 12 };
    sPortProperties pseudo = port(ConnectionPseudo);
    pseudo.portName = QStringLiteral("internal");
    pseudo.portId = 4;

    for (const sPortProperties &props : { serial, udp, multi, client, server, snoop, pseudo }) {
        offerAll(widget, props);
        EXPECT_TRUE(widget.ioProperties() == props) << props.toDisplayString().toStdString();
    }
}

TEST_F(IOPropertiesWidgetTest, AStoredTypeNotOfferedKeepsTypeAndFields)
{
    sPortProperties udp = port(ConnectionUdpClient);
    udp.networkIp = QStringLiteral("10.1.2.3");
    widget.setIOProperties(udp, false, true, false, false, false, false);
    EXPECT_EQ(child<QComboBox>(widget, "cmbIOType")->currentIndex(), -1);
    EXPECT_TRUE(widget.ioProperties() == udp);
}

TEST_F(IOPropertiesWidgetTest, TypedSerialPortNames)
{
    widget.setAvailableSerialPorts({ { "COM1", 1 }, { "COM7", 7 } });
    const struct
    {
        const char *text;
        int number;
    } cases[] = { { "COM0", 1 }, { "COM", 1 }, { "", 1 }, { "COM12", 12 }, { "COM7", 7 } };
    for (const auto &entry : cases) {
        sPortProperties serial = port(ConnectionSerial);
        serial.serialPortNumber = 3;
        offerAll(widget, serial);
        EXPECT_EQ(child<QComboBox>(widget, "cmbSerialPort")->currentText(), "COM3");
        typeText(child<QComboBox>(widget, "cmbSerialPort"), QLatin1String(entry.text));
        EXPECT_EQ(widget.ioProperties().serialPortNumber, entry.number) << entry.text;
    }
}

TEST_F(IOPropertiesWidgetTest, UnlistedSerialValuesStayUntilAnItemIsPicked)
{
    sPortProperties serial = port(ConnectionSerial);
    serial.serialBaudRate = 4000;
    offerAll(widget, serial);
    auto *baud = child<QComboBox>(widget, "cmbBaudRate");
    EXPECT_EQ(baud->currentIndex(), -1);
    EXPECT_EQ(widget.ioProperties().serialBaudRate, 4000);
    baud->setCurrentIndex(baud->findData(19200));
    EXPECT_EQ(widget.ioProperties().serialBaudRate, 19200);
    auto *parity = child<QComboBox>(widget, "cmbParity");
    EXPECT_EQ(itemTexts(parity), (QStringList { "No Parity", "Even", "Odd", "Mark", "Space" }));
    parity->setCurrentIndex(3);
    EXPECT_EQ(widget.ioProperties().serialParity, 5);
}

TEST_F(IOPropertiesWidgetTest, MultiUdpPortTextsReadAndShowAsRanges)
{
    offerAll(widget, port(ConnectionUdpMultiClient));
    auto *edit = child<QLineEdit>(widget, "edtMultiUdpPorts");
    typeText(edit, QStringLiteral("2000,2001,2005-2010"));
    sPortProperties read = widget.ioProperties();
    EXPECT_EQ(read.networkPorts, (std::set<int32_t> { 2000, 2001, 2005, 2006, 2007, 2008, 2009, 2010 }));
    EXPECT_TRUE(widget.multiUdpPortsValid());
    offerAll(widget, read);
    EXPECT_EQ(edit->text(), "2000-2001,2005-2010");

    typeText(edit, QStringLiteral("10-5"));
    EXPECT_TRUE(widget.ioProperties().networkPorts.empty());
    typeText(edit, QString());
    EXPECT_TRUE(widget.ioProperties().networkPorts.empty());
    EXPECT_TRUE(widget.multiUdpPortsValid());
}

TEST_F(IOPropertiesWidgetTest, MultiUdpPortsOutsideTheSpanOrTooManyAreLeftOutAndMarked)
{
    offerAll(widget, port(ConnectionUdpMultiClient));
    auto *edit = child<QLineEdit>(widget, "edtMultiUdpPorts");
    const struct
    {
        const char *text;
        std::set<int32_t> ports;
    } cases[] = {
        { "0,2000", { 2000 } },
        { "70000,2000", { 2000 } },
        { "2000,x", { 2000 } },
        { "0-3", { 1, 2, 3 } },
        { "65534-70000", { 65534, 65535 } },
    };
    for (const auto &entry : cases) {
        typeText(edit, QLatin1String(entry.text));
        EXPECT_EQ(widget.ioProperties().networkPorts, entry.ports) << entry.text;
        EXPECT_FALSE(widget.multiUdpPortsValid()) << entry.text;
        EXPECT_FALSE(edit->styleSheet().isEmpty()) << entry.text;
    }

    typeText(edit, QStringLiteral("1-65535"));
    const std::set<int32_t> capped = widget.ioProperties().networkPorts;
    ASSERT_EQ(capped.size(), size_t(IOPropertiesWidget::MaxMultiUdpPorts));
    EXPECT_EQ(*capped.begin(), 1);
    EXPECT_EQ(*capped.rbegin(), IOPropertiesWidget::MaxMultiUdpPorts);
    EXPECT_FALSE(widget.multiUdpPortsValid());

    typeText(edit, QStringLiteral("1-256"));
    EXPECT_EQ(widget.ioProperties().networkPorts.size(), 256U);
    EXPECT_TRUE(widget.multiUdpPortsValid());
    EXPECT_TRUE(edit->styleSheet().isEmpty());
}

TEST_F(IOPropertiesWidgetTest, TcpAddressBoxes)
{
    sPortProperties client = port(ConnectionTcpClient);
    client.networkIp = QStringLiteral("10.0.0");
    offerAll(widget, client);
    const char *boxes[] = { "spTcpAddr3", "spTcpAddr2", "spTcpAddr1", "spTcpAddr0" };
    const int expected[] = { 10, 0, 0, 0 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(child<QSpinBox>(widget, boxes[i])->value(), expected[i]) << boxes[i];
    // Untouched, the text stays as stored; an edit writes the dotted address.
    EXPECT_EQ(widget.ioProperties().networkIp, "10.0.0");
    auto *last = child<QSpinBox>(widget, "spTcpAddr0");
    last->setValue(7);
    EXPECT_EQ(widget.ioProperties().networkIp, "10.0.0.7");

    client.networkIp = QStringLiteral("gps-box");
    offerAll(widget, client);
    for (const char *box : boxes)
        EXPECT_EQ(child<QSpinBox>(widget, box)->value(), 0) << box;
    EXPECT_EQ(widget.ioProperties().networkIp, "gps-box");
}

TEST_F(IOPropertiesWidgetTest, TcpServerHidesTheAddressAndKeepsIt)
{
    sPortProperties client = port(ConnectionTcpClient);
    client.networkIp = QStringLiteral("10.1.1.9");
    offerAll(widget, client);
    widget.show();
    chooseType(widget, ConnectionTcpServer);
    EXPECT_FALSE(child<QSpinBox>(widget, "spTcpAddr3")->isVisible());
    EXPECT_FALSE(child<QLabel>(widget, "lbTcpAddress")->isVisible());
    const sPortProperties read = widget.ioProperties();
    EXPECT_EQ(read.connectionType, ConnectionTcpServer);
    EXPECT_EQ(read.networkIp, "10.1.1.9");
}

TEST_F(IOPropertiesWidgetTest, EmptyPortSetShowsOneAndAChangedTypeReadsIt)
{
    sPortProperties udp = port(ConnectionUdpClient);
    udp.networkPorts = {};
    offerAll(widget, udp);
    EXPECT_EQ(child<QSpinBox>(widget, "spPortUdp")->value(), 1);
    EXPECT_EQ(child<QSpinBox>(widget, "spPortTcp")->value(), 1);
    chooseType(widget, ConnectionTcpClient);
    EXPECT_EQ(widget.ioProperties().networkPorts, std::set<int32_t> { 1 });
}

TEST_F(IOPropertiesWidgetTest, AdaptorTextsAndChoices)
{
    widget.setUDPAdaptors({ { "Any Adaptor (0.0.0.0)", "0.0.0.0" }, { "LoopBack (127.0.0.1)", "127.0.0.1" } });
    offerAll(widget, port(ConnectionUdpClient));
    auto *adaptor = child<QComboBox>(widget, "cmbUdpAdaptor");
    EXPECT_EQ(adaptor->currentText(), "Any Adaptor (0.0.0.0)");
    typeText(adaptor, QStringLiteral("192.168.1.20 (sender)"));
    EXPECT_EQ(widget.ioProperties().networkIp, "192.168.1.20");
    adaptor->setCurrentIndex(1);
    EXPECT_EQ(widget.ioProperties().networkIp, "127.0.0.1");
}

TEST_F(IOPropertiesWidgetTest, SharedPortWithNothingToShare)
{
    widget.setAvailableDevicesForSnooping({});
    offerAll(widget, port(ConnectionUdpClient));
    auto *devices = child<QComboBox>(widget, "cmbSnoopDevices");
    EXPECT_EQ(itemTexts(devices), QStringList { "<not available>" });
    EXPECT_FALSE(devices->isEnabled());
    chooseType(widget, ConnectionSnoop);
    EXPECT_EQ(widget.ioProperties().networkPorts, std::set<int32_t> { 0 });

    widget.setAvailableDevicesForSnooping({ { "GPS (COM3:9600,0,8,1)", 3 }, { "Echo [NOT ACTIVE]", 5 } });
    sPortProperties snoop = port(ConnectionSnoop);
    snoop.networkPorts = { 5 };
    offerAll(widget, snoop);
    EXPECT_EQ(devices->currentText(), "Echo [NOT ACTIVE]");
    devices->setCurrentIndex(0);
    EXPECT_EQ(widget.ioProperties().networkPorts, std::set<int32_t> { 3 });
}

TEST_F(IOPropertiesWidgetTest, OutputOffsetLabels)
{
    widget.show();
    sPortProperties udp = port(ConnectionUdpClient);
    offerAll(widget, udp);
    EXPECT_FALSE(child<QLabel>(widget, "lbOutputPortOffset")->isVisible());
    udp.networkOutputPortOffset = 2;
    udp.networkFlags = 1;
    offerAll(widget, udp);
    EXPECT_TRUE(child<QLabel>(widget, "lbOutputPortOffset")->isVisible());
    EXPECT_EQ(child<QLabel>(widget, "lbOutputPortOffset")->text(), "Output Offset:2[B]");
    EXPECT_EQ(child<QLabel>(widget, "lbMultiUdpOutputPortOffset")->text(), "Output Offset:2[B]");
}

TEST_F(IOPropertiesWidgetTest, ChangingTheTypeKeepsOnlyTheNewPageAndReports)
{
    sPortProperties udp = port(ConnectionUdpClient);
    udp.networkPorts = { 3000 };
    offerAll(widget, udp);
    int reports = 0;
    QObject::connect(&widget, &IOPropertiesWidget::IOTypeChanged, [&reports] { ++reports; });
    child<QSpinBox>(widget, "spPortUdp")->setValue(4000);
    chooseType(widget, ConnectionSerial);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(child<QStackedWidget>(widget, "stackedWidget")->currentIndex(), 0);
    // The UDP edit was not stored: the page shows the stored port again.
    EXPECT_EQ(child<QSpinBox>(widget, "spPortUdp")->value(), 3000);
    EXPECT_EQ(widget.ioProperties().connectionType, ConnectionSerial);
}

} // namespace
