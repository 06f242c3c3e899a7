/*
 * Checks the record that describes one port, which may be serial, network, shared or internal. The
 * connection type decides which fields count in the display text, the data rate and the XML form,
 * while the variant map and equality cover all of them. Network ports are a set of numbers with a
 * text form of single numbers and ranges, and the tests follow that text both ways, including
 * ranges that are far too large. Bad input does not raise an error: numbers fall back to 0 and
 * unreadable list entries are skipped.
 */
#include "surveyconfig/PortProperties.h"

#include <gtest/gtest.h>

#include <QXmlStreamWriter>

using namespace Tvl::SurveyConfig::Devices;

namespace {

QString writePort(const sPortProperties &port)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    port.writeXml(writer);
    return xml;
}

// Sets just the type, port number and baud rate. The framing stays at the defaults of 8 data bits,
// no parity and 1 stop bit, on which the expected texts and rates below depend.
sPortProperties serialPort(int32_t number, int32_t baud = 9600)
{
    sPortProperties port;
    port.connectionType = ConnectionSerial;
    port.serialPortNumber = number;
    port.serialBaudRate = baud;
    return port;
}

// The set is taken by value and moved into the record, so callers can pass a braced list without a
// further copy.
sPortProperties networkPort(int32_t type, const QString &ip, std::set<int32_t> ports)
{
    sPortProperties port;
    port.connectionType = type;
    port.networkIp = ip;
    port.networkPorts = std::move(ports);
    return port;
}

} // namespace

TEST(PortPropertiesTest, Defaults)
{
    const sPortProperties port;
    EXPECT_EQ(port.connectionType, ConnectionUdpClient);
    EXPECT_EQ(port.toDisplayString(), "UDP 0.0.0.0:2012");
    EXPECT_EQ(port.primaryPortNumber(), 2012);
    EXPECT_EQ(serialPort(1).toDisplayString(), "COM1:9600,0,8,1");
    // For a serial port the primary number is the COM number, not the network port, which still
    // has its default of 2012.
    EXPECT_EQ(serialPort(1).primaryPortNumber(), 1);
    EXPECT_EQ(port, sPortProperties());
}

TEST(PortPropertiesTest, DisplayTexts)
{
    sPortProperties snoop;
    snoop.connectionType = ConnectionSnoop;
    // The default set holds 2012, so it has to be emptied to test a shared port without a device
    // id.
    snoop.networkPorts.clear();
    sPortProperties odd = serialPort(4, 115200);
    // The display text puts parity before data bits and stop bits, and three different values
    // would reveal a swap.
    odd.serialParity = 3;
    odd.serialDataBits = 7;
    odd.serialStopBits = 2;

    const struct
    {
        sPortProperties port;
        const char *text;
    } cases[] = {
        { odd, "COM4:115200,3,7,2" },
        { networkPort(ConnectionTcpClient, "10.0.0.1", { 4000 }), "TCP 10.0.0.1:4000" },
        { networkPort(ConnectionTcpServer, "0.0.0.0", { 5000 }), "TCP 0.0.0.0:5000" },
        { networkPort(ConnectionUdpMultiClient, "1.2.3.4", { 2000, 2001, 2005 }),
            "Multi-UDP 1.2.3.4:2000-2001,2005" },
        { networkPort(ConnectionUdpClient, "1.2.3.4", {}), "UDP 1.2.3.4:" },
        { networkPort(ConnectionSnoop, "0.0.0.0", { 7 }), "Shared I/O Port 7" },
        { snoop, "Shared I/O Port 0" },
        { networkPort(ConnectionPseudo, "0.0.0.0", { 1 }), "Internal I/O Port" },
        { networkPort(ConnectionUnknown, "0.0.0.0", { 1 }), "???" },
        // A number outside the table reads as a TCP port.
        { networkPort(3, "9.9.9.9", { 1 }), "TCP 9.9.9.9:1" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.port.toDisplayString(), c.text);
    // An empty set has no first number to return, so the result is 0.
    EXPECT_EQ(snoop.primaryPortNumber(), 0);
    EXPECT_TRUE(snoop.isSnoop());
    EXPECT_FALSE(sPortProperties().isSnoop());
}

TEST(PortPropertiesTest, BytesPerSecond)
{
    // The rate is baud divided by the bits sent per byte. By default that is 1 start, 8 data and 1
    // stop bit, so 9600 / 10 gives 960.
    sPortProperties even = serialPort(1);
    // Any parity other than 0 adds one bit, so a byte takes 11 bits and 9600 / 11 gives about
    // 872.7.
    even.serialParity = 2;
    // 1 start, 7 data, 2 stop bits and 1 parity bit also make 11, so 4800 / 11 is expected.
    sPortProperties slow = serialPort(2, 4800);
    slow.serialStopBits = 2;
    slow.serialDataBits = 7;
    slow.serialParity = 3;
    // Parity is 0 by default, so with the other three at 0 a byte has no bits at all and the
    // division would have no valid divisor.
    sPortProperties noBits = serialPort(1);
    noBits.serialStartBits = 0;
    noBits.serialStopBits = 0;
    noBits.serialDataBits = 0;

    const struct
    {
        sPortProperties port;
        double expected;
    } cases[] = {
        { serialPort(1), 960.0 },
        { even, 9600.0 / 11.0 },
        { slow, 4800.0 / 11.0 },
        { sPortProperties(), 125000000.0 },
        { networkPort(ConnectionTcpServer, "0.0.0.0", { 1 }), 125000000.0 },
        // A damaged set-up spreads no time instead of dividing by zero.
        { noBits, 125000000.0 },
        { serialPort(1, 0), 125000000.0 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(c.port.bytesPerSecond(), c.expected);
    EXPECT_NEAR(even.bytesPerSecond(), 872.7, 0.05);
}

TEST(PortPropertiesTest, PortListText)
{
    // Neighbouring numbers are joined into a range, even when there are just two of them, while 1
    // and 3 stay apart.
    const struct
    {
        std::set<int32_t> ports;
        const char *text;
    } cases[] = {
        { { 2012 }, "2012" },
        { { 2000, 2001, 2005, 2006, 2007 }, "2000-2001,2005-2007" },
        { { 1, 3 }, "1,3" },
        { {}, "" },
    };
    for (const auto &c : cases) {
        sPortProperties port;
        port.networkPorts = c.ports;
        EXPECT_EQ(port.networkPortsText(), c.text);
        // The record already holds the text's own ports here, so this checks that writing and
        // reading agree. The empty text must give an empty set, not the default port.
        port.setNetworkPortsFromText(c.text);
        EXPECT_EQ(port.networkPorts, c.ports) << c.text;
    }
}

TEST(PortPropertiesTest, PortListReading)
{
    // The full range of port numbers, 65536 in all, is what a range with a huge upper end has to
    // be cut down to.
    std::set<int32_t> all;
    for (int32_t i = 0; i <= 65535; ++i)
        all.insert(i);
    // Spaces and apostrophes separate entries just as commas do. An entry is skipped when it is no
    // number, when a range runs backwards as in "7-5", or when it has a missing end or a third
    // part. Single numbers above 65535 are dropped rather than cut, and a range that lies wholly
    // above it gives nothing.
    const struct
    {
        int32_t type;
        const char *text;
        std::set<int32_t> expected;
    } cases[] = {
        { ConnectionUdpClient, "2000, 2002-2004,x,7-5", { 2000, 2002, 2003, 2004 } },
        { ConnectionUdpClient, "1'2 3,,4", { 1, 2, 3, 4 } },
        { ConnectionUdpClient, "5-6-7, -, 8-, 9-x", {} },
        // Ranges are cut to the port numbers and no number wraps.
        { ConnectionUdpClient, "0-2147483647", all },
        { ConnectionUdpMultiClient, "65534-70000", { 65534, 65535 } },
        { ConnectionUdpClient, "70000, 65536, 2147483647, 99999999999", {} },
        { ConnectionUdpClient, "100000-200000", {} },
        // A Snoop port's entry is a device id.
        { ConnectionSnoop, "70000", { 70000 } },
        { ConnectionSnoop, "65530-70000", { 65530, 65531, 65532, 65533, 65534, 65535 } },
    };
    for (const auto &c : cases) {
        // The type has to be passed because the limit depends on it: a single 70000 is kept for a
        // Snoop port but dropped for a UDP one. Ranges are cut at 65535 for both.
        EXPECT_EQ(sPortProperties::portNumbersFromText(c.text, c.type), c.expected) << c.text;
    }
}

TEST(PortPropertiesTest, DefaultXmlHoldsTheNetworkFieldsOnly)
{
    // The default type is a UDP client, so no serial element is written, although the record has
    // serial values too.
    EXPECT_EQ(writePort(sPortProperties()),
        "<PortProperties><PortName></PortName><PortID>0</PortID>"
        "<ConnectionType>UdpClient</ConnectionType>"
        "<Network-PortNumber>2012</Network-PortNumber>"
        "<Network-OutputPortOffset>0</Network-OutputPortOffset>"
        "<Network-Flags>0</Network-Flags><Network-IP>0.0.0.0</Network-IP>"
        "</PortProperties>");
}

TEST(PortPropertiesTest, SerialXmlHoldsTheSerialFieldsOnly)
{
    // Changes the name, id and parity from their defaults so that the expected text shows they
    // come from the record.
    sPortProperties port = serialPort(3, 19200);
    port.portName = "Gyro";
    port.portId = 5;
    port.serialParity = 2;
    EXPECT_EQ(writePort(port),
        "<PortProperties><PortName>Gyro</PortName><PortID>5</PortID>"
        "<ConnectionType>Serial</ConnectionType>"
        "<Serial-PortNumber>3</Serial-PortNumber><Serial-BaudRate>19200</Serial-BaudRate>"
        "<Serial-StartBits>1</Serial-StartBits><Serial-StopBits>1</Serial-StopBits>"
        "<Serial-DataBits>8</Serial-DataBits><Serial-Parity>2</Serial-Parity>"
        "</PortProperties>");
}

TEST(PortPropertiesTest, ConnectionTypeTexts)
{
    const struct
    {
        int32_t type;
        const char *text;
    } cases[] = {
        { ConnectionSerial, "Serial" },
        { ConnectionUdpClient, "UdpClient" },
        { ConnectionTcpClient, "TcpClient" },
        { ConnectionTcpServer, "TcpServer" },
        { ConnectionUdpMultiClient, "UdpMultiClient" },
        { ConnectionSnoop, "Snoop" },
        { ConnectionPseudo, "Pseudo" },
    };
    // Each type is checked in both directions, so the two conversions cannot drift apart.
    for (const auto &c : cases) {
        EXPECT_EQ(sPortProperties::connectionTypeToString(c.type), c.text);
        EXPECT_EQ(sPortProperties::connectionTypeFromString(c.text), c.type);
    }
    EXPECT_EQ(sPortProperties::connectionTypeToString(0), "Unknown");
    // A number between two known types has no text of its own and is written as "Unknown", which
    // reads back as 0. The number 3 is therefore lost in a round trip.
    EXPECT_EQ(sPortProperties::connectionTypeToString(3), "Unknown");
    EXPECT_EQ(sPortProperties::connectionTypeFromString("Unknown"), 0);
    // The comparison is case sensitive: "UDPClient" is not "UdpClient".
    EXPECT_EQ(sPortProperties::connectionTypeFromString("UDPClient"), 0);
}

TEST(PortPropertiesTest, LowerCaseSerialReadsAsUnknownAndWritesNeitherBlock)
{
    sPortProperties port;
    // A QStringRef refers to an existing string and does not own one, so the name needs a variable
    // that outlives the call.
    const QString name = "ConnectionType";
    // The result tells that the field name was recognised, not that its value made sense: "serial"
    // in lower case still gives true.
    EXPECT_TRUE(port.readXmlField(QStringRef(&name), "serial"));
    EXPECT_EQ(port.connectionType, ConnectionUnknown);
    // With an unknown type neither the serial nor the network values are written, so they would be
    // lost on saving.
    EXPECT_EQ(writePort(port),
        "<PortProperties><PortName></PortName><PortID>0</PortID>"
        "<ConnectionType>Unknown</ConnectionType></PortProperties>");
}

TEST(PortPropertiesTest, XmlFieldsAndBadNumbers)
{
    const QString names[] = { "PortName", "PortID", "Serial-BaudRate", "Network-Flags",
        "Network-IP", "Network-PortNumber", "Serial-Parity" };
    // The texts pair up with the names by index. "x12" and "?" are no numbers and give 0, and
    // 4294967295 is the largest unsigned 32-bit value, which a signed field could not hold.
    const QString texts[] = { "P", "x12", "4800", "4294967295", "10.1.1.1", "1,2", "?" };
    sPortProperties port;
    // The count has to match both arrays. A name added without raising it would go untested.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(port.readXmlField(QStringRef(&names[i]), texts[i]));
    const QString other = "DllName";
    EXPECT_FALSE(port.readXmlField(QStringRef(&other), "x"));
    EXPECT_EQ(port.portName, "P");
    EXPECT_EQ(port.portId, 0);
    EXPECT_EQ(port.serialBaudRate, 4800);
    EXPECT_EQ(port.networkFlags, 4294967295u);
    EXPECT_EQ(port.networkIp, "10.1.1.1");
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 1, 2 }));
    EXPECT_EQ(port.serialParity, 0);
}

TEST(PortPropertiesTest, VariantMapRoundTrip)
{
    sPortProperties port = networkPort(ConnectionTcpClient, "192.168.1.20", { 2101, 2102 });
    port.portName = "Caster";
    port.portId = 12;
    // A serial value on a TCP port shows that the map, unlike the XML, carries the fields of both
    // kinds.
    port.serialBaudRate = 38400;
    port.networkOutputPortOffset = 10;
    port.networkFlags = 3;
    const QVariantMap map = port.toVariantMap("Out_");
    // One entry for each of the 13 fields, whatever the connection type.
    EXPECT_EQ(map.size(), 13);
    EXPECT_EQ(map.value("Out_PortID"), QVariant(QString("12")));
    // The connection type is stored as its number in text form, not as the name used in the XML.
    EXPECT_EQ(map.value("Out_PortConType"), QVariant(QString("4")));
    EXPECT_EQ(map.value("Out_Network-PortNumber"), QVariant(QString("2101-2102")));

    sPortProperties back;
    EXPECT_TRUE(back.fromVariantMap(map, "Out_"));
    EXPECT_EQ(back, port);
}

TEST(PortPropertiesTest, VariantMapWithoutPortNameGivesDefaults)
{
    sPortProperties port = serialPort(7);
    QVariantMap map = port.toVariantMap("A_");
    // The prefix is part of each key, so with another prefix the port name is not found. The
    // record then falls back to the defaults, and the serial port 7 set above is gone.
    EXPECT_FALSE(port.fromVariantMap(map, "B_"));
    EXPECT_EQ(port, sPortProperties());

    // The other 12 entries are still there, but without the port name none of them is used.
    map.remove("A_PortName");
    EXPECT_FALSE(port.fromVariantMap(map, "A_"));
    EXPECT_EQ(port, sPortProperties());

    // Present name, missing keys: 0 and empty texts.
    EXPECT_TRUE(port.fromVariantMap({ { "PortName", QString("N") } }, ""));
    EXPECT_EQ(port.portName, "N");
    EXPECT_EQ(port.connectionType, 0);
    // A missing key does not keep the default: the baud rate becomes 0 rather than 9600.
    EXPECT_EQ(port.serialBaudRate, 0);
    EXPECT_TRUE(port.networkPorts.empty());
    EXPECT_TRUE(port.networkIp.isEmpty());
}

TEST(PortPropertiesTest, ConnectionTypeColors)
{
    EXPECT_EQ(sPortProperties::connectionTypeColor(1), QColor(255, 255, 0));
    EXPECT_EQ(sPortProperties::connectionTypeColor(2), QColor(255, 127, 0));
    EXPECT_EQ(sPortProperties::connectionTypeColor(4), QColor(0, 255, 255));
    // The types 4 and 8 share a colour, and 0 gets the same white as 64.
    EXPECT_EQ(sPortProperties::connectionTypeColor(8), QColor(0, 255, 255));
    EXPECT_EQ(sPortProperties::connectionTypeColor(16), QColor(0, 0, 255));
    EXPECT_EQ(sPortProperties::connectionTypeColor(32), QColor(Qt::gray));
    EXPECT_EQ(sPortProperties::connectionTypeColor(64), QColor(255, 255, 255));
    EXPECT_EQ(sPortProperties::connectionTypeColor(0), QColor(255, 255, 255));
}

TEST(PortPropertiesTest, EqualityCoversEveryField)
{
    const sPortProperties base;
    // One copy of the default record for each field, with a single change in each. A new field
    // needs a larger count here and a line of its own, or equality could leave it out unnoticed.
    std::vector<sPortProperties> changed(13, base);
    changed[0].portName = "x";
    changed[1].portId = 1;
    // The default is a UDP client, so any other type counts as a change.
    changed[2].connectionType = ConnectionSerial;
    changed[3].serialPortNumber = 2;
    changed[4].serialBaudRate = 1;
    changed[5].serialStartBits = 2;
    changed[6].serialStopBits = 2;
    changed[7].serialDataBits = 7;
    changed[8].serialParity = 2;
    changed[9].networkPorts = { 2013 };
    changed[10].networkOutputPortOffset = 1;
    changed[11].networkFlags = 1;
    changed[12].networkIp = "1.1.1.1";
    for (size_t i = 0; i < changed.size(); ++i)
        EXPECT_NE(changed[i], base) << i;
    // Starts from the copy with another port set, so the reset has to bring the default port back.
    sPortProperties reset = changed[9];
    reset.reset();
    EXPECT_EQ(reset, base);
}
