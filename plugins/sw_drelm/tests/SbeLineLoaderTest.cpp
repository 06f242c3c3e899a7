#include "SbeLineLoader.h"
#include "EchotracRawLine.h"
#include "FakeRawSource.h"
#include "SbeChannelMap.h"
#include "SbeTrackIndex.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/PlannedLine.h"
#include "decode/files/TvlFileHeader.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace Tvl;
using namespace Tvl::Drelm;

namespace {

constexpr int sounderDevice = 40;

Data::PingResult ping(int system, double time, double easting, double northing = 5000.0)
{
    Data::PingResult p;
    p.systemId = system;
    p.time = time;
    p.tdEasting = easting;
    p.tdNorthing = northing;
    p.tdHeight = 1.0;
    p.fileId = 77;
    Data::PingBeam beam;
    beam.easting = easting;
    beam.northing = northing;
    beam.height = -14.0;
    p.beams.push_back(beam);
    p.updateBeamsFromHeader();
    return p;
}

std::shared_ptr<Data::RawDataSbp> trace(double time, float maximum, double soundVelocity = 0.0)
{
    auto item = std::make_shared<Data::RawDataSbp>(sounderDevice, 0);
    item->setDecodedTime(time);
    item->samples() = { 0.5f, maximum, 1.0f };
    item->setSoundVelocity(soundVelocity);
    return item;
}

// The sounder of system 7 on device 40, switched off so that its items resolve without
// observation ids (resolution -1 is taken).
SurveyConfig::SurveyConfiguration echoSounderSeven()
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    SystemSbe sbe;
    sbe.setId(7);
    sbe.setName(QStringLiteral("Echo"));
    sbe.setDeviceId(sounderDevice);
    sbe.setEnabled(false);
    for (ObservationDef &observation : sbe.getObservations())
        observation.setEnabled(true);
    vehicle.getSystems().append(sbe.clone());
    config.vehicles.append(vehicle);
    return config;
}

Decode::RawReadResult message(std::vector<Data::IData_Ptr> items, Data::IData_Ptr result = nullptr)
{
    Decode::RawReadResult m;
    m.status = Decode::RawReadResult::StatusRecord;
    m.items = std::move(items);
    m.resultItem = std::move(result);
    return m;
}

class SbeLineLoaderTest : public ::testing::Test
{
protected:
    // A loader whose raw file exists in the folder and is served by the fake.
    std::unique_ptr<SbeLineLoader> loaderWithRaw()
    {
        QFile raw(m_dir.filePath("line.tvlraw"));
        EXPECT_TRUE(raw.open(QIODevice::WriteOnly));
        auto source = std::make_unique<FakeRawSource>();
        m_source = source.get();
        m_source->config = echoSounderSeven();
        return std::make_unique<SbeLineLoader>(
            &m_store, m_dir.path(), QString(), std::move(source));
    }
    QString resultPath() const { return m_dir.filePath("line.tvlres"); }

    QTemporaryDir m_dir;
    SbeChannelMap m_store;
    FakeRawSource *m_source = nullptr;
};

} // namespace

TEST_F(SbeLineLoaderTest, ChannelNamesCountAllChannelsInIdOrder)
{
    auto loader = loaderWithRaw();
    const std::vector<Data::PingResult> pings { ping(7, 10.0, 100.0), ping(3, 10.0, 100.0) };
    ASSERT_TRUE(loader->load(resultPath(), &pings));
    EXPECT_EQ(loader->rawFilePath(), m_dir.filePath("line.tvlraw"));
    ASSERT_EQ(m_store.channels.size(), 2u);
    EXPECT_EQ(m_store.channels.at(3).name, QStringLiteral("Channel 1"));
    EXPECT_EQ(m_store.channels.at(7).name, QStringLiteral("[2] - Echo"));
    EXPECT_EQ(m_store.channelNames().at(7), QStringLiteral("[2] - Echo"));
}

// A raw file whose reading ended at a cut: the line is loaded with what was read, and its note
// names the file and where it ends, for the window to tell.
TEST_F(SbeLineLoaderTest, ARawFileCutWhileReadIsNamedInTheNote)
{
    auto loader = loaderWithRaw();
    m_source->error = QStringLiteral("line.tvlraw changed while it was read");
    const std::vector<Data::PingResult> pings { ping(7, 10.0, 100.0) };
    ASSERT_TRUE(loader->load(resultPath(), &pings));
    EXPECT_EQ(loader->rawFilePath(), m_dir.filePath("line.tvlraw"));
    EXPECT_EQ(loader->rawFileNote(), m_source->error);
}

TEST_F(SbeLineLoaderTest, WithoutRawFileChannelsAreNumberedAndPingsWithoutBeamsSkipped)
{
    SbeLineLoader loader(&m_store, m_dir.path(), QString());
    Data::PingResult empty = ping(4, 12.0, 100.0);
    empty.beams.clear();
    const std::vector<Data::PingResult> pings { ping(4, 11.0, 100.0), empty, ping(4, 10.0, 101.0) };
    ASSERT_TRUE(loader.load(resultPath(), &pings));
    EXPECT_TRUE(loader.rawFilePath().isEmpty());
    ASSERT_EQ(m_store.channels.at(4).soundings.size(), 2u);
    // Sorted by time.
    EXPECT_DOUBLE_EQ(m_store.channels.at(4).soundings[0].pingTime(), 10.0);
    EXPECT_EQ(m_store.channels.at(4).name, QStringLiteral("Channel 1"));
    EXPECT_DOUBLE_EQ(m_store.channels.at(4).soundVelocity, 1500.0);
}

TEST_F(SbeLineLoaderTest, AResultFileThatDoesNotOpenLeavesTheStoreAlone)
{
    m_store.channels[9].id = 9;
    SbeLineLoader loader(&m_store, m_dir.path(), QString());
    EXPECT_FALSE(loader.load(m_dir.filePath("missing.tvlres"), nullptr));
    EXPECT_EQ(m_store.channels.size(), 1u);
}

TEST_F(SbeLineLoaderTest, BeamIndexSetsTheChannelAndKeepsTheFileId)
{
    SbeLineLoader loader(&m_store, QString(), QString());
    Data::PingResult p = ping(5, 1.0, 10.0);
    p.beams[0].systemId = 0;
    const std::vector<Data::PingResult> pings { p, ping(2, 1.0, 10.0) };
    ASSERT_TRUE(loader.load(resultPath(), &pings));
    ASSERT_EQ(m_store.beams.size(), 2u);
    EXPECT_EQ(m_store.beams[0]->systemId, 2);
    EXPECT_EQ(m_store.beams[1]->systemId, 5);
    EXPECT_EQ(m_store.beams[1]->fileId, 77);
    EXPECT_EQ(m_store.beams[1], &m_store.channels.at(5).soundings[0].ping->beams[0]);
}

TEST_F(SbeLineLoaderTest, APingTakesATraceOnlyInsideTheTracesTimeSpan)
{
    auto loader = loaderWithRaw();
    const auto first = trace(100.0, 5.0f);
    const auto second = trace(101.0, 6.0f);
    m_source->messages
        = { message({ second }), message({ first }), message({ trace(101.0, 9.0f) }) };
    const std::vector<Data::PingResult> pings { ping(7, 99.999, 1.0), ping(7, 100.0, 2.0),
        ping(7, 100.5, 3.0), ping(7, 100.4, 4.0), ping(7, 101.5, 5.0) };
    ASSERT_TRUE(loader->load(resultPath(), &pings));
    const auto &soundings = m_store.channels.at(7).soundings;
    ASSERT_EQ(soundings.size(), 5u);
    EXPECT_EQ(soundings[0].trace, nullptr); // 1 ms before the first trace
    EXPECT_EQ(soundings[1].trace, first); // exactly at it
    EXPECT_EQ(soundings[2].trace, first); // 100.4: nearer the first
    EXPECT_EQ(soundings[3].trace, second); // 100.5: equally near, the later one
    EXPECT_EQ(soundings[4].trace, nullptr); // after the last
}

TEST_F(SbeLineLoaderTest, AmplitudeRangeLeavesTheLargestDistinctMaximaAbove)
{
    struct Case
    {
        int soundings;
        double expectedHighest;
    };
    // 1000 soundings: k = round(2.5) = 3, the 4th largest of 1..10; 100: k = 1, the 2nd largest.
    for (const Case c : { Case { 1000, 7.0 }, Case { 100, 9.0 } }) {
        m_store.clear();
        auto loader = loaderWithRaw();
        std::vector<Data::PingResult> pings;
        for (int i = 0; i < c.soundings; ++i) {
            pings.push_back(ping(7, 1000.0 + i, 10.0 + i));
            m_source->messages.push_back(message({ trace(1000.0 + i, float(i % 10 + 1)) }));
        }
        ASSERT_TRUE(loader->load(resultPath(), &pings));
        const auto range = loader->amplitudeRange();
        EXPECT_DOUBLE_EQ(range.first, 0.5) << c.soundings;
        EXPECT_DOUBLE_EQ(range.second, c.expectedHighest) << c.soundings;
    }

    m_store.clear();
    SbeLineLoader none(&m_store, QString(), QString());
    const std::vector<Data::PingResult> pings { ping(7, 1.0, 1.0) };
    ASSERT_TRUE(none.load(resultPath(), &pings));
    EXPECT_EQ(none.amplitudeRange(), std::make_pair(3.4028235e38, -3.4028235e38));
}

TEST_F(SbeLineLoaderTest, FixResultsWinAndALaterFixOfTheSameTimeReplaces)
{
    auto loader = loaderWithRaw();
    auto fix = [](double time, int number, int flags) {
        auto item = std::make_shared<Data::FixResult>();
        item->time = time;
        item->fixNumber = number;
        item->fixFlags = flags;
        return item;
    };
    m_source->messages = { message({}, fix(20.0, 5, 2)), message({}, fix(20.0, 6, 4)),
        message({}, fix(10.2, 4, 0)) };
    const std::vector<Data::PingResult> pings { ping(7, 10.0, 100.0, 7.0),
        ping(7, 20.0, 200.0, 7.0) };
    ASSERT_TRUE(loader->load(resultPath(), &pings));
    const SbeFixMap &fixes = loader->fixes();
    ASSERT_EQ(fixes.size(), 2u);
    EXPECT_EQ(fixes.at(20.0).fixNumber, 6);
    EXPECT_EQ(fixes.at(20.0).flags, 4);
    EXPECT_DOUBLE_EQ(fixes.at(20.0).easting, 200.0);
    EXPECT_DOUBLE_EQ(fixes.at(10.2).easting, 100.0);
    EXPECT_DOUBLE_EQ(fixes.at(10.2).northing, 7.0);
    // Track from 100 to 200 along x: the transducer chainage of the nearest sounding.
    EXPECT_DOUBLE_EQ(fixes.at(20.0).chainage, 100.0);
}

TEST_F(SbeLineLoaderTest, SoundVelocityFromTravelTimesElseTracesElse1500)
{
    auto loader = loaderWithRaw();
    auto record = std::make_shared<Data::RawDataSbe>();
    record->getSource() = { sounderDevice, 0 };
    record->setDecodedTime(10.0);
    record->setDepth(16.0);
    record->setDraft(1.0);
    record->setSoundVelocity(1490.0);
    m_source->messages = { message({ record }), message({ trace(30.0, 1.0f, 1475.0) }),
        message({ trace(31.0, 1.0f, 1477.0) }) };
    // Middle beam 15 m below the reference; the travel time is 2 x 15 / 1490.
    const std::vector<Data::PingResult> withRecord { ping(7, 10.0, 1.0) };
    ASSERT_TRUE(loader->load(resultPath(), &withRecord));
    EXPECT_NEAR(m_store.channels.at(7).soundVelocity, 1490.0, 1e-9);

    m_store.clear();
    auto second = loaderWithRaw();
    m_source->messages
        = { message({ trace(30.0, 1.0f, 1475.0) }), message({ trace(31.0, 1.0f, 1477.0) }) };
    const std::vector<Data::PingResult> withTraces { ping(7, 30.0, 1.0), ping(7, 31.0, 2.0) };
    ASSERT_TRUE(second->load(resultPath(), &withTraces));
    EXPECT_DOUBLE_EQ(m_store.channels.at(7).soundVelocity, 1476.0);
}

TEST(SbeChannelTest, NearestSoundingWithinTolerance)
{
    SbeChannel channel;
    EXPECT_EQ(channel.nearestSounding(1.0, AxisKind::Time, 100), nullptr);
    for (double t : { 10.0, 20.0, 30.0 }) {
        SbeSounding s;
        s.ping = std::make_shared<Data::PingResult>(ping(1, t, 0.0));
        s.footprintChainage = t * 2.0;
        channel.soundings.push_back(s);
    }
    EXPECT_EQ(channel.nearestSounding(21.0, AxisKind::Time, 5), &channel.soundings[1]);
    EXPECT_EQ(channel.nearestSounding(22.0, AxisKind::Time, 5), nullptr);
    EXPECT_EQ(channel.nearestSounding(1000.0, AxisKind::Time, 100), &channel.soundings[2]);
    // Equal distances: the first.
    EXPECT_EQ(channel.nearestSounding(15.0, AxisKind::Time, 100), &channel.soundings[0]);
    EXPECT_EQ(channel.nearestSounding(41.0, AxisKind::FootprintChainage, 5), &channel.soundings[1]);

    // One sounding: no span to divide by.
    channel.soundings.resize(1);
    EXPECT_EQ(channel.nearestSounding(10.0, AxisKind::Time, 0), &channel.soundings[0]);
    EXPECT_EQ(channel.nearestSounding(11.0, AxisKind::Time, 50), nullptr);
    EXPECT_EQ(channel.nearestSounding(11.0, AxisKind::Time, 100), &channel.soundings[0]);
}

TEST(SbeChannelMapTest, LargestChannelIsTheLowestIdAmongEquals)
{
    SbeChannelMap store;
    EXPECT_EQ(store.largestChannel(), nullptr);
    for (int id : { 5, 2 }) {
        store.channels[id].id = id;
        store.channels[id].soundings.resize(3);
    }
    EXPECT_EQ(store.largestChannel()->id, 2);
    store.channels[5].soundings.resize(4);
    EXPECT_EQ(store.largestChannel()->id, 5);
    EXPECT_EQ(store.soundingCount(), 7);
}

TEST_F(SbeLineLoaderTest, TrackLineComesFromTheLowerIdAmongEqualChannels)
{
    SbeLineLoader loader(&m_store, QString(), QString());
    const std::vector<Data::PingResult> pings { ping(5, 1.0, 500.0), ping(5, 2.0, 600.0),
        ping(2, 1.0, 0.0), ping(2, 2.0, 30.0), ping(2, 3.0, 30.0), ping(2, 4.0, 70.0),
        ping(5, 3.0, 700.0), ping(5, 4.0, 800.0) };
    ASSERT_TRUE(loader.load(resultPath(), &pings));
    // Fewer than 50 distinct points: the line is the three distinct positions, unsmoothed.
    ASSERT_EQ(loader.trackLine().segments().size(), 2u);
    EXPECT_DOUBLE_EQ(loader.trackLine().totalLength(), 70.0);
    EXPECT_DOUBLE_EQ(m_store.channels.at(2).soundings[3].transducerChainage, 70.0);

    SbeTrackIndex index;
    index.buildFrom(m_store);
    ASSERT_EQ(index.positions().size(), 4u);
    EXPECT_DOUBLE_EQ(index.positionAtTime(1.5).first, 15.0);
    EXPECT_DOUBLE_EQ(index.positionAtTime(0.0).first, 0.0);
    EXPECT_DOUBLE_EQ(index.positionAtTime(9.0).first, 70.0);
    EXPECT_DOUBLE_EQ(index.timeAtChainage(50.0), 3.5);
    EXPECT_DOUBLE_EQ(index.timeAtChainage(-5.0), 1.0);
    EXPECT_DOUBLE_EQ(index.timeAtChainage(100.0), 4.0);

    SbeTrackIndex empty;
    EXPECT_EQ(empty.positionAtTime(1.0), std::make_pair(0.0, 0.0));
    EXPECT_DOUBLE_EQ(empty.timeAtChainage(1.0), 0.0);
}

TEST_F(SbeLineLoaderTest, TheOwnRawFileGivesTheSurveyLineAndItsFixes)
{
    Decode::FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(m_dir.filePath("line.tvlraw"), true));
    ASSERT_EQ(writer.writeHeader(Decode::TvlFileHeader()), Decode::TvlFileHeader::size);
    Decode::PlannedLine planned;
    Math::PolyLine3D vertices;
    vertices.addPoint(Math::Point3D { 90.0, 5000.0, 0.0 });
    vertices.addPoint(Math::Point3D { 130.0, 5000.0, 0.0 });
    planned.setVertices(vertices, 1000.0);
    planned.name = QStringLiteral("L7");
    ASSERT_GT(writer.writeRecord(planned, 9.0), 0);
    Decode::TvlFixRecord fix;
    fix.fixFlags = 4;
    fix.time = 11.0;
    fix.fixNumber = 3;
    ASSERT_EQ(writer.writeEncodedRecord(fix), 128);
    writer.close();

    SbeLineLoader loader(&m_store, m_dir.path(), QString());
    const std::vector<Data::PingResult> pings { ping(7, 10.0, 100.0), ping(7, 12.0, 110.0) };
    ASSERT_TRUE(loader.load(resultPath(), &pings));
    EXPECT_EQ(loader.rawFilePath(), m_dir.filePath("line.tvlraw"));
    ASSERT_FALSE(loader.fileLine().segments().empty());
    // 10 m along a line that starts 10 m before the ping, at chainage 1000.
    EXPECT_NEAR(m_store.channels.at(7).soundings[0].fileLineChainage, 1010.0, 1e-9);
    ASSERT_EQ(loader.fixes().size(), 1u);
    EXPECT_EQ(loader.fixes().at(11.0).fixNumber, 3);
    EXPECT_EQ(loader.fixes().at(11.0).flags, 4);
}

TEST_F(SbeLineLoaderTest, TheOwnRawFileGivesTheSoundersTracesAtItsClockTimes)
{
    // 2023-11-14 22:13:20 UTC; the middle beams lie 15 m below the transducer.
    const double first = 1.7e9;
    ASSERT_TRUE(EchotracRawLine::writeRawFile(
        m_dir.filePath("line.tvlraw"), first, std::vector<double>(6, 15.0)));
    std::vector<Data::PingResult> pings { ping(EchotracRawLine::systemId, first - 0.001, 99.0) };
    for (int k = 0; k < 6; ++k)
        pings.push_back(ping(EchotracRawLine::systemId, first + k, 100.0 + k));

    SbeLineLoader loader(&m_store, m_dir.path(), QString());
    ASSERT_TRUE(loader.load(resultPath(), &pings));
    EXPECT_EQ(loader.rawFilePath(), m_dir.filePath("line.tvlraw"));
    const SbeChannel &channel = m_store.channels.at(EchotracRawLine::systemId);
    EXPECT_EQ(channel.name, QStringLiteral("[1] - Echotrac Mk3"));
    ASSERT_EQ(channel.soundings.size(), 7u);
    // Before the first sounding of the sounder: no trace.
    EXPECT_EQ(channel.soundings[0].trace, nullptr);
    EXPECT_EQ(channel.soundings[0].echoSounderRecord, nullptr);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const SbeSounding &sounding = channel.soundings[size_t(k) + 1];
        ASSERT_NE(sounding.trace, nullptr);
        // Dated by the sounder's clock against its ZDA, not by the arrival a quarter second later.
        EXPECT_DOUBLE_EQ(sounding.trace->getTime(), first + k);
        EXPECT_EQ(sounding.trace->pingNumber(), quint32(k));
        EXPECT_DOUBLE_EQ(sounding.trace->sampleFrequency(), 1000.0);
        EXPECT_DOUBLE_EQ(sounding.trace->soundVelocity(), 1500.0);
        EXPECT_EQ(sounding.trace->startSample(), 0);
        const std::vector<float> &samples = sounding.trace->samples();
        ASSERT_EQ(samples.size(), 40u);
        EXPECT_FLOAT_EQ(samples[0], 0.0f);
        EXPECT_FLOAT_EQ(samples[9], 9.0f / 51.0f);
        EXPECT_FLOAT_EQ(samples[39], 39.0f / 51.0f);
        EXPECT_FLOAT_EQ(samples[size_t(10 + k)], float(std::min(k + 1, 5)));
        ASSERT_NE(sounding.echoSounderRecord, nullptr);
        EXPECT_NEAR(sounding.echoSounderRecord->getDepth(), 15.0, 1e-9);
    }
    // 15 m over the travel time of 15 m at 1500 m/s.
    EXPECT_NEAR(channel.soundVelocity, 1500.0, 1e-6);
    // Maxima 1, 2, 3, 4, 5, 5 over 7 soundings: k = 1, the second-largest distinct maximum.
    const auto range = loader.amplitudeRange();
    EXPECT_DOUBLE_EQ(range.first, 0.0);
    EXPECT_FLOAT_EQ(float(range.second), 4.0f);
}
