#include "surveyconfig/DeviceCollection.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Tvl::SurveyConfig::Devices;

namespace {

Device makeDevice(int32_t id, const QString &name, int32_t type, int32_t number = 2012,
    uint32_t flags = 0, std::set<int32_t> ports = {})
{
    Device device;
    device.setId(id);
    device.setName(name);
    device.setDllName("OrvixDrv_Test.dll");
    sPortProperties port = device.getPortProperties();
    port.connectionType = type;
    if (type == ConnectionSerial) {
        port.serialPortNumber = number;
    } else {
        port.networkPorts = ports.empty() ? std::set<int32_t> { number } : ports;
        port.networkFlags = flags;
    }
    device.setPortProperties(port);
    return device;
}

DeviceCollection collectionOf(const QList<Device> &devices)
{
    DeviceCollection collection;
    for (const Device &device : devices)
        collection.insertOrReplace(device);
    return collection;
}

QString writeCollection(const DeviceCollection &collection)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    collection.writeXml(writer);
    return xml;
}

} // namespace

TEST(DeviceCollectionTest, StoreFindAndRemove)
{
    DeviceCollection collection;
    EXPECT_EQ(collection.getItemType(), 25);
    EXPECT_EQ(collection.getTypeName(), "DeviceCollection");
    EXPECT_TRUE(collection.isEmpty());

    collection.insertOrReplace(makeDevice(5, "Same", ConnectionSerial, 1));
    collection.insertOrReplace(makeDevice(2, "Same", ConnectionSerial, 2));
    collection.insertOrReplace(makeDevice(9, "Other", ConnectionTcpClient));
    ASSERT_EQ(collection.size(), 3);
    ASSERT_NE(collection.getDevice(5), nullptr);
    EXPECT_EQ(collection.getDevice(5)->getName(), "Same");
    EXPECT_EQ(collection.getDevice(6), nullptr);
    EXPECT_EQ(collection.getDeviceByName("Same"), collection.getDevice(2));
    EXPECT_EQ(collection.getDeviceByName("same"), nullptr);

    collection.insertOrReplace(makeDevice(5, "Replaced", ConnectionPseudo));
    EXPECT_EQ(collection.size(), 3);
    EXPECT_EQ(collection.getDevice(5)->getName(), "Replaced");

    const QList<sPortProperties> ports = collection.getAllPortProperties();
    ASSERT_EQ(ports.size(), 3);
    EXPECT_EQ(ports.at(0).portId, 2);
    EXPECT_EQ(ports.at(1).portId, 5);
    EXPECT_EQ(ports.at(2).portId, 9);

    EXPECT_FALSE(collection.removeDevice(4));
    EXPECT_EQ(collection.size(), 3);
    EXPECT_TRUE(collection.removeDevice(5));
    EXPECT_EQ(collection.getDevice(5), nullptr);
    EXPECT_EQ(collection.size(), 2);
}

TEST(DeviceCollectionTest, ResetEmptiesOnlyTheDevices)
{
    DeviceCollection collection = collectionOf({ makeDevice(1, "A", ConnectionSerial) });
    collection.setName("Set");
    collection.setId(3);
    collection.reset();
    EXPECT_TRUE(collection.isEmpty());
    EXPECT_EQ(collection.getName(), "Set");
    EXPECT_EQ(collection.getId(), 3);
}

TEST(DeviceCollectionTest, PortConflicts)
{
    Device inactive = makeDevice(2, "B", ConnectionSerial, 3);
    inactive.setEnabled(false);
    const struct
    {
        const char *what;
        QList<Device> devices;
        int32_t first;
        int32_t second;
    } cases[] = {
        { "two serial lines on port 3",
            { makeDevice(1, "A", ConnectionSerial, 3), makeDevice(2, "B", ConnectionSerial, 3) }, 2,
            1 },
        { "one of them inactive", { makeDevice(1, "A", ConnectionSerial, 3), inactive }, 2, 1 },
        { "serial 3 and a TCP client",
            { makeDevice(1, "A", ConnectionSerial, 3), makeDevice(2, "B", ConnectionTcpClient, 3) },
            0, 0 },
        { "different serial lines",
            { makeDevice(1, "A", ConnectionSerial, 3), makeDevice(2, "B", ConnectionSerial, 4) }, 0,
            0 },
        { "UDP client and multi-UDP client on one port",
            { makeDevice(1, "A", ConnectionUdpMultiClient, 0, 0, { 2010, 2012 }),
                makeDevice(2, "B", ConnectionUdpClient, 2012) },
            1, 2 },
        { "TCP server and UDP client on one port",
            { makeDevice(1, "A", ConnectionTcpServer, 2012),
                makeDevice(2, "B", ConnectionUdpClient, 2012) },
            0, 0 },
        { "two TCP servers on one port",
            { makeDevice(1, "A", ConnectionTcpServer, 4000),
                makeDevice(7, "B", ConnectionTcpServer, 4000) },
            7, 1 },
        { "UDP clients, one sending",
            { makeDevice(1, "A", ConnectionUdpClient, 2012, 1),
                makeDevice(2, "B", ConnectionUdpClient, 2012, 0) },
            0, 0 },
        { "UDP clients, both sending",
            { makeDevice(1, "A", ConnectionUdpClient, 2012, 1),
                makeDevice(2, "B", ConnectionUdpClient, 2012, 2) },
            2, 1 },
        { "one multi-UDP client with several ports",
            { makeDevice(1, "A", ConnectionUdpMultiClient, 0, 0, { 2000, 2001, 2002 }) }, 0, 0 },
        { "kinds that are never checked",
            { makeDevice(1, "A", ConnectionTcpClient, 5),
                makeDevice(2, "B", ConnectionTcpClient, 5), makeDevice(3, "C", ConnectionSnoop, 5),
                makeDevice(4, "D", ConnectionSnoop, 5), makeDevice(5, "E", ConnectionPseudo, 5),
                makeDevice(6, "F", ConnectionPseudo, 5) },
            0, 0 },
    };
    for (const auto &c : cases) {
        const DeviceCollection collection = collectionOf(c.devices);
        const auto conflict = collection.findPortConflict();
        EXPECT_EQ(conflict.first ? conflict.first->getId() : 0, c.first) << c.what;
        EXPECT_EQ(conflict.second ? conflict.second->getId() : 0, c.second) << c.what;
    }
}

TEST(DeviceCollectionTest, SerialLinesAreCheckedBeforeNetworkPorts)
{
    const DeviceCollection collection
        = collectionOf({ makeDevice(1, "U1", ConnectionUdpClient, 2012),
            makeDevice(2, "U2", ConnectionUdpClient, 2012),
            makeDevice(3, "S1", ConnectionSerial, 1), makeDevice(4, "S2", ConnectionSerial, 1) });
    const auto conflict = collection.findPortConflict();
    ASSERT_NE(conflict.first, nullptr);
    EXPECT_EQ(conflict.first->getName(), "S2");
    EXPECT_EQ(conflict.second->getName(), "S1");
}

TEST(DeviceCollectionTest, ConflictMessage)
{
    const DeviceCollection collection = collectionOf(
        { makeDevice(1, "Gyro", ConnectionSerial, 3), makeDevice(2, "GNSS", ConnectionSerial, 3) });
    const auto conflict = collection.findPortConflict();
    ASSERT_NE(conflict.first, nullptr);
    EXPECT_EQ(portConflictMessage(*conflict.first, *conflict.second),
        "Devices GNSS and Gyro use the same I/O port: COM3:9600,0,8,1");
}

TEST(DeviceCollectionTest, XmlReadsBackEqual)
{
    const DeviceCollection collection = collectionOf(
        { makeDevice(8, "A", ConnectionSerial, 2), makeDevice(3, "B", ConnectionTcpServer),
            makeDevice(5, "C", ConnectionUdpMultiClient, 0, 1, { 10, 11, 12 }) });
    const QString xml = writeCollection(collection);
    EXPECT_TRUE(xml.startsWith("<Devices><Device Version=\"1\" ID=\"3\""));

    QXmlStreamReader reader("<Root>" + xml + "</Root>");
    while (!(reader.isStartElement() && reader.name() == QLatin1String("Devices")))
        reader.readNext();
    DeviceCollection back;
    EXPECT_TRUE(back.readXml(reader));
    ASSERT_EQ(back.size(), 3);
    for (const auto &entry : collection.getDevices())
        EXPECT_EQ(*back.getDevice(entry.first), entry.second);
}

TEST(DeviceCollectionTest, ReadingSkipsDevicesWithoutDriverAndReplacesByIdOrder)
{
    QXmlStreamReader reader("<Devices>"
                            "<Device ID=\"1\" Name=\"NoDriver\"/>"
                            "<Device ID=\"2\" Name=\"First\"><DllName>A</DllName></Device>"
                            "<Device ID=\"2\" Name=\"Second\"><DllName>B</DllName></Device>"
                            "</Devices>");
    reader.readNext();
    reader.readNext();
    DeviceCollection collection = collectionOf({ makeDevice(9, "Old", ConnectionSerial) });
    EXPECT_TRUE(collection.readXml(reader));
    EXPECT_EQ(collection.size(), 1);
    EXPECT_EQ(collection.getDevice(1), nullptr);
    ASSERT_NE(collection.getDevice(2), nullptr);
    EXPECT_EQ(collection.getDevice(2)->getName(), "Second");
}

TEST(DeviceCollectionTest, OtherElementGivesFalseAndAnEmptyCollection)
{
    QXmlStreamReader reader("<Device ID=\"1\"><DllName>A</DllName></Device>");
    reader.readNext();
    reader.readNext();
    DeviceCollection collection = collectionOf({ makeDevice(9, "Old", ConnectionSerial) });
    EXPECT_FALSE(collection.readXml(reader));
    EXPECT_TRUE(collection.isEmpty());
}
