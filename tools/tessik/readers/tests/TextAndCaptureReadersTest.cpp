/*
 * Checks the readers of captures, tester logs, text files and raw survey files against known
 * packets. Captures are compared with a stored listing from another dissector, logs and texts are
 * written in the test, and the raw file comes from the library's own writer, so that writing and
 * reading are checked against each other. Where rewinding is tested, the first packet has to come
 * again.
 */
#include "tessik/readers/LFRPCap.h"
#include "tessik/readers/LFRQpsIOTester.h"
#include "tessik/readers/LFRTextFile.h"
#include "tessik/readers/LFRTvlRaw.h"

#include "ReaderFixtures.h"

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects copies, since the same LogPacket is filled again at each turn. A file that does not
// open gives an empty list.
std::vector<LogPacket> readAll(ILogFileReader &reader, const QString &path)
{
    std::vector<LogPacket> packets;
    if (!reader.open(path).opened)
        return packets;
    LogPacket packet;
    while (reader.readNext(packet))
        packets.push_back(packet);
    return packets;
}

// The folder is joined to the literal at compile time, so the build has to define
// TVL_TEST_DATA_DIR as a string.
QString dataFile(const char *name)
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

} // namespace

TEST(CaptureReaderTest, PayloadsAsTheReferenceDissectorGivesThem)
{
    // Reference: tshark -r udp_le.pcap -T fields -e frame.time_epoch -e data
    QFile reference(dataFile("udp_tshark.txt"));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    std::vector<std::pair<double, QByteArray>> expected;
    // Each line holds a time in seconds, a tab and the payload in hex. Lines without exactly two
    // fields are dropped, such as the empty piece behind the last line feed.
    for (const QByteArray &line : reference.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2)
            expected.emplace_back(fields[0].toDouble(), QByteArray::fromHex(fields[1]));
    }
    ASSERT_EQ(4u, expected.size());
    // Both captures have to give the same four packets.
    for (const char *name : { "udp_le.pcap", "udp_be.pcap" }) {
        LFRPCap reader;
        const std::vector<LogPacket> packets = readAll(reader, dataFile(name));
        ASSERT_EQ(expected.size(), packets.size()) << name;
        for (size_t i = 0; i < packets.size(); ++i) {
            EXPECT_EQ(expected[i].second, packets[i].bytes) << name << " " << i;
            // Doubles near 1.6e9 lie about 2.4e-7 apart, so a microsecond of tolerance covers the
            // rounding.
            EXPECT_NEAR(expected[i].first, packets[i].time, 1e-6) << name << " " << i;
            EXPECT_EQ(0, packets[i].portId);
        }
        EXPECT_DOUBLE_EQ(1600000000.25, packets[0].time);
        ASSERT_TRUE(reader.rewind());
        LogPacket again;
        ASSERT_TRUE(reader.readNext(again));
        EXPECT_EQ(expected[0].second, again.bytes);
    }
}

TEST(CaptureReaderTest, OtherFilesDoNotOpen)
{
    ScratchFiles files;
    LFRPCap reader;
    // Ten bytes cannot hold the 24-byte header of a capture. The second file has all 24, so that
    // its magic is what it is refused for.
    EXPECT_FALSE(reader.open(files.write("short.pcap", QByteArray(10, '\0'))).opened);
    // Nanosecond captures carry another magic.
    EXPECT_FALSE(
        reader.open(files.write("ns.pcap", QByteArray::fromHex("4d3cb2a1") + QByteArray(20, '\0')))
            .opened);
    EXPECT_TRUE(reader.open(files.write("ns.pcap", QByteArray(10, '\0'))).hasTimeTags);
}

TEST(TesterLogReaderTest, HeaderPortsAndEscapedPayloads)
{
    ScratchFiles files;
    // Six port entries, of which three count: the empty one, the one with id 0 and the four-part
    // 7/1/2/3 are to be left out.
    const QByteArray log = "#I/O tester log\r\n"
                           "#Recorded ports\r\n"
                           "3/0/TCP,,5/2101/UDP,0/2000/UDP,7/1/2/3,8/2003/tcp\r\n"
                           "#End of header\r\n"
                           "12:00:00.000 3 A%013B\r\n"
                           "12:00:00.100 5 plain text\r\n"
                           "nofields\r\n"
                           " 3 leading-blank\r\n"
                           "12:00:00.200 x7 %065%066\r\n"
                           "12:00:00.300 3 \r\n";
    LFRQpsIOTester reader;
    const LogFileInfo info = reader.open(files.write("a.log", log));
    ASSERT_TRUE(info.opened);
    EXPECT_TRUE(info.hasTimeTags);
    ASSERT_EQ(3, info.recordedPorts.size());
    EXPECT_EQ(3, info.recordedPorts[0].portId);
    // The entry 3/0/TCP names port 0, for which the default 2000 is expected.
    EXPECT_EQ(2000, info.recordedPorts[0].portNumber);
    EXPECT_EQ(4, info.recordedPorts[0].connectionType);
    EXPECT_EQ(QStringLiteral("3/0/TCP"), info.recordedPorts[0].name);
    EXPECT_EQ(QStringLiteral("127.0.0.1"), info.recordedPorts[0].ip);
    EXPECT_EQ(2101, info.recordedPorts[1].portNumber);
    EXPECT_EQ(2, info.recordedPorts[1].connectionType);
    // Letter case counts: "tcp" is no TCP port.
    EXPECT_EQ(2, info.recordedPorts[2].connectionType);

    std::vector<LogPacket> packets;
    LogPacket packet;
    while (reader.readNext(packet))
        packets.push_back(packet);
    // Three of the six lines give no packet: the one without fields, the one that starts with a
    // blank and the one with nothing after its port.
    ASSERT_EQ(3u, packets.size());
    // %013 is the character with decimal code 13, a carriage return. The literal is split because
    // B is a hex digit and would otherwise join the \x0d escape.
    EXPECT_EQ(QByteArray("A\x0d"
                         "B"),
        packets[0].bytes);
    EXPECT_EQ(3, packets[0].portId);
    EXPECT_EQ(0.0, packets[0].time);
    EXPECT_EQ(QByteArray("plain text"), packets[1].bytes);
    EXPECT_EQ(5, packets[1].portId);
    EXPECT_EQ(QByteArray("AB"), packets[2].bytes);
    // "x7" is no number; the packet is still sent, with port 0.
    EXPECT_EQ(0, packets[2].portId);

    // Rewinding has to lead past the header again, or the first read would not give this packet.
    ASSERT_TRUE(reader.rewind());
    ASSERT_TRUE(reader.readNext(packet));
    EXPECT_EQ(QByteArray("A\x0d"
                         "B"),
        packet.bytes);

    // Without the end of the header the whole file is header.
    EXPECT_TRUE(readAll(reader, files.write("b.log", "12:00:00.000 3 A\r\n")).empty());
}

TEST(TextReaderTest, LinesGoWithCrLf)
{
    ScratchFiles files;
    LFRTextFile reader;
    // The empty line is sent as a bare CR LF, and the last line counts although no line feed ends
    // it.
    const std::vector<LogPacket> packets = readAll(reader, files.write("a.txt", "abc\n\nlast"));
    ASSERT_EQ(3u, packets.size());
    EXPECT_EQ(QByteArray("abc\r\n"), packets[0].bytes);
    EXPECT_EQ(QByteArray("\r\n"), packets[1].bytes);
    EXPECT_EQ(QByteArray("last\r\n"), packets[2].bytes);
    EXPECT_FALSE(reader.open(files.write("b.txt", "x")).hasTimeTags);
}

TEST(OwnRawReaderTest, DevicesAreThePortsAndPacketsKeepTheirDevice)
{
    using Tvl::SurveyConfig::Devices::Device;
    ScratchFiles files;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    // The gap between the ids 1 and 5 shows up a port id taken from the position in the list. The
    // network ports become 3001 and 3005.
    for (int id : { 1, 5 }) {
        Device device;
        device.setId(id);
        device.setName(QStringLiteral("GNSS %1").arg(id));
        device.setDllName(QStringLiteral("OrvixDrv_NMEA.dll"));
        Tvl::SurveyConfig::Devices::sPortProperties port;
        port.networkPorts = { 3000 + id };
        port.networkIp = QStringLiteral("127.0.0.1");
        device.setPortProperties(port);
        configuration.devices.insertOrReplace(device);
    }
    QByteArray xml;
    configuration.saveToByteArray(xml);
    const QString path = files.dir.filePath(QStringLiteral("survey.tvlraw"));
    constexpr double noon = 1646136000.0;
    {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path, true));
        Tvl::Decode::TvlFileHeader header;
        ASSERT_EQ(Tvl::Decode::TvlFileHeader::size, writer.writeHeader(header));
        // The configuration goes into the file ahead of the packets; the devices that open() lists
        // as ports come from it.
        writer.writeDataRecord(-1, 0, noon, Tvl::Decode::compressConfigurationBlock(xml));
        writer.writeRawPacket(1, 10101, 107, noon, 100.0, QByteArray("$GPGGA,1*00\r\n"));
        writer.writeRawPacket(5, 10110, 107, noon + 1.0, 101.0, QByteArray("$GPZDA,2*00\r\n"));
        // No raw packet record, so it must not turn up among the two packets expected below.
        writer.writeClockRecord(1, noon, 5.0, QByteArray(104, '\0'));
        writer.close();
    }

    LFRTvlRaw reader;
    const LogFileInfo info = reader.open(path);
    ASSERT_TRUE(info.opened);
    EXPECT_TRUE(info.hasTimeTags);
    ASSERT_EQ(2, info.recordedPorts.size());
    EXPECT_EQ(1, info.recordedPorts[0].portId);
    EXPECT_EQ(5, info.recordedPorts[1].portId);
    EXPECT_EQ(3005, info.recordedPorts[1].portNumber);
    EXPECT_EQ(QStringLiteral("GNSS 5"), info.recordedPorts[1].name);

    std::vector<LogPacket> packets;
    LogPacket packet;
    while (reader.readNext(packet))
        packets.push_back(packet);
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(1, packets[0].portId);
    EXPECT_EQ(QByteArray("$GPGGA,1*00\r\n"), packets[0].bytes);
    EXPECT_DOUBLE_EQ(noon, packets[0].time);
    EXPECT_EQ(5, packets[1].portId);
    EXPECT_EQ(QByteArray("$GPZDA,2*00\r\n"), packets[1].bytes);
    ASSERT_TRUE(reader.rewind());
    ASSERT_TRUE(reader.readNext(packet));
    EXPECT_EQ(1, packet.portId);
    EXPECT_FALSE(reader.open(files.write("bad.tvlraw", "not a raw file")).opened);
}
