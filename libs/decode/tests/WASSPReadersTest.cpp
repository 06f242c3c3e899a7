/*
 * Runs the raw reader, the result reader and the sensor set-up reader over small recordings
 * written to a temporary directory. The raw reader opens a file successfully once it finds the
 * sensor set-up, a dated sensor update and the PPS status; the result reader does without them.
 * Pings carry seconds of the day, and the sensor update supplies the day. The set-up XML becomes a
 * survey configuration with one vessel, which the raw reader can narrow to the slots that were
 * seen. The last test shortens a file during reading.
 */
#include "decode/wassp/RawReaderWASSP.h"
#include "decode/wassp/WASSPReader.h"
#include "decode/wassp/WASSPSensorConfigReader.h"

#include "WASSPTestFiles.h"
#include "WASSPTestPackets.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/validation/ConfigValidator.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include "CutWhileRead.h"
#include "testing/ChangedWhileReadText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace WASSPTestFiles;
using namespace WASSPTestPackets;
using Tvl::Decode::RawReaderWASSP;
using Tvl::Decode::RawReadResult;
using Tvl::Decode::WASSPReader;
using Tvl::Decode::WASSPSensorConfigReader;
namespace SC = Tvl::SurveyConfig;

namespace {

class WASSPReadersTest : public ::testing::Test
{
protected:
    // Writes the bytes to a new file and returns its path. The QFile closes when it goes out of
    // scope, so the data is on disk before a reader opens it. A failed open is reported with
    // EXPECT_TRUE because the ASSERT macros need a function returning void.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1.wmbf").arg(++m_count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Removed with its files when the fixture is destroyed. googletest builds a new fixture for
    // each test, so no test sees another's files.
    QTemporaryDir m_dir;
    // Gives each file its own name, so a second write in one test does not overwrite a file that a
    // reader may still have open.
    int m_count = 0;
};

// Collects records up to the first status that is not a record, whether that is the end or an
// error. The limit of 100 keeps a reader that stops advancing from hanging the test; the wrong
// count then fails the caller's size check.
std::vector<RawReadResult> readAll(RawReaderWASSP &reader)
{
    std::vector<RawReadResult> records;
    for (int guard = 0; guard < 100; ++guard) {
        RawReadResult result;
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        records.push_back(result);
    }
    return records;
}

// Returns the first system with this name, or null. The vehicle owns the system, so the pointer is
// valid no longer than the vehicle.
const SC::SystemBase *systemNamed(const SC::Vehicle &vehicle, const QString &name)
{
    for (const auto &system : vehicle.getSystems())
        if (system->getName() == name)
            return system.get();
    return nullptr;
}

} // namespace

TEST_F(WASSPReadersTest, EveryPacketIsARecordAndRawPingsTakeTheSensorUpdateDate)
{
    const QByteArray bytes = recording();
    auto reader = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::Wassp, false);
    ASSERT_NE(nullptr, dynamic_cast<RawReaderWASSP *>(reader.get()));
    // The cast needs no check of its own: the dynamic_cast asserted above has already ended the
    // test for another type.
    RawReaderWASSP &wassp = static_cast<RawReaderWASSP &>(*reader);
    ASSERT_TRUE(wassp.open(write(bytes)));
    EXPECT_TRUE(wassp.sensorConfiguration().startsWith("<SystemCfg>"));
    EXPECT_TRUE(wassp.sensorConfiguration().endsWith("</SystemCfg>"));
    // The sensor update was taken at 10:30, which is 37800 s into the day.
    EXPECT_DOUBLE_EQ(wassp.referenceTime(), june2021 + 10.5 * 3600.0);
    EXPECT_EQ(wassp.progressPercent(), 0);

    const std::vector<RawReadResult> records = readAll(wassp);
    ASSERT_EQ(records.size(), 6u);
    // The offsets must run on without gaps: each record starts where the lengths before it add up
    // to.
    qint64 offset = 0;
    for (size_t i = 0; i < 4; ++i) {
        // A packet the reader does not turn into data still comes out as a record, with type 0 and
        // no items, so a caller can account for the whole file.
        EXPECT_EQ(records[i].recordType, 0) << i;
        EXPECT_TRUE(records[i].items.empty()) << i;
        EXPECT_EQ(records[i].offset, offset) << i;
        offset += records[i].length;
    }
    EXPECT_EQ(records[4].recordType, 10034);
    EXPECT_EQ(records[4].offset, offset);
    ASSERT_EQ(records[4].items.size(), 1u);
    auto ping = std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(records[4].items[0]);
    ASSERT_NE(nullptr, ping);
    EXPECT_EQ(ping->pingNumber(), 17u);
    // 36000 s of day on the sensor update's day.
    EXPECT_DOUBLE_EQ(ping->getDecodedTime(), june2021 + 36000.0);
    EXPECT_EQ(records[5].recordType, 10033);
    ASSERT_EQ(records[5].items.size(), 1u);
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(records[5].items[0]));
    EXPECT_EQ(wassp.progressPercent(), 100);

    // After a rewind the same six records come again without another open.
    wassp.rewind();
    EXPECT_EQ(readAll(wassp).size(), 6u);
}

TEST_F(WASSPReadersTest, OpenNeedsTheSetUpTheSensorUpdateAndThePpsStatus)
{
    const QByteArray update = sensorUpdate();
    const QByteArray pps = ppsStatus();
    const QByteArray setUp = configurationPacket(sensorSetup);
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool opens;
    } cases[] = {
        { "all three, late in the file", other() + other() + pps + update + setUp, true },
        { "no set-up", update + pps + threeBeams(1), false },
        { "no sensor update", setUp + pps, false },
        { "no PPS status", setUp + update, false },
        { "a sensor update without a date", setUp + Packet("SENUPDAT", 0, 104).bytes() + pps,
            false },
        { "a set-up without the sensor file", Packet("CFGFILES", 0, 80).bytes() + update + pps,
            false },
    };
    for (const auto &c : cases) {
        // A new reader for each case, so that nothing found in one file can make the next one
        // open.
        RawReaderWASSP reader;
        EXPECT_EQ(reader.open(write(c.bytes)), c.opens) << c.what;
        // The file stays open either way.
        EXPECT_TRUE(reader.isOpen()) << c.what;
    }
}

TEST_F(WASSPReadersTest, DamagedBytesAreSearchedPastAndAShortTailEndsReading)
{
    QByteArray bytes = recording();
    const int garbageAt = bytes.size();
    // 11 is three bytes plus the eight characters of the text. The garbage yields no record, and
    // the next one starts exactly 11 bytes after the intact recording.
    bytes += QByteArray("\xA1\xB2\xC3 garbage", 11);
    bytes += threeBeams(18);
    // A length field of 0 steps on to the next sync word instead of reading it again.
    QByteArray zeroLength = other();
    // Clears the low bytes of the length field at byte 4, the same field the raw packet starts its
    // length in.
    zeroLength[4] = zeroLength[5] = 0;
    bytes += zeroLength + threeBeams(19) + QByteArray("\xA1\xB2\xC3", 3);
    RawReaderWASSP reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    const std::vector<RawReadResult> records = readAll(reader);
    // Six from the recording, ping 18, the zero-length packet and ping 19. The garbage and the
    // three bytes at the end add none.
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[6].offset, garbageAt + 11);
    EXPECT_EQ(records[6].recordType, 10034);
    EXPECT_EQ(records[7].recordType, 0);
    EXPECT_EQ(records[8].recordType, 10034);
    EXPECT_EQ(
        std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(records[8].items[0])->pingNumber(), 19u);

    // A packet cut off by the end of the file: a record of what is there, no items.
    const QByteArray cut = recording() + threeBeams(20).left(100);
    // The same reader opens a second file; nothing of the first one is left in the count below.
    ASSERT_TRUE(reader.open(write(cut)));
    const std::vector<RawReadResult> cutRecords = readAll(reader);
    ASSERT_EQ(cutRecords.size(), 7u);
    EXPECT_EQ(cutRecords[6].length, 100);
    EXPECT_TRUE(cutRecords[6].items.empty());
}

TEST_F(WASSPReadersTest, TheSensorSetUpBecomesOneVessel)
{
    // The XML is handed over directly, so this test covers the translation to a vessel without any
    // packet or file.
    WASSPSensorConfigReader reader(sensorSetup, 0);
    const SC::SurveyConfiguration_Ptr configuration = reader.read();
    EXPECT_TRUE(reader.isValid());
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const SC::Vehicle &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getId(), 1);
    EXPECT_EQ(vehicle.getName(), QStringLiteral("ENL Vessel"));
    // One GPS, two motion sensors and the multibeam. The heave-only sensor adds no system of its
    // own but switches on the heave of Motion1.
    EXPECT_EQ(vehicle.getSystems().size(), 4);

    // The only GPS has zero offsets: the origin takes its name.
    const auto *gps
        = dynamic_cast<const SC::SystemPositioning *>(systemNamed(vehicle, QStringLiteral("GPS1")));
    ASSERT_NE(nullptr, gps);
    EXPECT_EQ(gps->getId(), 1);
    EXPECT_EQ(gps->getSlotId(), 1);
    EXPECT_EQ(gps->getCoordinateMode(), 1);
    EXPECT_DOUBLE_EQ(gps->getLatency(), 0.05);
    // Looked up by coordinates and then compared by id: systems refer to offsets by id, so both
    // the stored point and the link to it are checked.
    const SC::OffsetLocation *origin
        = SC::findOffsetLocationAtConst(vehicle.getOffsets(), Tvl::Math::Point3D(0, 0, 0));
    ASSERT_NE(nullptr, origin);
    EXPECT_EQ(origin->getName(), QStringLiteral("GPS1"));
    EXPECT_EQ(gps->getOffsetId(), origin->getId());

    const auto *motion
        = dynamic_cast<const SC::SystemMotion *>(systemNamed(vehicle, QStringLiteral("Motion1")));
    ASSERT_NE(nullptr, motion);
    EXPECT_EQ(motion->getId(), 2);
    EXPECT_EQ(motion->getSlotId(), 2);
    EXPECT_TRUE(motion->isPitchEnabled());
    EXPECT_TRUE(motion->isRollEnabled());
    EXPECT_TRUE(motion->isHeadingEnabled());
    // Heave from the heave-only sensor on the same port.
    EXPECT_TRUE(motion->isHeaveEnabled());
    EXPECT_DOUBLE_EQ(motion->getHeadingCMinusO(), 1.5);
    EXPECT_DOUBLE_EQ(motion->getPitchCMinusO(), -0.25);
    EXPECT_DOUBLE_EQ(motion->getRollCMinusO(), 0.5);
    const SC::OffsetLocation *motionOffset
        = SC::findOffsetLocationAtConst(vehicle.getOffsets(), Tvl::Math::Point3D(1, 2, 3));
    ASSERT_NE(nullptr, motionOffset);
    EXPECT_EQ(motion->getOffsetId(), motionOffset->getId());
    EXPECT_EQ(motionOffset->getName(), QStringLiteral("Motion1"));

    // Port 3 has no heave sensor; offsets without their validity bit are 0.
    const auto *second
        = dynamic_cast<const SC::SystemMotion *>(systemNamed(vehicle, QStringLiteral("Motion2")));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(second->getId(), 4);
    EXPECT_FALSE(second->isHeaveEnabled());
    // With its offsets counted as 0 this sensor lands on the origin and shares the GPS entry,
    // which keeps the name GPS1.
    EXPECT_EQ(second->getOffsetId(), origin->getId());

    const auto *multibeam
        = dynamic_cast<const SC::SystemMultibeam *>(systemNamed(vehicle, QStringLiteral("WASSP")));
    ASSERT_NE(nullptr, multibeam);
    EXPECT_EQ(multibeam->getId(), 3);
    EXPECT_EQ(multibeam->getManufacturer(), 5000);
    EXPECT_EQ(multibeam->getModel(), 5001);
    ASSERT_GE(multibeam->getTransducerCount(), 1);
    const SC::TransducerSetup &head = multibeam->getTransducer(0);
    EXPECT_EQ(head.getName(), QStringLiteral("TD"));
    EXPECT_DOUBLE_EQ(head.getTxMounting().pitch, 0.75);
    EXPECT_DOUBLE_EQ(head.getTxMounting().roll, 0.0);
    const SC::OffsetLocation *td
        = SC::findOffsetLocationAtConst(vehicle.getOffsets(), Tvl::Math::Point3D(2, 0, 1.5));
    ASSERT_NE(nullptr, td);
    // Transmitter and receiver share one offset entry, since the set-up gives a single position
    // for the head.
    EXPECT_EQ(head.getTxOffsetId(), td->getId());
    EXPECT_EQ(head.getRxOffsetId(), td->getId());
    // Four systems but three offsets: the origin for GPS1 and Motion2, one for Motion1 and one for
    // the transducer.
    EXPECT_EQ(vehicle.getOffsets().size(), 3);
}

TEST_F(WASSPReadersTest, NoVesselWithoutEachOfTheThreeKinds)
{
    const QByteArray noMultibeam = R"(<SystemCfg><AuxiliaryDataManager>
        <Sensor Id="1" Typ="64" dFlg="1"/><Sensor Id="2" Typ="19" dFlg="1"/>
        </AuxiliaryDataManager></SystemCfg>)";
    // A heave-only sensor does not stand in for a motion sensor, so three listed sensors still
    // give no vessel.
    const QByteArray heaveOnly = R"(<SystemCfg><AuxiliaryDataManager>
        <Sensor Id="1" Typ="64" dFlg="1"/><Sensor Id="2" Typ="36" dFlg="1"/>
        <Sensor Id="3" Typ="4" dFlg="1"/></AuxiliaryDataManager></SystemCfg>)";
    for (const QByteArray &xml : { noMultibeam, heaveOnly, QByteArray() }) {
        WASSPSensorConfigReader reader(xml, 0);
        // read() returns a configuration object even for empty XML; it is the vehicle list that is
        // empty.
        EXPECT_TRUE(reader.read()->vehicles.isEmpty()) << xml.constData();
    }
}

TEST_F(WASSPReadersTest, RawConfigurationKeepsTheSeenSlotsAndAddsComputationSettings)
{
    RawReaderWASSP reader;
    ASSERT_TRUE(reader.open(write(recording())));
    SC::SurveyConfiguration_Ptr configuration;
    // A null set of slots means no filter: all four systems are kept.
    reader.readConfiguration(configuration, nullptr);
    ASSERT_EQ(configuration->vehicles.size(), 1);
    EXPECT_EQ(configuration->vehicles.first().getSystems().size(), 4);
    EXPECT_EQ(configuration->computationSettings.size(), 1u);

    // GPS1 has slot 1 and stays, while Motion1 has slot 2 and goes.
    const std::set<int> seen = { 0, 1 };
    reader.readConfiguration(configuration, &seen);
    // Still one vehicle after the second call: the configuration is replaced, not added to.
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const SC::Vehicle &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getSystems().size(), 2);
    EXPECT_NE(nullptr, systemNamed(vehicle, QStringLiteral("GPS1")));
    EXPECT_NE(nullptr, systemNamed(vehicle, QStringLiteral("WASSP")));
}

TEST_F(WASSPReadersTest, ResultReaderDeliversTheLastPingOfTheFile)
{
    // Two packets without beams come first, so the position and the pings have to be found behind
    // them.
    const QByteArray bytes = sensorUpdate() + other() + targets({ { 1.0f, 2.0f, -5.0f } }, { 256 })
        + corrected(twoBeams);
    Tvl::Decode::ResultReaderOptions options;
    options.crs = Tvl::Math::CRSDef::wgs84();
    auto created = Tvl::Decode::createResultFileReader(Tvl::Decode::FileType::Wassp, options);
    ASSERT_NE(nullptr, dynamic_cast<WASSPReader *>(created.get()));
    WASSPReader &reader = static_cast<WASSPReader &>(*created);
    ASSERT_TRUE(reader.open(write(bytes)));
    EXPECT_DOUBLE_EQ(reader.referenceTime(), june2021 + 10.5 * 3600.0);
    // Empty until pings have been read: the list is built from what the file turns out to hold,
    // and is checked again at the end.
    EXPECT_TRUE(reader.systems().isEmpty());

    double latitude = 0.0;
    double longitude = 0.0;
    // Looking up the first position does not use up any packet: the loop below still gets all
    // four.
    ASSERT_TRUE(reader.firstPosition(latitude, longitude));
    EXPECT_DOUBLE_EQ(latitude, 52.0);
    EXPECT_DOUBLE_EQ(longitude, 4.0);

    Tvl::Data::PingResult ping;
    std::vector<std::pair<qint32, size_t>> pings;
    // The call that ends this loop leaves ping as the last packet filled it, and the checks on
    // position, time and beams below rely on that.
    while (reader.readNextPing(ping))
        pings.emplace_back(ping.systemId, ping.beams.size());
    // Sensor update and other packet without beams, then the targets and the soundings.
    ASSERT_EQ(pings.size(), 4u);
    EXPECT_EQ(pings[0].second, 0u);
    EXPECT_EQ(pings[1].second, 0u);
    EXPECT_EQ(pings[2], std::make_pair(10, size_t(1)));
    EXPECT_EQ(pings[3], std::make_pair(1, size_t(2)));
    // The soundings are the last packet, so the record starts one packet length before the end of
    // the file.
    EXPECT_EQ(ping.recordPosition, bytes.size() - corrected(twoBeams).size());
    EXPECT_EQ(ping.recordLength, corrected(twoBeams).size());
    EXPECT_DOUBLE_EQ(ping.time, june2021 + 36000.0);
    EXPECT_EQ(ping.beams[0].ping, &ping);
    EXPECT_EQ(reader.progressPercent(), 100);
    EXPECT_FALSE(reader.readNextPing(ping));

    const Tvl::Decode::TvlHeaderSystems systems = reader.systems();
    // One entry for each system id seen with beams: 1 for the soundings and 10 for the water
    // column.
    ASSERT_EQ(systems.size(), 2);
    EXPECT_EQ(systems.entries().at(1).name, QStringLiteral("Bathymetry"));
    EXPECT_EQ(systems.entries().at(10).name, QStringLiteral("WaterColumn"));
    EXPECT_EQ(systems.entries().at(10).type, 4);
}

TEST_F(WASSPReadersTest, WithoutASensorUpdateOnlyTheTimeOfDayIsKnown)
{
    WASSPReader reader(Tvl::Math::CRSDef::wgs84(), 0);
    ASSERT_TRUE(reader.open(write(corrected(twoBeams) + other())));
    Tvl::Data::PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    // 36000 s is 10:00 with no day added. The reader opens such a file all the same, unlike the
    // raw reader.
    EXPECT_DOUBLE_EQ(ping.time, 36000.0);
    EXPECT_EQ(ping.beams.size(), 2u);
    // A last packet without soundings ends the reading.
    EXPECT_FALSE(reader.readNextPing(ping));
    EXPECT_TRUE(ping.beams.empty());

    double latitude = 0.0;
    double longitude = 0.0;
    ASSERT_TRUE(reader.open(write(other() + sensorUpdate())));
    // Neither packet carries a position, so there is nothing to report even though the file has a
    // date.
    EXPECT_FALSE(reader.firstPosition(latitude, longitude));
}

TEST_F(WASSPReadersTest, TheConfigurationOfARecordingPassesTheCheck)
{
    // Goes from a file path to a configuration in one call, so it covers choosing the reader,
    // opening the file and building the vessel together.
    const SC::SurveyConfiguration_Ptr configuration
        = Tvl::Decode::surveyConfigurationFromRawFile(write(recording()), false, true);
    ASSERT_NE(nullptr, configuration);
    const SC::ConfigCheckResult result = SC::checkConfiguration(*configuration, false);
    EXPECT_EQ(result.code, SC::CheckOk) << result.message.toStdString();
}

// Another program cuts a mapped recording shorter while it is read: on a page boundary inside a
// packet, where a packet starts inside a page or a few bytes after, and inside the last page. The
// rest of a page cut inside reads as zeros without a fault; no packet reaching past the cut is
// handed out, and the reader names the file and the first packet it did not read.
TEST_F(WASSPReadersTest, AFileCutWhileReadEndsAtTheCutAndIsNamed)
{
    // The head holds the three packets open needs; without them the reader would refuse the file
    // before any cut could matter.
    const QByteArray head = configurationPacket(sensorSetup) + sensorUpdate() + ppsStatus();
    const qint64 start = head.size();
    const QByteArray one = Packet("OTHERPKT", 1, 65000).bytes();
    const qint64 length = one.size();
    const QByteArray bytes = CutWhileRead::pastTheMappingSize(head, one);
    for (const qint64 cut : CutWhileRead::cuts(start, length, bytes.size())) {
        SCOPED_TRACE(cut);
        // The division drops a packet that is cut inside. A cut 10 bytes into the third packet
        // gives (2 * length + 10) / length = 2 whole ones, so 5 records with the head.
        const qint64 whole = (cut - start) / length;
        // Each cut shortens its file, so each round needs a fresh copy.
        const QString path = write(bytes);
        RawReaderWASSP reader;
        // The three packets of the head, then the whole ones.
        EXPECT_EQ(CutWhileRead::recordsReadAcrossACut(reader, path, cut), 3 + whole);
        // The position named is the start of the first packet not read, start + whole * length,
        // and not the cut itself. In the example it is start + 2 * length.
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "packets", start + whole * length));
    }
}
