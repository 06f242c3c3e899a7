/*
 * Checks the binary dump and DSO exporters by feeding them hand-made packets and comparing the
 * bytes that land in a memory buffer. Each test sets the selected devices, calls prepare with a
 * configuration that knows device 4, and then writes packets. The configuration supplies the
 * device name and port text for the dump's header line, and the selection decides whether a packet
 * is written at all. A false return goes together with an untouched buffer.
 */
#include "ExportTestSupport.h"

#include "export/ExportPacket.h"
#include "export/ExportSettings.h"
#include "export/ExporterBinaryDump.h"
#include "export/ExporterBinaryDumpSettings.h"
#include "export/ExporterOdomDSO.h"

#include "surveyconfig/Creator.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

using namespace GenericExport;

namespace {

// The device gets a serial port because the header line prints the port's display text, which the
// header test requires to be non-empty.
Tvl::SurveyConfig::SurveyConfiguration configurationWithDevice(int id, const QString &name)
{
    auto configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(id);
    device.setName(name);
    Tvl::SurveyConfig::Devices::sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionSerial;
    port.serialPortNumber = 3;
    device.setPortProperties(port);
    configuration.devices.insertOrReplace(device);
    return configuration;
}

// The packet borrows the bytes and does not copy them, so the array must live until writeRawPacket
// returns. A temporary made from a literal lasts that long when both calls stand in one
// expression.
ExportPacket packetOf(const QByteArray &bytes, int device, int kind, double time)
{
    ExportPacket packet;
    packet.deviceId = device;
    packet.decoderKind = kind;
    packet.time = time;
    packet.payload = bytes.constData();
    packet.payloadLength = bytes.size();
    return packet;
}

class ExporterDumpTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a closed
    // buffer.
    void SetUp() override { ASSERT_TRUE(buffer.open(QIODevice::WriteOnly)); }
    QBuffer buffer;
};

} // namespace

TEST_F(ExporterDumpTest, NamesAndExtensions)
{
    ExporterBinaryDump dump;
    ExporterOdomDSO dso;
    EXPECT_EQ(dump.formatId(), 2);
    EXPECT_EQ(dump.formatName(), "Binary Dump");
    EXPECT_EQ(dump.fileExtension("x.tvlraw"), "bin");
    EXPECT_FALSE(dump.forcesRunInOut());
    EXPECT_EQ(dso.formatId(), 4);
    EXPECT_EQ(dso.formatName(), "Teledyne Odom eChart DSO");
    EXPECT_EQ(dso.fileExtension("x.tvlraw"), "dso");
    EXPECT_TRUE(dso.forcesRunInOut());
}

TEST_F(ExporterDumpTest, SettingsRoundTripThroughTheMap)
{
    ExporterBinaryDumpSettings settings;
    // An empty map is reported as false and leaves the five default fields in place.
    EXPECT_FALSE(settings.fromMap({}));
    EXPECT_EQ(settings.Fields, (std::vector<int> { 1, 2, 3, 4, 5 }));
    settings.AddHeader = true;
    settings.AddCRLFFooter = true;
    settings.Separator = ";";
    // The defaults already hold five fields and addField appends, so without clearing first the
    // list would not be just 5, 4.
    settings.clearFields();
    settings.addField(5);
    settings.addField(4);
    const QVariantMap map = settings.toMap();
    EXPECT_EQ(map.value("HeaderFieldCount").toInt(), 2);
    EXPECT_EQ(map.value("FieldID1").toString(), "5");
    ExporterBinaryDumpSettings read;
    EXPECT_TRUE(read.fromMap(map));
    EXPECT_TRUE(read.AddHeader);
    EXPECT_TRUE(read.AddCRLFFooter);
    EXPECT_EQ(read.Separator, ";");
    // Order matters as well as content: fields come back in the order they were added, not sorted.
    EXPECT_EQ(read.Fields, (std::vector<int> { 5, 4 }));
    EXPECT_TRUE(read.hasField(4));
    EXPECT_FALSE(read.hasField(1));
}

TEST_F(ExporterDumpTest, AHeaderLineOfTheDefaultFieldsLeadsThePacket)
{
    ExporterBinaryDumpSettings dumpSettings;
    dumpSettings.AddHeader = true;
    ExportSettings settings;
    settings.SelectedDevices = { 4 };
    settings.AdvancedSettings = dumpSettings.toMap();
    const auto configuration = configurationWithDevice(4, "Echo");
    ExporterBinaryDump dump;
    dump.prepare(configuration, settings);
    const QByteArray bytes(57, 'x');
    const double time = ExportTest::utc(2021, 6, 30, 12, 34, 56, 789);
    EXPECT_TRUE(dump.writeRawPacket(&buffer, packetOf(bytes, 4, 0, time)));
    const QString port = configuration.devices.getDevice(4)->getPortProperties().toDisplayString();
    EXPECT_FALSE(port.isEmpty());
    // The five default fields are date, time with milliseconds, device name, port and payload
    // length. The separator also follows the last field, and the payload starts right after it
    // with no line break: 57 bytes give ",57," and then the data.
    const QByteArray expected
        = "2021-06-30,12:34:56.789,Echo," + port.toLatin1() + ",57," + bytes;
    EXPECT_EQ(buffer.data(), expected);
}

TEST_F(ExporterDumpTest, FooterAndEmptyFieldList)
{
    ExporterBinaryDumpSettings dumpSettings;
    dumpSettings.AddHeader = true;
    dumpSettings.AddCRLFFooter = true;
    // With the header switched on but no fields left, nothing precedes the payload, not even a
    // separator. The footer does not depend on the fields, so "abc" becomes "abc" plus CR LF.
    dumpSettings.clearFields();
    ExportSettings settings;
    settings.SelectedDevices = { 4 };
    settings.AdvancedSettings = dumpSettings.toMap();
    ExporterBinaryDump dump;
    dump.prepare(configurationWithDevice(4, "Echo"), settings);
    EXPECT_TRUE(dump.writeRawPacket(&buffer, packetOf("abc", 4, 0, 1.0)));
    EXPECT_EQ(buffer.data(), QByteArray("abc\r\n"));
}

TEST_F(ExporterDumpTest, NoSelectedDeviceWritesNothing)
{
    // An empty selection means no device, not all devices.
    ExportSettings settings;
    ExporterBinaryDump dump;
    dump.prepare(configurationWithDevice(4, "Echo"), settings);
    ExporterOdomDSO dso;
    dso.prepare(configurationWithDevice(4, "Echo"), settings);
    // Decoder kind 101 is one the DSO exporter accepts, so the missing selection is what makes it
    // refuse here.
    EXPECT_FALSE(dump.writeRawPacket(&buffer, packetOf("abc", 4, 101, 1.0)));
    EXPECT_FALSE(dso.writeRawPacket(&buffer, packetOf("abc", 4, 101, 1.0)));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(ExporterDumpTest, DsoRecordsCarryTheDateAndAFixedTime)
{
    ExportSettings settings;
    settings.SelectedDevices = { 4 };
    ExporterOdomDSO dso;
    dso.prepare(configurationWithDevice(4, "Echo"), settings);
    const QByteArray bytes("DT 12.34\r\n");
    EXPECT_TRUE(dso.writeRawPacket(&buffer, packetOf(bytes, 4, 101, ExportTest::utc(2021, 3, 5, 17, 1, 2))));
    const QByteArray data = buffer.data();
    // A record is a 32-byte head and then the payload: 4 bytes holding 1, 24 bytes of text, and 4
    // bytes of payload length. The 10 payload bytes here make 42 in all.
    ASSERT_EQ(data.size(), 32 + bytes.size());
    EXPECT_EQ(qFromLittleEndian<qint32>(data.constData()), 1);
    EXPECT_EQ(data.mid(4, 24), QByteArray("05.03.2021 05.42.40.900") + '\0');
    EXPECT_EQ(qFromLittleEndian<qint32>(data.constData() + 28), bytes.size());
    EXPECT_EQ(data.mid(32), bytes);
}

TEST_F(ExporterDumpTest, DsoSkipsPacketsOfOtherDecoders)
{
    ExportSettings settings;
    settings.SelectedDevices = { 4 };
    ExporterOdomDSO dso;
    dso.prepare(configurationWithDevice(4, "Echo"), settings);
    // The device is selected, so the refusal comes from decoder kind 104 alone.
    EXPECT_FALSE(dso.writeRawPacket(&buffer, packetOf("abc", 4, 104, 1.0)));
    EXPECT_TRUE(buffer.data().isEmpty());
}
