/*
 * Checks the order in which an export run hands raw packets and results to its exporter, and what
 * one XTF output of two raw files holds. Small raw files, in the order tests each with a .tvlres
 * file of pings beside it, are written to a temporary folder and passed to runExport.
 * OrderExporter turns the calls into short texts such as "raw 2.0" or "ping 1", which are compared
 * with the expected list. Those times are seconds after a base, so files, exporter and expectation
 * have to share the same base.
 */
#include "ExportTestSupport.h"

#include "export/ExportJob.h"
#include "export/ExportPacket.h"
#include "export/ExportRun.h"
#include "export/ExporterXTFSettings.h"
#include "export/IExporter.h"

#include "XtfTestReader.h"

#include "data/results/PingResult.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace GenericExport;

namespace {

// Builds an NMEA GGA sentence at a fixed position. The checksum is the XOR of the characters
// between $ and *, as two uppercase hex digits, so a sum of 5 has to be padded to "05". The time
// passed in should fit the packet's own time, as 221321.00 does for base + 1.
QByteArray gga(const char *time)
{
    QByteArray body = QByteArray("GPGGA,") + time + ",5206.000,N,00430.000,E,1,08,0.9,5.5,M,46.9,M,,";
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// Notes raw packets and results in the order the run hands them over, with their times.
class OrderExporter : public IExporter
{
public:
    int formatId() const override { return 98; }
    QString formatName() const override { return "Order"; }
    QString fileExtension(const QString &) const override { return "txt"; }
    bool wantsDecodedItems() const override { return true; }
    bool needsResults() const override { return true; }
    bool writeRawPacket(QIODevice *, const ExportPacket &packet) override
    {
        // Depends on wantsDecodedItems answering true: without items latest stays 0.0 and the note
        // would read "raw -1700000000.0".
        double latest = 0.0;
        for (const auto &item : packet.items)
            latest = std::max(latest, item->getTime());
        calls.push_back(QStringLiteral("raw %1").arg(latest - base, 0, 'f', 1));
        return true;
    }
    bool writeResult(QIODevice *, const Tvl::Data::IData_Ptr &result) override
    {
        if (auto ping = std::dynamic_pointer_cast<Tvl::Data::PingResult>(result))
            calls.push_back(QStringLiteral("ping %1").arg(ping->pingNumber));
        return true;
    }
    double base = 0.0;
    QStringList calls;
};

// The GPS of the tests' vessel: device 5 feeding system 40.
Tvl::SurveyConfig::SurveyConfiguration gpsVessel()
{
    auto configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(5);
    device.setName("GPS");
    configuration.devices.insertOrReplace(device);
    auto positioning = std::make_shared<Tvl::SurveyConfig::SystemPositioning>();
    positioning->setId(40);
    // Links the system to the device added above; the tests' raw packets carry the same 5 as their
    // first field.
    positioning->setDeviceId(5);
    configuration.vehicles.first().getSystems().append(positioning);
    return configuration;
}

// A result file of pings (number, seconds after base), written in the order given.
void writePings(const QString &path, double base, const std::vector<std::pair<int, double>> &pings)
{
    Tvl::Decode::FileWriterTvl writer;
    // The ASSERT macros return from the function they stand in, so this helper has to return void,
    // and a failure here does not by itself end the calling test.
    ASSERT_TRUE(writer.openFile(path, false));
    for (const std::pair<int, double> &ping : pings) {
        Tvl::Data::PingResult result;
        result.pingNumber = ping.first;
        result.time = base + ping.second;
        ASSERT_GT(writer.writePingResult(result), 0);
    }
    Tvl::Decode::TvlFileHeader header;
    header.formatVersion = 1;
    writer.writeHeader(header);
}

// Runs one single-file export of the inputs through an OrderExporter; its notes come back.
QStringList exportOrder(const QStringList &inputs, const QString &output, double base)
{
    ExportSettings settings;
    settings.InputFiles = inputs;
    settings.ExportToSingleFile = true;
    settings.ExportPath = output;
    auto exporter = std::make_unique<OrderExporter>();
    exporter->base = base;
    // The job takes ownership of the exporter, so a plain pointer is kept for reading the notes.
    // It stays valid up to the return, since job lives until the end of this function and calls is
    // copied out before that.
    OrderExporter *order = exporter.get();
    ExportJob job(settings, std::move(exporter));
    const ExportResult result = runExport(job, nullptr);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(";").toStdString();
    return order->calls;
}

} // namespace

// Results come in time order behind the raw packets that reach their times; those recorded
// after a file's last raw packet still belong to its export and follow that packet.
TEST(ExportResultOrderTest, EveryResultFollowsTheRawPacketsThatReachItsTime)
{
    const double base = 1700000000.0; // 22:13:20 UTC
    const struct
    {
        const char *name;
        std::vector<std::pair<int, double>> pings;
        // In the first case ping 1 at 1.5 s waits for "raw 2.0", the first packet that is not
        // earlier. In the last case a ping at exactly 3.0 s follows "raw 3.0".
        QStringList calls;
    } cases[] = {
        // Written out of time order; the run hands them out in time order.
        { "out of order", { { 2, 2.5 }, { 1, 1.5 }, { 3, 2.7 } },
            { "raw 1.0", "raw 2.0", "ping 1", "raw 3.0", "ping 2", "ping 3" } },
        { "after the last packet", { { 2, 2.5 }, { 1, 1.5 }, { 3, 2.7 }, { 4, 9.0 } },
            { "raw 1.0", "raw 2.0", "ping 1", "raw 3.0", "ping 2", "ping 3", "ping 4" } },
        { "beyond the read-ahead window", { { 1, 3.5 }, { 2, 40.0 }, { 3, 75.0 } },
            { "raw 1.0", "raw 2.0", "raw 3.0", "ping 1", "ping 2", "ping 3" } },
        { "before the first packet", { { 1, 0.5 }, { 2, 3.0 } },
            { "raw 1.0", "ping 1", "raw 2.0", "raw 3.0", "ping 2" } },
    };
    for (const auto &c : cases) {
        QTemporaryDir folder;
        const QString raw = folder.filePath("line.tvlraw");
        ASSERT_TRUE(ExportTest::writeRawFile(raw, base, gpsVessel(),
            { { 5, 10100, 107, base + 1.0, gga("221321.00") },
                { 5, 10100, 107, base + 2.0, gga("221322.00") },
                { 5, 10100, 107, base + 3.0, gga("221323.00") } }));
        // The run finds the pings by name: line.tvlres lies beside line.tvlraw and is not among
        // the inputs.
        writePings(folder.filePath("line.tvlres"), base, c.pings);
        EXPECT_EQ(exportOrder({ raw }, folder.filePath("out.txt"), base), c.calls) << c.name;
    }
}

// In one output of two raw files, the first file's late results come before the second file.
TEST(ExportResultOrderTest, LateResultsOfAFileComeBeforeTheNextFile)
{
    QTemporaryDir folder;
    const double base = 1700000000.0;
    const QString first = folder.filePath("a.tvlraw");
    const QString second = folder.filePath("b.tvlraw");
    ASSERT_TRUE(ExportTest::writeRawFile(first, base, gpsVessel(),
        { { 5, 10100, 107, base + 1.0, gga("221321.00") } }));
    // Ping 2 at 5.0 s is later than this file's one packet, yet has to come out before the second
    // file's packet at 101.0 s.
    writePings(folder.filePath("a.tvlres"), base, { { 1, 0.5 }, { 2, 5.0 } });
    ASSERT_TRUE(ExportTest::writeRawFile(second, base + 100.0, gpsVessel(),
        { { 5, 10100, 107, base + 101.0, gga("221501.00") } }));
    // These times count from the shared base, not from this file's start at base + 100: ping 3 at
    // 100.5 s waits for the packet at 101.0 s, and ping 4 at 106.0 s comes after it.
    writePings(folder.filePath("b.tvlres"), base, { { 3, 100.5 }, { 4, 106.0 } });
    // The inputs are passed in reverse, so the expected list also depends on the run sorting them
    // by start time.
    EXPECT_EQ(exportOrder({ second, first }, folder.filePath("out.txt"), base),
        (QStringList { "raw 1.0", "ping 1", "ping 2", "raw 101.0", "ping 3", "ping 4" }));
}

TEST(ExportResultOrderTest, OneXtfFileOfTwoRawFilesHasOneHeader)
{
    QTemporaryDir folder;
    auto configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(5);
    configuration.devices.insertOrReplace(device);
    auto positioning = std::make_shared<Tvl::SurveyConfig::SystemPositioning>();
    positioning->setId(40);
    positioning->setDeviceId(5);
    configuration.vehicles.first().getSystems().append(positioning);
    const double base = 1700000000.0;
    QStringList inputs;
    for (const char *name : { "b.tvlraw", "a.tvlraw" }) {
        // Both start at the same time: kept in the given order, and no sorting error.
        inputs << folder.filePath(name);
        ASSERT_TRUE(ExportTest::writeRawFile(inputs.last(), base, configuration,
            { { 5, 10100, 107, base + 1.0, gga("221321.00") }, { 5, 10100, 107, base + 2.0, gga("221322.00") } }));
    }
    ExporterXTFSettings xtf;
    // Chooses the positioning system fed by device 5, whose packets hold the GGA sentences.
    xtf.PosSysID = 40;
    ExportSettings settings;
    settings.InputFiles = inputs;
    settings.ExportToSingleFile = true;
    settings.ExportPath = folder.filePath("all.xtf");
    settings.ExportFormatID = ExportSettings::FormatXTF;
    settings.AdvancedSettings = xtf.toMap();
    ExportJob job(settings);
    const ExportResult result = runExport(job, nullptr);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(";").toStdString();
    EXPECT_EQ(result.exportedRecords, 4);
    EXPECT_EQ(job.settings().InputFiles, inputs);
    QFile file(settings.ExportPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExportTest::XtfTestReader reader;
    ASSERT_TRUE(reader.read(file.readAll())) << reader.error.toStdString();
    ASSERT_EQ(reader.positions.size(), 4u);
    for (const auto &position : reader.positions) {
        // 5206.000 is 52 degrees and 6 minutes, so 52 + 6 / 60 = 52.1; 00430.000 gives 4 + 30 / 60
        // = 4.5 in the same way.
        EXPECT_NEAR(position.latitude, 52.1, 1e-9);
        EXPECT_NEAR(position.longitude, 4.5, 1e-9);
    }
    // The time tag counts milliseconds of the day: 22 * 3600 + 13 * 60 + 22 = 80002 seconds. Entry
    // 1 is the second packet of the first file.
    EXPECT_EQ(reader.positions[1].timeTag, 80002000u); // 22:13:22
}
