/*
 * Tests the reader of Reson 7k recordings on frames put together in memory, along with the device
 * names and the factory that makes the reader. Opening a file indexes its frames and gathers the
 * records that describe the sonar and the vehicle, so a configuration can be had without reading
 * on. Reading then hands out the records in time order, not file order, each with its offset in
 * the file. Whether a record gives items can depend on what else the file holds.
 */
#include "decode/reson/RawReaderResonSeabat7K.h"

#include "KongsbergEMTestDatagrams.h"
#include "Records7k.h"
#include "Reson7kTestFiles.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "decode/registry/ReaderFactory.h"
#include "decode/reson/Reson7kDeviceNames.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/validation/ConfigValidator.h"

#include "CutWhileRead.h"
#include "testing/ChangedWhileReadText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using Tvl::Decode::RawReaderResonSeabat7K;
using Tvl::Decode::RawReadResult;
using Tvl::Util::ByteWriter;
using namespace Reson7kTestFiles;

namespace {

class RawReaderResonSeabat7KTest : public ::testing::Test
{
protected:
    // Each call overwrites the one file test.s7k, so the path stays the same and only the bytes
    // written last can be opened.
    QString write(const QByteArray &bytes)
    {
        return KongsbergEMTestDatagrams::writeTestFile(
            m_dir.path(), bytes, QStringLiteral("test.s7k"));
    }

    // Gives up after 101 records, so that a reader that never reports an end cannot hang the test.
    // The files read with it here hold far fewer.
    std::vector<RawReadResult> readAll(RawReaderResonSeabat7K &reader)
    {
        std::vector<RawReadResult> results;
        RawReadResult result;
        for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
             reader.readNext(result)) {
            results.push_back(result);
            if (results.size() > 100)
                break;
        }
        return results;
    }

    QTemporaryDir m_dir;
};

// Counts the items of all records that are an Item or derived from it; for other types the cast
// gives null and adds nothing.
template <typename Item> int countOf(const std::vector<RawReadResult> &results)
{
    int count = 0;
    for (const RawReadResult &result : results)
        for (const auto &item : result.items)
            count += std::dynamic_pointer_cast<Item>(item) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(RawReaderResonSeabat7KTest, OldBathymetryWithRawDetectionsPresent)
{
    RawReaderResonSeabat7K reader;
    ASSERT_TRUE(reader.open(write(onePingFile())));
    const std::vector<RawReadResult> results = readAll(reader);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(countOf<Tvl::Data::RawDataMbe>(results), 1) << "ping from 7004 and 7006 only";
    EXPECT_EQ(results[2].recordType, 10021);
    // Frames lie back to back from byte 0, so the second record starts where the first frame, the
    // installation record, ends.
    EXPECT_EQ(results[1].offset, frame(7030, installation()).size());
    EXPECT_EQ(reader.progressPercent(), 100);
    // Each of the five records counted once; the one ping keeps the file from warning.
    const Tvl::Decode::RawReadSummary summary = reader.readSummary();
    EXPECT_EQ(summary.readCount() + summary.skippedCount(), 5);
    EXPECT_EQ(summary.pingCount(), 1);
    EXPECT_EQ(summary.read().count(QStringLiteral("7006")), 1u);
    EXPECT_FALSE(summary.pingsUndecoded());

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    ASSERT_NE(configuration, nullptr);
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const auto &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("7K Vehicle"));
    const Tvl::SurveyConfig::SystemMultibeam *multibeam = nullptr;
    for (const auto &system : vehicle.getSystems())
        if (auto *found = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
            multibeam = found;
    ASSERT_NE(multibeam, nullptr);
    EXPECT_EQ(multibeam->getName(), QStringLiteral("SeaBat 7125"));
    EXPECT_EQ(multibeam->getSlotId(), 1);
    // Equal rolls: the receiver angles for both.
    const auto &head = multibeam->getTransducer(0);
    EXPECT_DOUBLE_EQ(head.getRxMounting().pitch, 1.5);
    EXPECT_DOUBLE_EQ(head.getRxMounting().heading, 2.5);
    // A transducer holds only the ids of its offset locations, so each location is looked up by
    // its coordinates and the ids are compared. The two differ only in the first coordinate, 2.0
    // against 3.0, which is enough to show a swap of transmitter and receiver.
    const auto *tx = Tvl::SurveyConfig::findOffsetLocationAt(vehicle.getOffsets(), 2.0, 0.5, 1.0);
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->getId(), head.getTxOffsetId());
    const auto *rx = Tvl::SurveyConfig::findOffsetLocationAt(vehicle.getOffsets(), 3.0, 0.5, 1.0);
    ASSERT_NE(rx, nullptr);
    EXPECT_EQ(rx->getId(), head.getRxOffsetId());
}

TEST_F(RawReaderResonSeabat7KTest, WithoutRawDetectionsTheNameSaysOldBathymetry)
{
    const QByteArray bytes = frame(7000, Records7k::sonarSettings(), {}, 2, 20)
        + frame(7004, geometry()) + frame(7006, bathymetry());
    RawReaderResonSeabat7K reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    // No record has been read and the file has no installation record: what open gathered is
    // enough. The 20 given to the first frame leads to the T20 in the name.
    reader.readConfiguration(configuration, nullptr);
    bool found = false;
    for (const auto &system : configuration->vehicles.first().getSystems())
        found |= system->getName() == QStringLiteral("Single head SeaBat T20[old bathy]");
    EXPECT_TRUE(found);
}

TEST_F(RawReaderResonSeabat7KTest, AttitudeRecordWinsOverPitchRollAndHeading)
{
    Records7k::Body rph(12);
    rph.f32(0, 0.125f).f32(4, -0.25f).f32(8, 0.75f);
    Records7k::Body heading(4);
    heading.f32(0, 1.0f);
    const QByteArray bytes = frame(1012, rph) + frame(1013, heading) + frame(1016, attitude());
    RawReaderResonSeabat7K reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    const std::vector<RawReadResult> results = readAll(reader);
    ASSERT_EQ(results.size(), 3u);
    // The attitude record comes last in the file, yet the two before it already give no items: the
    // choice rests on the whole file, not on the records met so far.
    EXPECT_TRUE(results[0].items.empty());
    EXPECT_TRUE(results[1].items.empty());
    EXPECT_EQ(results[2].items.size(), 1u);
    // The frame was written as 1016 but its record type reads 10026, so the type cannot be
    // compared with the frame's number here.
    EXPECT_EQ(results[2].recordType, 10026);

    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader.readConfiguration(configuration, nullptr);
    std::vector<QString> motions;
    for (const auto &system : configuration->vehicles.first().getSystems())
        if (dynamic_cast<const Tvl::SurveyConfig::SystemMotion *>(system.get()))
            motions.push_back(system->getName());
    EXPECT_EQ(motions, std::vector<QString> { QStringLiteral("Attitude") });
}

TEST_F(RawReaderResonSeabat7KTest, RecordsInTimeOrderThenFileOrder)
{
    // Day 366 of 2020 and day 1 of 2021 share an ordering key; so do equal times.
    Records7k::Time lastDay;
    lastDay.year = 2020;
    lastDay.day = 366;
    Records7k::Time firstDay;
    firstDay.year = 2021;
    firstDay.day = 1;
    const QByteArray bytes = frame(1013, Records7k::Body(4), at(10.0f))
        + frame(1013, Records7k::Body(4), at(5.0f)) + frame(7058, Records7k::Body(4), at(5.0f))
        + frame(7200, Records7k::Body(4), lastDay) + frame(7201, Records7k::Body(4), firstDay);
    RawReaderResonSeabat7K reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    // All five bodies are 4 bytes long, so the frames have equal sizes and frame n, counted from
    // 0, starts at n * size.
    const qint64 size = frame(1013, Records7k::Body(4)).size();
    std::vector<qint64> offsets;
    for (const RawReadResult &result : readAll(reader))
        offsets.push_back(result.offset);
    // Frames 3 and 4 share a key and come first, in file order. Frames 1 and 2, both at 5.0,
    // follow in file order too. Frame 0 is first in the file but at 10.0, so it comes last.
    EXPECT_EQ(offsets, (std::vector<qint64> { 3 * size, 4 * size, size, 2 * size, 0 }));
}

TEST_F(RawReaderResonSeabat7KTest, ReopeningStartsFromEmptyRecords)
{
    RawReaderResonSeabat7K reader;
    ASSERT_TRUE(reader.open(write(frame(7000, Records7k::sonarSettings(), {}, 1, 7125))));
    EXPECT_EQ(reader.records().sonarDevices.size(), 1u);
    // The reader is opened again without being closed; the sonar device of the first file must not
    // stay in its records.
    ASSERT_TRUE(reader.open(write(frame(1013, Records7k::Body(4)))));
    EXPECT_TRUE(reader.records().sonarDevices.empty());
    EXPECT_FALSE(reader.records().holds(7000));
    EXPECT_EQ(readAll(reader).size(), 1u);
}

TEST_F(RawReaderResonSeabat7KTest, FilesWithoutFramesOrWithCutFramesAndShortInstallation)
{
    RawReaderResonSeabat7K reader;
    EXPECT_FALSE(reader.open(write(QByteArray(200, '\x01'))));
    EXPECT_FALSE(reader.isOpen());
    // The last frame is cut; the short installation record is indexed but not taken.
    const QByteArray whole = frame(1013, Records7k::Body(4));
    // Two whole frames and one that stops after 70 bytes. The cut frame is left out without making
    // open fail, so two records are read, the short 7030 among them, while the installation stays
    // empty.
    ASSERT_TRUE(reader.open(write(whole + frame(7030, Records7k::Body(100)) + whole.left(70))));
    EXPECT_TRUE(reader.records().installation.isEmpty());
    EXPECT_EQ(readAll(reader).size(), 2u);
}

TEST(Reson7kDeviceNamesTest, KnownAndUnknownIdentifiers)
{
    EXPECT_EQ(Tvl::Decode::Reson7k::deviceName(7125), QStringLiteral("SeaBat 7125"));
    EXPECT_EQ(Tvl::Decode::Reson7k::deviceName(13006), QStringLiteral("Reserved for NORBIT"));
    EXPECT_EQ(Tvl::Decode::Reson7k::deviceName(14001), QStringLiteral("HydroSweep 3 MD30"));
    // An identifier without a name gives its own digits, not an empty string.
    EXPECT_EQ(Tvl::Decode::Reson7k::deviceName(4242), QStringLiteral("4242"));
}

TEST(RawReaderResonSeabat7KFactoryTest, FileType23MakesTheReader)
{
    const auto reader = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::Reson7k, false);
    EXPECT_NE(dynamic_cast<RawReaderResonSeabat7K *>(reader.get()), nullptr);
    // A replay configuration is made from the file's own installation records, so building
    // one stops at the first position.
    EXPECT_FALSE(reader->limitsConfigurationToSeenDevices());
}

// The vehicle's computation settings name its own positioning and attitude systems, so that
// the configuration of a recording passes the check (no profile: a 7k file carries none).
TEST_F(RawReaderResonSeabat7KTest, TheConfigurationOfARecordingPassesTheCheck)
{
    const Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration
        = Tvl::Decode::surveyConfigurationFromRawFile(write(recordingFile()), false, true);
    ASSERT_NE(configuration, nullptr);
    const Tvl::SurveyConfig::ComputationSettings *computation
        = configuration->getComputationSettingsForVehicle(1);
    ASSERT_NE(computation, nullptr);
    EXPECT_DOUBLE_EQ(computation->height.ManualDraft, 0.5);
    // The computation settings refer to systems by id, so the ids are looked up by name. If a name
    // is missing, at() throws and the test fails.
    std::map<QString, int32_t> ids;
    for (const auto &system : configuration->vehicles.first().getSystems())
        ids[system->getName()] = system->getId();
    EXPECT_EQ(computation->positioning.PositionSystemID, ids.at(QStringLiteral("Pos")));
    EXPECT_EQ(computation->positioning.PitchRollSystemID, ids.at(QStringLiteral("Attitude")));
    EXPECT_EQ(computation->positioning.HeadingSystemID, ids.at(QStringLiteral("Attitude")));
    const Tvl::SurveyConfig::ConfigCheckResult result
        = Tvl::SurveyConfig::checkConfiguration(*configuration, false);
    EXPECT_EQ(result.code, Tvl::SurveyConfig::CheckOk) << result.message.toStdString();
}

// Another program cuts a mapped recording shorter while it is read: on a page boundary inside a
// frame, where a frame starts inside a page or a few bytes after, and inside the last page. The
// rest of a page cut inside reads as zeros without a fault; no frame reaching past the cut is
// handed out, and the reader names the file and the first frame it did not read.
TEST_F(RawReaderResonSeabat7KTest, AFileCutWhileReadEndsAtTheCutAndIsNamed)
{
    // The frames are all alike, times included, so time order equals file order and the frames in
    // front of a cut are the ones handed out.
    const QByteArray one = frame(7058, Records7k::Body(65000));
    const qint64 length = one.size();
    const QByteArray bytes = CutWhileRead::pastTheMappingSize(QByteArray(), one);
    for (const qint64 cut : CutWhileRead::cuts(0, length, bytes.size())) {
        SCOPED_TRACE(cut);
        // Written anew for each cut, as the pass before left the file shortened.
        const QString path = write(bytes);
        RawReaderResonSeabat7K reader;
        // The integer division counts the whole frames before the cut, and multiplying by length
        // again gives the start of the first frame not read. Were a frame 100 bytes long, a cut at
        // 250 would give 2 records and byte 200 in the message, and a cut at 300, where a frame
        // starts, 3 records and byte 300.
        EXPECT_EQ(CutWhileRead::recordsReadAcrossACut(reader, path, cut), cut / length);
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "records", cut / length * length));
    }
}
