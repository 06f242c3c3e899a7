/*
 * Tests the settings record and the worker, from geometry to the sentence sent. Most worker tests
 * apply the shared survey, pass pings with known footprints to addComputedPing and then check the
 * heads, the window and the two signals caught by spies. This leaves ray tracing out, so each
 * expected height is simply the beam's z plus 5, the depth of the heads. Only the test of foreign
 * items goes through onMessage.
 */
#include "DredgeHeadTestSurvey.h"

#include "drivers/DredgeHead/DredgeHeadSettings.h"
#include "drivers/DredgeHead/DredgeHeadWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_ParsedData.h"
#include "data/raw/RawDataMbe.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::PingRecord;
using Tvl::OrvixShared::DriverMessage;

namespace {

// One beam in the vehicle frame: x to starboard, z up. Flags 0 make it a valid beam.
struct Sounding
{
    double x;
    double z;
    std::uint16_t flags = 0;
};

// A ping whose footprints are already known: each beam's transducer position is its
// footprint, at 0 forward.
PingRecord ping(quint32 number, double time, const std::vector<Sounding> &soundings)
{
    PingRecord record;
    record.pingNumber = number;
    for (const Sounding &s : soundings) {
        BeamEntry beam;
        beam.txPosition = Tvl::Math::Point3D(s.x, 0.0, s.z);
        // All beams of a ping share one time, so a window of one ping must report exactly this
        // time.
        beam.txTime = time;
        beam.flags = s.flags;
        record.beams.push_back(beam);
    }
    return record;
}

// The fourth head refers to id 99, which the survey lacks. Its width of 4 differs from the others
// so that a wrong share in the mean width would show.
DredgeHeadSettings headSettings(int despike, int swaths)
{
    DredgeHeadSettings settings;
    settings.multibeamSystemId = DredgeHeadTest::multibeamId;
    settings.despikeStrength = despike;
    settings.swathAverageCount = swaths;
    const double widths[] = { 2.0, 2.0, 2.0, 4.0 };
    for (int i = 0; i < 4; ++i)
        settings.heads[static_cast<size_t>(i)]
            = { true, DredgeHeadTest::headOffsetIds[i], widths[i] };
    return settings;
}

// The worker is declared before the spies because they connect to it while being constructed. They
// are already listening when SetUp runs, so a test that expects exactly one sentence also requires
// that configuring sends none.
struct WorkerFixture : ::testing::Test
{
    void SetUp() override
    {
        worker.applyConfiguration(DredgeHeadTest::makeSurvey(), headSettings(0, 1));
    }

    DredgeHeadWorker worker;
    QSignalSpy output { &worker, &DredgeHeadWorker::sendOutputMessage };
    QSignalSpy panel { &worker, &DredgeHeadWorker::sendGuiMessage };
};

} // namespace

TEST(DredgeHeadSettingsTest, EmptyMapReadsZerosNotTheDefaults)
{
    DredgeHeadSettings fresh;
    EXPECT_EQ(fresh.despikeStrength, 50);
    EXPECT_EQ(fresh.swathAverageCount, 1);
    EXPECT_EQ(fresh.outputFormat, 1);

    DredgeHeadSettings settings;
    // Reading a map overwrites every field, so a missing key gives zero and not the default:
    // strength 50 becomes 0. The stored swath count stays 0, and only effectiveSwathCount lifts it
    // to 1.
    settings.fromMap({});
    EXPECT_EQ(settings.multibeamSystemId, 0);
    EXPECT_EQ(settings.despikeStrength, 0);
    EXPECT_EQ(settings.swathAverageCount, 0);
    EXPECT_EQ(settings.effectiveSwathCount(), 1);
    EXPECT_EQ(settings.outputFormat, 0);
    for (const auto &head : settings.heads) {
        EXPECT_FALSE(head.enabled);
        EXPECT_EQ(head.locationId, 0);
        EXPECT_EQ(head.width, 0.0);
    }
}

TEST(DredgeHeadSettingsTest, WrittenRecordReadsBackEveryKey)
{
    DredgeHeadSettings settings = headSettings(30, 7);
    settings.heads[2].enabled = false;
    settings.outputFormat = 3;
    const QVariantMap map = settings.toMap();
    // Four general keys plus three for each of the four heads: enabled, location id and width.
    EXPECT_EQ(map.size(), 16);
    EXPECT_EQ(map.value(QStringLiteral("Head4-Width")).toDouble(), 4.0);
    EXPECT_EQ(map.value(QStringLiteral("Head1-LocationID")).toInt(), 21);
    // Keys count heads from 1, so index 2 is Head3. The type is checked because a number or a text
    // would also convert to bool.
    EXPECT_EQ(map.value(QStringLiteral("Head3-Enabled")).type(), QVariant::Bool);
    DredgeHeadSettings back;
    back.fromMap(map);
    EXPECT_EQ(back.toMap(), map);
    EXPECT_EQ(back.swathAverageCount, 7);
    EXPECT_EQ(back.despikeStrength, 30);
    EXPECT_FALSE(back.heads[2].enabled);
}

TEST(DredgeHeadWorkerTest, DespikeFlagsHalfTheShareFromEachEnd)
{
    // The heights are deliberately out of order: ranking goes by height, but the marks must land
    // on the beams in their original places.
    const std::vector<Sounding> soundings
        = { { 0, -3.0 }, { 1, -1.0 }, { 2, -5.0 }, { 3, -2.0 }, { 4, -4.0 } };
    // Takes the beams by value, so each call starts with unflagged ones. Only the BlockedByLimit
    // bit is read; a beam rejected for another reason shows as false.
    const auto flagged = [&](int strength, std::vector<Sounding> beams) {
        PingRecord record = ping(1, 0.0, beams);
        DredgeHeadWorker::despikePing(record, strength);
        std::vector<bool> marks;
        for (const BeamEntry &beam : record.beams)
            marks.push_back((beam.flags & BeamEntry::BlockedByLimit) != 0);
        return marks;
    };
    EXPECT_EQ(flagged(0, soundings), std::vector<bool>(5, false));
    // k = ceil(2.5) = 3: the middle beam is in both ranges.
    EXPECT_EQ(flagged(100, soundings), std::vector<bool>(5, true));
    // k = ceil(1.25) = 2: the two lowest (-5, -4) and the two highest (-1, -2).
    EXPECT_EQ(flagged(50, soundings), (std::vector<bool> { false, true, true, true, true }));
    // k = ceil(0.5) = 1 of the four valid ones; the rejected beam is not ranked.
    std::vector<Sounding> withRejected = soundings;
    // This rejects the highest beam, -1, so the top rank passes to -2 at index 3; the lowest is
    // still -5 at index 2.
    withRejected[1].flags = BeamEntry::NoDetection;
    EXPECT_EQ(flagged(25, withRejected), (std::vector<bool> { false, false, true, true, false }));
}

TEST_F(WorkerFixture, GeometryComesFromTheOffsetLocations)
{
    EXPECT_EQ(worker.multibeamOffset().x, 0.0);
    EXPECT_EQ(worker.multibeamOffset().y, 1.0);
    EXPECT_EQ(worker.multibeamOffset().z, -2.0);
    ASSERT_EQ(worker.heads().size(), 4u);
    // Location plus and minus half the width: -2 with width 2 gives -3 to -1, and the third head,
    // 2.5 with width 2, gives 1.5 to 3.5.
    EXPECT_EQ(worker.heads()[0].lowerBound, -3.0);
    EXPECT_EQ(worker.heads()[0].upperBound, -1.0);
    EXPECT_EQ(worker.heads()[2].lowerBound, 1.5);
    EXPECT_EQ(worker.heads()[2].up, -5.0);
    // The missing location adds no width: (2 + 2 + 2 + 0) / 4.
    EXPECT_EQ(worker.meanHeadWidth(), 1.5);
    // Both bounds are 0, and as the lower one is exclusive, such a window covers no beam, not even
    // one at x = 0.
    EXPECT_EQ(worker.heads()[3].upperBound, 0.0);
}

TEST_F(WorkerFixture, HeadsTakeTheirWindowsBoundsAndOverlaps)
{
    // 2024-03-05 12:34:56.25 UTC.
    const double time = 1709642096.25;
    // Several beams lie exactly on window bounds, and all heads are at z = -5, so a beam at -5.5
    // has the height -0.5.
    ASSERT_TRUE(worker.addComputedPing(ping(
        17, time, { { -2.0, -5.5 }, { 1.0, -3.0 }, { 1.5, -4.0 }, { 3.0, -6.0 }, { 3.5, -4.5 } })));
    const auto &heads = worker.heads();
    // Head 1: -2 alone, 0.5 below the head.
    EXPECT_EQ(heads[0].points.size(), 1u);
    EXPECT_DOUBLE_EQ(heads[0].maxHeight, -0.5);
    // Points are relative to the head: 0 forward less the head's 3.
    EXPECT_EQ(heads[0].points[0].y, -3.0);
    // Head 2 (1, 3]: 1.0 is on the lower bound and outside, 3.0 on the upper one inside.
    EXPECT_EQ(heads[1].points.size(), 2u);
    EXPECT_DOUBLE_EQ(heads[1].maxHeight, 1.0);
    // Beams 1.5 and 3.0 have the heights 1 and -1, so the mean is 0 while the maximum is 1.
    EXPECT_DOUBLE_EQ(heads[1].meanHeight, 0.0);
    // Head 3 (1.5, 3.5] shares 3.0 with head 2.
    EXPECT_EQ(heads[2].points.size(), 2u);
    EXPECT_DOUBLE_EQ(heads[2].maxHeight, 0.5);
    EXPECT_DOUBLE_EQ(heads[2].meanHeight, -0.25);
    // Head 4 has no location: zeros, never the lowest double.
    EXPECT_EQ(heads[3].points.size(), 0u);
    EXPECT_EQ(heads[3].maxHeight, 0.0);
    EXPECT_EQ(heads[3].meanHeight, 0.0);

    ASSERT_EQ(output.size(), 1);
    // After date and time come the mean width and the four maximum heights, not the means: head 2
    // reads 1.00.
    EXPECT_EQ(output[0][1].toByteArray(),
        QByteArray("$GPMBE,20240305,123456.250,1.50,-0.50,1.00,0.50,0.00\r\n"));
    ASSERT_EQ(panel.size(), 1);
    const auto message = panel[0][0].value<DriverMessage>();
    const QVariantMap &payload = message.payload();
    EXPECT_EQ(message.subType(), 0);
    // Counts the beams of the ping whether or not a head covers them; the one at 1.0 lies under
    // none.
    EXPECT_EQ(payload.value(QStringLiteral("TotalBeamCount")).toULongLong(), 5u);
    EXPECT_EQ(payload.value(QStringLiteral("CenterPingNumber")).toUInt(), 17u);
    EXPECT_EQ(payload.value(QStringLiteral("Head2-BeamCount")).toInt(), 2);
    EXPECT_EQ(payload.value(QStringLiteral("Head3-Across")).toDouble(), 2.5);
    EXPECT_EQ(payload.value(QStringLiteral("Head4-MaxZ")).toDouble(), 0.0);
    EXPECT_EQ(payload.value(QStringLiteral("Time")).toDouble(), time);
    EXPECT_EQ(payload.value(QStringLiteral("OutputMessage")).toString(),
        QString::fromLatin1(output[0][1].toByteArray()));
}

TEST_F(WorkerFixture, FullWindowDropsTheOldestPingFirst)
{
    worker.applyConfiguration(DredgeHeadTest::makeSurvey(), headSettings(0, 2));
    // Its height of 0 - (-5) = 5 is far above the later ones, so a maximum that still included
    // this ping after it was dropped would stand out.
    worker.addComputedPing(ping(1, 100.0, { { -2.0, 0.0 } }));
    worker.addComputedPing(ping(2, 102.0, { { -2.0, -6.0 }, { 2.0, -5.0 } }));
    EXPECT_DOUBLE_EQ(worker.heads()[0].maxHeight, 5.0);
    EXPECT_EQ(worker.heads()[0].points.size(), 2u);
    worker.addComputedPing(ping(3, 104.0, { { -2.0, -7.0 }, { 2.0, -5.0 } }));
    ASSERT_EQ(worker.window().size(), 2u);
    EXPECT_EQ(worker.window().front().pingNumber, 2u);
    EXPECT_EQ(worker.heads()[0].points.size(), 2u);
    // Pings 2 and 3 remain, with heights -1 and -2 under the first head.
    EXPECT_DOUBLE_EQ(worker.heads()[0].maxHeight, -1.0);
    EXPECT_DOUBLE_EQ(worker.heads()[0].meanHeight, -1.5);
    const QVariantMap payload = panel.last()[0].value<DriverMessage>().payload();
    // The mean of 102 and 104; of two pings the later one supplies the centre number.
    EXPECT_EQ(payload.value(QStringLiteral("Time")).toDouble(), 103.0);
    EXPECT_EQ(payload.value(QStringLiteral("CenterPingNumber")).toUInt(), 3u);
    EXPECT_EQ(payload.value(QStringLiteral("TotalBeamCount")).toULongLong(), 4u);
}

TEST_F(WorkerFixture, SwathCountBelowOneKeepsOnePing)
{
    // Zero and a negative count both act as 1. The second ping must push out the first, whose
    // height of 5 would otherwise remain the maximum.
    for (int count : { 0, -3 }) {
        worker.applyConfiguration(DredgeHeadTest::makeSurvey(), headSettings(0, count));
        worker.addComputedPing(ping(1, 100.0, { { -2.0, 0.0 } }));
        worker.addComputedPing(ping(2, 101.0, { { -2.0, -6.0 } }));
        ASSERT_EQ(worker.window().size(), 1u);
        EXPECT_DOUBLE_EQ(worker.heads()[0].maxHeight, -1.0);
    }
}

TEST_F(WorkerFixture, FlaggedBeamsInAWindowCountAsDespiked)
{
    worker.applyConfiguration(DredgeHeadTest::makeSurvey(), headSettings(100, 1));
    // Three beams are valid, so k = ceil(1.5) = 2 from each end, which overlaps at the middle one
    // and flags them all. The first three beams lie under head 1, the last under head 2.
    worker.addComputedPing(ping(1, 100.0,
        { { -2.0, -4.0 }, { -1.5, -4.5 }, { -2.5, -5.5, BeamEntry::NoDetection }, { 2.0, -5.0 } }));
    // Strength 100 flags all three valid beams; the rejected one counts as well.
    EXPECT_EQ(worker.heads()[0].despikeCount, 3);
    EXPECT_EQ(worker.heads()[0].points.size(), 0u);
    // With each beam in the window flagged there are no points left, and the height falls back to
    // 0.
    EXPECT_EQ(worker.heads()[0].maxHeight, 0.0);
    EXPECT_EQ(worker.heads()[1].despikeCount, 1);
    const QVariantMap payload = panel.last()[0].value<DriverMessage>().payload();
    EXPECT_EQ(payload.value(QStringLiteral("Head1-DespikeCount")).toInt(), 3);
}

TEST_F(WorkerFixture, PingsOfAnotherSystemAndOtherItemsSendNothing)
{
    // Wraps a multibeam item that has a source system but no beams, as the acquisition would
    // deliver it.
    const auto parsed = [](qint32 systemId) {
        auto item = std::make_shared<Tvl::Data::RawDataMbe>();
        item->getSource() = { systemId, 0 };
        return Tvl::OrvixShared::OrvixMessage(
            1, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(item));
    };
    worker.onMessage(parsed(DredgeHeadTest::multibeamId + 1));
    // A default message carries no parsed item and must be ignored.
    worker.onMessage(Tvl::OrvixShared::OrvixMessage());
    // A ping of the system without beams is dropped as well.
    worker.onMessage(parsed(DredgeHeadTest::multibeamId));
    EXPECT_TRUE(worker.window().empty());
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(panel.isEmpty());
}

TEST(DredgeHeadWorkerTest, WithoutTheMultibeamNoHeadsAndNothingSent)
{
    DredgeHeadWorker worker;
    DredgeHeadSettings settings = headSettings(0, 1);
    // No system of the survey has this id, so no heads are set up and a ping is refused before
    // anything is sent.
    settings.multibeamSystemId = 77;
    worker.applyConfiguration(DredgeHeadTest::makeSurvey(), settings);
    EXPECT_TRUE(worker.heads().empty());
    QSignalSpy output(&worker, &DredgeHeadWorker::sendOutputMessage);
    EXPECT_FALSE(worker.addComputedPing(ping(1, 100.0, { { -2.0, -4.0 } })));
    EXPECT_TRUE(output.isEmpty());
}

TEST(DredgeHeadWorkerTest, UnchangedConfigurationKeepsTheGeometryButTakesTheSettings)
{
    DredgeHeadWorker worker;
    worker.applyConfiguration(DredgeHeadTest::makeSurvey(), headSettings(0, 1));
    DredgeHeadSettings wider = headSettings(40, 3);
    wider.heads[0].width = 10.0;
    // makeSurvey returns a new but equal survey, so the bounds are not computed again: width 10
    // would put the lower one at -7, yet it stays at -3. A test that needs other widths must
    // therefore use a fresh worker or a different survey.
    worker.applyConfiguration(DredgeHeadTest::makeSurvey(), wider);
    EXPECT_EQ(worker.heads()[0].lowerBound, -3.0);
    EXPECT_EQ(worker.settings().despikeStrength, 40);
    EXPECT_EQ(worker.settings().swathAverageCount, 3);
}
