#include "surveyconfig/Device.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Tvl::SurveyConfig::Devices;

namespace {

QString writeDevice(const Device &device)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    device.writeXml(writer);
    return xml;
}

// Reads the first "Device" element of the document, wherever it sits.
bool readDevice(const QString &xml, Device &device, bool *documentOk = nullptr)
{
    QXmlStreamReader reader(xml);
    bool result = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Device")) {
            result = device.readXml(reader);
            break;
        }
    }
    while (!reader.atEnd())
        reader.readNext();
    if (documentOk)
        *documentOk = !reader.hasError();
    return result;
}

Device serialDevice()
{
    Device device;
    device.setId(4);
    device.setName("Gyro <main> & \"spare\"");
    device.setDllName("OrvixDrv_NMEA.dll");
    device.setDllVersion("2.1.0");
    device.setEnabled(false);
    sPortProperties port = device.getPortProperties();
    port.connectionType = ConnectionSerial;
    port.serialPortNumber = 3;
    port.serialBaudRate = 115200;
    port.serialParity = 2;
    port.serialStopBits = 3;
    port.portName = "Serial 3";
    device.setPortProperties(port);
    sDriverSettings settings;
    settings.timeTagMethod = 1;
    settings.framingMethod = 5;
    settings.useCheckSum = 2;
    settings.recordAllRawData = true;
    settings.detailedSettings = { { "Talker", QString("GP") }, { "Rate", 10 }, { "Gain", 0.25 },
        { "Init", QByteArray("\r\n$PX,1*00\r\n") }, { "Verbose", false } };
    device.setDriverSettings(settings);
    return device;
}

Device multiUdpDevice()
{
    Device device;
    device.setId(11);
    device.setName("Echo");
    device.setDllName("OrvixDrv_Echo.dll");
    sPortProperties port = device.getPortProperties();
    port.connectionType = ConnectionUdpMultiClient;
    port.networkPorts = { 2000, 2001, 2002, 2010 };
    port.networkIp = "192.168.0.10";
    port.networkOutputPortOffset = 100;
    port.networkFlags = 2;
    device.setPortProperties(port);
    return device;
}

} // namespace

TEST(DeviceTest, DefaultDeviceXml)
{
    EXPECT_EQ(writeDevice(Device()),
        "<Device Version=\"1\" ID=\"0\" Name=\"\" State=\"1\">"
        "<DllName></DllName><DllVersion></DllVersion>"
        "<PortProperties><PortName></PortName><PortID>0</PortID>"
        "<ConnectionType>UdpClient</ConnectionType>"
        "<Network-PortNumber>2012</Network-PortNumber>"
        "<Network-OutputPortOffset>0</Network-OutputPortOffset>"
        "<Network-Flags>0</Network-Flags><Network-IP>0.0.0.0</Network-IP>"
        "</PortProperties>"
        "<DriverSettings><FramingMethod>0</FramingMethod>"
        "<TimeTagMethod>2</TimeTagMethod><UseCheckSum>1</UseCheckSum>"
        "<RecordAllRawData>false</RecordAllRawData><DetailedSettings/>"
        "</DriverSettings></Device>");
}

TEST(DeviceTest, BasicsOfTheRecord)
{
    Device device;
    EXPECT_EQ(device.getItemType(), 14);
    EXPECT_EQ(device.getTypeName(), "Device");
    EXPECT_TRUE(device.getProperties().isEmpty());
    EXPECT_EQ(device.getDriverSettings(), sDriverSettings());
    EXPECT_EQ(device.getDriverSettings().leadingValue, 1);

    device.setId(42);
    EXPECT_EQ(device.getId(), 42);
    EXPECT_EQ(device.getPortProperties().portId, 42);

    device = serialDevice();
    EXPECT_EQ(device.getDriverName(), "OrvixDrv_NMEA.dll");
    device.reset();
    EXPECT_EQ(device, Device());
}

TEST(DeviceTest, EqualityCoversEveryField)
{
    const Device base = serialDevice();
    std::vector<Device> changed(11, base);
    changed[0].setName("other");
    changed[1].ConfigBase::setId(99);
    changed[2].setState(2);
    changed[3].setDllName("x");
    changed[4].setDllVersion("x");
    sPortProperties port = base.getPortProperties();
    port.portId = 77;
    changed[5].setPortProperties(port);
    sDriverSettings s = base.getDriverSettings();
    s.leadingValue = 0;
    changed[6].setDriverSettings(s);
    s = base.getDriverSettings();
    s.timeTagMethod = 2;
    changed[7].setDriverSettings(s);
    s = base.getDriverSettings();
    s.framingMethod = 0;
    changed[8].setDriverSettings(s);
    s = base.getDriverSettings();
    s.recordAllRawData = false;
    changed[9].setDriverSettings(s);
    s = base.getDriverSettings();
    s.detailedSettings["Rate"] = 11;
    changed[10].setDriverSettings(s);
    for (size_t i = 0; i < changed.size(); ++i)
        EXPECT_NE(changed[i], base) << i;
    EXPECT_EQ(Device(base), base);
}

TEST(DeviceTest, XmlReadsBackEqual)
{
    for (const Device &device : { Device(), serialDevice(), multiUdpDevice() }) {
        Device back;
        back.setName("stale");
        bool ok = false;
        EXPECT_TRUE(readDevice(writeDevice(device), back, &ok)) << device.getId();
        EXPECT_TRUE(ok);
        EXPECT_EQ(back, device) << device.getId();
    }
}

TEST(DeviceTest, DeviceDeepInADocumentIsReadToItsEnd)
{
    const QString xml = "<Root><Vehicle><Other/>" + writeDevice(serialDevice())
        + "<Device Version=\"1\" ID=\"2\"><DllName>B</DllName></Device>"
          "</Vehicle></Root>";
    QXmlStreamReader reader(xml);
    QList<Device> devices;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Device")) {
            Device device;
            EXPECT_TRUE(device.readXml(reader));
            EXPECT_TRUE(reader.isEndElement());
            devices.append(device);
        }
    }
    EXPECT_FALSE(reader.hasError());
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices.at(0), serialDevice());
    EXPECT_EQ(devices.at(1).getDllName(), "B");
}

TEST(DeviceTest, WithoutDriverNameReadsAsFalseWithWhatTheElementHeld)
{
    Device device;
    EXPECT_FALSE(readDevice("<Device ID=\"3\" Name=\"N\"><PortProperties><ConnectionType>"
                            "TcpServer</ConnectionType></PortProperties></Device>",
        device));
    EXPECT_EQ(device.getId(), 3);
    EXPECT_EQ(device.getName(), "N");
    EXPECT_EQ(device.getPortProperties().connectionType, ConnectionTcpServer);

    EXPECT_TRUE(readDevice("<Device><DllVersion>1</DllVersion></Device>", device));
}

TEST(DeviceTest, OtherElementIsRefusedAfterReset)
{
    Device device = serialDevice();
    QXmlStreamReader reader("<Devices/>");
    reader.readNext();
    reader.readNext();
    EXPECT_FALSE(device.readXml(reader));
    EXPECT_EQ(device, Device());
}

TEST(DeviceTest, StateAttribute)
{
    Device device;
    readDevice("<Device ID=\"1\"><DllName>A</DllName></Device>", device);
    EXPECT_EQ(device.getState(), 1);
    readDevice("<Device ID=\"1\" State=\"0\"><DllName>A</DllName></Device>", device);
    EXPECT_EQ(device.getState(), 0);
    EXPECT_FALSE(device.isEnabled());
    readDevice("<Device ID=\"1\" State=\"5\"><DllName>A</DllName></Device>", device);
    EXPECT_EQ(device.getState(), 5);
}

TEST(DeviceTest, PortIdFromTheFileIsKept)
{
    Device device;
    ASSERT_TRUE(readDevice("<Device ID=\"7\"><DllName>A</DllName><PortProperties>"
                           "<PortID>9</PortID></PortProperties></Device>",
        device));
    EXPECT_EQ(device.getId(), 7);
    EXPECT_EQ(device.getPortProperties().portId, 9);
    EXPECT_TRUE(writeDevice(device).contains("<PortID>9</PortID>"));
}

TEST(DeviceTest, RecordAllRawDataTexts)
{
    const struct
    {
        const char *text;
        bool expected;
    } cases[] = { { "", false }, { "0", false }, { "false", false }, { "FALSE", false },
        { "fAlSe", false }, { "1", true }, { "true", true }, { "yes", true }, { "2", true } };
    for (const auto &c : cases) {
        Device device;
        readDevice(QString("<Device><DllName>A</DllName><RecordAllRawData>%1"
                           "</RecordAllRawData></Device>")
                       .arg(c.text),
            device);
        EXPECT_EQ(device.getDriverSettings().recordAllRawData, c.expected) << c.text;
    }
}

TEST(DeviceTest, BadNumbersAndUnknownElements)
{
    Device device;
    ASSERT_TRUE(readDevice(
        "<Device><DllName>A</DllName><Extra><DllName>Nested</DllName></Extra>"
        "<SupportedSystems><SupportedSystem><UseCheckSum>2</UseCheckSum></SupportedSystem>"
        "</SupportedSystems><DriverSettings><FramingMethod>abc</FramingMethod>"
        "<TimeTagMethod>1.5</TimeTagMethod></DriverSettings>"
        "<PortProperties><Serial-BaudRate>fast</Serial-BaudRate></PortProperties></Device>",
        device));
    EXPECT_EQ(device.getDllName(), "A");
    EXPECT_EQ(device.getDriverSettings().useCheckSum, 2);
    EXPECT_EQ(device.getDriverSettings().framingMethod, 0);
    EXPECT_EQ(device.getDriverSettings().timeTagMethod, 0);
    EXPECT_EQ(device.getPortProperties().serialBaudRate, 0);
}

TEST(DeviceTest, PortListIsReadForTheConnectionTypeWhateverTheOrder)
{
    Device device;
    ASSERT_TRUE(readDevice("<Device><DllName>A</DllName><PortProperties>"
                           "<Network-PortNumber>70000</Network-PortNumber>"
                           "<ConnectionType>Snoop</ConnectionType></PortProperties></Device>",
        device));
    EXPECT_EQ(device.getPortProperties().networkPorts, std::set<int32_t> { 70000 });
    EXPECT_EQ(device.getPortProperties().toDisplayString(), "Shared I/O Port 70000");
}

TEST(DeviceTest, DriverSettingKeysThatAreNoXmlNamesReadBack)
{
    Device device = serialDevice();
    sDriverSettings settings = device.getDriverSettings();
    settings.detailedSettings = { { "Baud Rate", 4800 }, { "1st", QString("a") },
        { "ns:key", true }, { "", 1.5 }, { "Plain", 3 } };
    device.setDriverSettings(settings);
    Device back;
    bool ok = false;
    EXPECT_TRUE(readDevice("<Doc>" + writeDevice(device) + "<After/></Doc>", back, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, device);
}
