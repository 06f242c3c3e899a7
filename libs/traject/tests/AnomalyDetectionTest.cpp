#include "traject/AnomalyDetection.h"

#include "data/traject/Trajectory.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Traject;

namespace {

struct Fix
{
    double time;
    qint16 quality = 4;
    qint16 file = 1;
    float sigmaXy = 0.01f;
    float sigmaZ = 0.01f;
};

Trajectory track(std::initializer_list<Fix> fixes)
{
    Trajectory t;
    for (const Fix &f : fixes) {
        Position p;
        p.time = f.time;
        p.quality = f.quality;
        p.fileNumber = f.file;
        p.x = 1000.0 + f.time;
        p.y = 2000.0;
        p.sigmaX = f.sigmaXy;
        p.sigmaY = f.sigmaXy;
        p.sigmaZ = f.sigmaZ;
        t.positions.push_back(p);
    }
    return t;
}

} // namespace

TEST(AnomalyDetectionTest, EmptyTrajectoryHasNoAnomalies)
{
    Trajectory empty;
    AnomalyDetection detection;
    EXPECT_TRUE(detection.execute(empty, nullptr).empty());
    EXPECT_EQ(detection.newlyAccepted, 0);
}

TEST(AnomalyDetectionTest, QualityRunsAreFlaggedAndCleanPositionsAccepted)
{
    Trajectory t = track({ { 0.0 }, { 1.0 }, { 2.0, 2 }, { 3.0, 2 }, { 4.0 }, { 5.0, 1 }, { 6.0 } });
    AnomalyDetection detection;
    const AnomalyCollection anomalies = detection.execute(t, nullptr);
    ASSERT_EQ(anomalies.size(), 2U);
    EXPECT_EQ(anomalies[0].kind, Anomaly::KindGpsQuality);
    EXPECT_EQ(anomalies[0].firstIndex, 2U);
    EXPECT_EQ(anomalies[0].lastIndex, 3U);
    EXPECT_EQ(anomalies[0].state, Anomaly::StateRejected);
    // The position before the run, and the last one of it.
    EXPECT_DOUBLE_EQ(anomalies[0].startTime, 1.0);
    EXPECT_DOUBLE_EQ(anomalies[0].endTime, 3.0);
    EXPECT_DOUBLE_EQ(anomalies[0].largestValue, 2.0);
    EXPECT_EQ(anomalies[1].firstIndex, 5U);
    EXPECT_DOUBLE_EQ(anomalies[1].largestValue, 1.0);
    EXPECT_EQ(detection.newlyAccepted, 4);
    EXPECT_EQ(t.positions[2].rejectCode, 0x02);
    EXPECT_EQ(t.positions[2].flags & Position::FlagAccepted, 0U);
    EXPECT_EQ(t.positions[4].flags & Position::FlagAccepted, Position::FlagAccepted);

    // Again: the runs stay and nothing is newly accepted; accepted positions are not flagged.
    AnomalyDetection again;
    again.acceptedQualities = { 1 };
    const AnomalyCollection second = again.execute(t, nullptr);
    EXPECT_EQ(second, anomalies);
    EXPECT_EQ(again.newlyAccepted, 0);
}

TEST(AnomalyDetectionTest, TimeOutFlagsThePositionAfterTheGapWithinOneFile)
{
    Trajectory t = track({ { 0.0 }, { 1.0 }, { 2.0 }, { 5.0 }, { 6.0 }, { 20.0, 4, 2 }, { 21.0, 4, 2 } });
    AnomalyDetection detection;
    detection.checkGpsQuality = false;
    detection.checkTimeOut = true;
    const AnomalyCollection anomalies = detection.execute(t, nullptr);
    ASSERT_EQ(anomalies.size(), 1U);
    EXPECT_EQ(anomalies[0].kind, Anomaly::KindTimeOut);
    EXPECT_EQ(anomalies[0].firstIndex, 3U);
    EXPECT_EQ(anomalies[0].lastIndex, 3U);
    EXPECT_DOUBLE_EQ(anomalies[0].largestValue, 3.0);
    EXPECT_EQ(t.positions[3].rejectCode, 0x10);
    EXPECT_EQ(t.positions[5].rejectCode, 0);
}

TEST(AnomalyDetectionTest, RunAtTheStartAndMixedKinds)
{
    // sqrt(0.3^2 + 0.3^2) = 0.4243 > 0.05; the quality 1 of position 0 is the larger value.
    Trajectory t = track({ { 10.0, 1 }, { 11.0, 4, 1, 0.3f }, { 12.0 }, { 13.0 } });
    AnomalyDetection detection;
    detection.checkXyError = true;
    const AnomalyCollection anomalies = detection.execute(t, nullptr);
    ASSERT_EQ(anomalies.size(), 1U);
    EXPECT_DOUBLE_EQ(anomalies[0].startTime, 10.0);
    EXPECT_EQ(anomalies[0].kind, Anomaly::KindXyError);
    EXPECT_DOUBLE_EQ(anomalies[0].largestValue, 1.0);

    // A time-out flag on the first position of a run at index 0 measures 0.
    Trajectory start = track({ { 10.0 }, { 11.0 } });
    start.positions[0].rejectCode = 0x10;
    const AnomalyCollection fromFlags(start);
    ASSERT_EQ(fromFlags.size(), 1U);
    EXPECT_DOUBLE_EQ(fromFlags[0].largestValue, 0.0);
}

TEST(AnomalyDetectionTest, HandRejectionsAloneAreNoAnomaly)
{
    Trajectory t = track({ { 0.0 }, { 1.0 }, { 2.0 } });
    t.positions[1].rejectCode = 0x01;
    EXPECT_TRUE(AnomalyCollection(t).empty());
}

TEST(AnomalyDetectionTest, ExtensionJoinsRunsAcrossACleanPosition)
{
    const auto anomaliesWith = [](double after) {
        Trajectory t = track({ { 0.0 }, { 1.0, 2 }, { 2.0 }, { 3.0, 2 }, { 4.0 }, { 5.0 }, { 6.0 } });
        AnomalyDetection detection;
        detection.extendTimeAfter = after;
        return detection.execute(t, nullptr);
    };
    EXPECT_EQ(anomaliesWith(0.0).size(), 2U);
    const AnomalyCollection joined = anomaliesWith(1.5);
    ASSERT_EQ(joined.size(), 1U);
    EXPECT_EQ(joined[0].firstIndex, 1U);
    // 3 extends to 4 (1 s after) but not to 5 (2 s).
    EXPECT_EQ(joined[0].lastIndex, 4U);
}

TEST(AnomalyDetectionTest, SettingsRoundTripAndCopiesStartUncounted)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("a.ini"), QSettings::IniFormat);
    AnomalyDetection detection;
    EXPECT_FALSE(detection.load(settings));
    detection.checkTimeOut = true;
    detection.maxTimeOut = 2.5;
    detection.extendTimeBefore = 1.0;
    detection.acceptedQualities = { 4, 5 };
    detection.newlyAccepted = 7;
    detection.save(settings);
    EXPECT_EQ(settings.value(QStringLiteral("AnomalyDetection/MaxPosTimeOut")).toDouble(), 2.5);
    EXPECT_FALSE(settings.contains(QStringLiteral("AnomalyDetection/AcceptedQualities")));

    AnomalyDetection loaded;
    EXPECT_TRUE(loaded.load(settings));
    EXPECT_TRUE(loaded.checkTimeOut);
    EXPECT_DOUBLE_EQ(loaded.maxTimeOut, 2.5);
    EXPECT_DOUBLE_EQ(loaded.extendTimeBefore, 1.0);
    EXPECT_EQ(loaded.acceptedQualities, std::set<int>({ 4 }));
    EXPECT_EQ(AnomalyDetection(detection).newlyAccepted, 0);
}
