// A raw file as the logger writes it, with navigation, R2Sonic bathymetry and Knudsen
// echograms, read back: each device's decoder comes from the registry by the recorded kind
// and is set up from the configuration stored in the file.

#include "decode/tvlraw/ReaderTvlRaw.h"

#include "KnudsenTestRecords.h"
#include "R2SonicTestPackets.h"
#include "RawFileBuilder.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "decode/files/RawReadResult.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using Tvl::Decode::FileWriterTvl;
using Tvl::Decode::RawReadResult;
using Tvl::Decode::ReaderTvlRaw;

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr double recorded = 1700000000.0;
// The ids tie the packets in the file to the devices in the stored configuration, and they come
// back as the first part of each item's source.
constexpr int gnssId = 1;
constexpr int sonarId = 2;
constexpr int sounderId = 3;

Tvl::SurveyConfig::SurveyConfiguration configuration()
{
    auto config = RawFileBuilder::configurationWithDevices({ gnssId, sonarId, sounderId });
    for (int id : { sonarId, sounderId }) {
        // A copy, so the changed settings reach the configuration only through insertOrReplace
        // below.
        Tvl::SurveyConfig::Devices::Device device = *config.devices.getDevice(id);
        auto settings = device.getDriverSettings();
        if (id == sounderId)
            settings.detailedSettings.insert(QStringLiteral("ProtocolVersion"), 3.5);
        device.setDriverSettings(settings);
        config.devices.insertOrReplace(device);
    }
    return config;
}

// Collects the items of one type from all records, in file order. One packet can yield several
// items of different types, so each test on the result picks its own type. The pointers share
// ownership and stay valid without the records.
template <typename T>
std::vector<std::shared_ptr<T>> itemsOf(const std::vector<RawReadResult> &records)
{
    std::vector<std::shared_ptr<T>> found;
    for (const RawReadResult &record : records) {
        for (const Tvl::Data::IData_Ptr &item : record.items) {
            // The cast gives null for items of any other type, which are passed over.
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        }
    }
    return found;
}

} // namespace

TEST(SonarRawReplayTest, RecordedSonarPacketsDecodeAgainByTheirKind)
{
    // Declared before the writer and the reader, so both are destroyed before the directory is
    // removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sonars.tvlraw"));
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path, 0));
    // The configuration goes in ahead of the packets, since their decoders are set up from it when
    // the file is read back.
    ASSERT_GT(writer.writeDataRecord(
                  -1, 0, recorded, RawFileBuilder::configurationBlock(configuration())),
        30);
    // NMEA writes latitude as degrees and minutes, so 5200.0000 is 52 degrees and 0 minutes, the
    // 52.0 expected below.
    const QByteArray gga(
        "$GPGGA,221319.00,5200.0000,N,00300.0000,E,4,12,0.8,10.0,M,45.0,M,1.0,0001\r\n");
    writer.writeRawPacket(gnssId, 10101, 107, recorded, 10.0, gga);
    // The absolute time and the seconds since the start advance together by 0.1 from packet to
    // packet.
    writer.writeRawPacket(
        sonarId, 10040, 109, recorded + 0.1, 10.1, R2SonicTestPackets::bathymetry());
    writer.writeRawPacket(sounderId, 10722, 148, recorded + 0.2, 10.2,
        KnudsenTestRecords::echogram({ { { 1, 2, 3, 4 } } }));
    // Closed before the reader opens the same path, so that the whole recording is in the file.
    writer.close();

    ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(path));
    std::vector<RawReadResult> records;
    // The limit ends the test even if the reader keeps returning records; the counts below would
    // then show the error. Normally the first status other than StatusRecord ends the loop.
    for (int guard = 0; guard < 100; ++guard) {
        RawReadResult result;
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        records.push_back(result);
    }

    const auto positions = itemsOf<Tvl::Data::RawDataPos>(records);
    // One position comes from the GGA sentence and the other from the echogram packet, as the
    // source check at the end shows.
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_NEAR(positions[0]->getLatitude(), 52.0, 1e-12);

    const auto pings = itemsOf<Tvl::Data::RawDataMbe>(records);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0]->getSource().first, sonarId);
    EXPECT_EQ(pings[0]->pingNumber(), 77u);
    ASSERT_EQ(pings[0]->beams().size(), 4u);
    // The outer beams lie at plus and minus one radian, given here in degrees. The tolerance
    // leaves room for single precision.
    EXPECT_NEAR(pings[0]->beams()[0].beamAngle, 57.29577951308232, 1e-4);
    EXPECT_NEAR(pings[0]->beams()[3].beamAngle, -57.29577951308232, 1e-4);

    // The version-4 core, since the stored setting is not 3.0.
    const auto traces = itemsOf<Tvl::Data::RawDataSbp>(records);
    const auto soundings = itemsOf<Tvl::Data::RawDataSbe>(records);
    // The single echogram packet gives a trace, a sounding and a position.
    ASSERT_EQ(traces.size(), 1u);
    ASSERT_EQ(soundings.size(), 1u);
    EXPECT_EQ(soundings[0]->getSource().first, sounderId);
    EXPECT_NEAR(soundings[0]->getDepth(), 10.4, 1e-6);
    // The four samples written as integers come back as floats with unchanged values.
    EXPECT_EQ(traces[0]->samples(), (std::vector<float> { 1.0f, 2.0f, 3.0f, 4.0f }));
    EXPECT_EQ(positions[1]->getSource().first, sounderId);
}
