#include "editor/AnomalyFixer.h"
#include "editor/TrajectManager.h"

#include "data/traject/Trajectory.h"
#include "traject/AnomalyDetection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Traject::Anomaly;
using Tvl::Traject::AnomalyCollection;
using Tvl::Traject::Motion;
using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;

namespace {

// A grid track one second apart along the vector (3, 4) m/s; the positions of [first, last]
// are measured far off and carry a bad quality indicator.
Trajectory gridTrack(int count, int first, int last)
{
    Trajectory t;
    t.coordinateState = Trajectory::StateProjected;
    t.crs = Tvl::Math::CRSDef(32631);
    for (int i = 0; i < count; ++i) {
        Position p;
        p.fileNumber = 1;
        p.quality = 4;
        p.time = 100.0 + i;
        p.x = 500000.0 + 3.0 * i;
        p.y = 5760000.0 + 4.0 * i;
        p.z = 1.0f;
        if (i >= first && i <= last) {
            p.quality = 1;
            p.x += 250.0;
            p.y -= 80.0;
        }
        t.positions.push_back(p);
    }
    t.sortAndMarkSections();
    return t;
}

AnomalyCollection detect(Trajectory &t)
{
    Tvl::Traject::AnomalyDetection detection;
    return detection.execute(t, nullptr);
}

void expectOnTrack(const Trajectory &t, size_t i)
{
    const Position &p = t.positions[i];
    EXPECT_NEAR(p.x + p.dx, 500000.0 + 3.0 * double(i), 1e-6) << i;
    EXPECT_NEAR(p.y + p.dy, 5760000.0 + 4.0 * double(i), 1e-6) << i;
    EXPECT_NE(p.flags & Position::FlagAccepted, 0U) << i;
    EXPECT_NE(p.flags & Position::FlagEdited, 0U) << i;
}

} // namespace

TEST(AnomalyFixTest, StraightLineInterpolationPutsPositionsInProportionToTime)
{
    Trajectory t = gridTrack(12, 4, 6);
    const AnomalyCollection anomalies = detect(t);
    ASSERT_EQ(anomalies.size(), 1U);
    FixOptions options;
    options.horizontalFix = 1;
    AnomalyFixer fixer(t);
    ASSERT_TRUE(fixer.interpolate(anomalies[0], options));
    // A + (B - A)(t - tA)/(tB - tA) with A = 3, B = 7.
    for (size_t i = 4; i <= 6; ++i)
        expectOnTrack(t, i);
    // The measured coordinates stay.
    EXPECT_DOUBLE_EQ(t.positions[5].x, 500000.0 + 15.0 + 250.0);
}

TEST(AnomalyFixTest, HeadingDeadReckoningClosesOnTheNextGoodPosition)
{
    // Heading 50 degrees against a 36.87 degree track: the per-step correction must still
    // bring every step onto the line to B, A + k (B - A) / N at constant speed.
    Trajectory t = gridTrack(30, 10, 14);
    for (int i = -2; i < 40; ++i) {
        Motion m;
        m.time = 100.0 + 0.5 * i;
        m.heading = 50.0f;
        t.motions.push_back(m);
    }
    const AnomalyCollection anomalies = detect(t);
    FixOptions options;
    options.horizontalFix = 1;
    options.useHeading = 1;
    AnomalyFixer fixer(t);
    ASSERT_TRUE(fixer.interpolate(anomalies[0], options));
    for (size_t i = 10; i <= 14; ++i)
        expectOnTrack(t, i);
}

TEST(AnomalyFixTest, NoHeadingInTheGapFallsBackToTheStraightLine)
{
    Trajectory t = gridTrack(30, 10, 14);
    Motion late;
    late.time = 500.0;
    late.heading = 200.0f;
    t.motions = { late, late };
    t.motions[1].time = 501.0;
    const AnomalyCollection anomalies = detect(t);
    FixOptions options;
    options.horizontalFix = 1;
    options.useHeading = 1;
    AnomalyFixer fixer(t);
    ASSERT_TRUE(fixer.interpolate(anomalies[0], options));
    for (size_t i = 10; i <= 14; ++i)
        expectOnTrack(t, i);

    // Without any attitude record the heading fix is refused.
    Trajectory bare = gridTrack(30, 10, 14);
    const AnomalyCollection bareAnomalies = detect(bare);
    AnomalyFixer bareFixer(bare);
    EXPECT_FALSE(bareFixer.interpolate(bareAnomalies[0], options));
}

TEST(AnomalyFixTest, VerticalFixRebuildsHeightsFromTheSensors)
{
    Trajectory t = gridTrack(12, 4, 5);
    t.positions[4].flags |= 0x20000;
    t.positions[4].z = 3.0f;
    t.positions[4].extra1 = 0.5f; // virtual tide
    t.positions[4].extra2 = 0.25f; // heave
    t.positions[4].extra3 = -1.0f; // draft term
    t.positions[5].dz = 7.0f;
    const AnomalyCollection anomalies = detect(t);
    FixOptions options;
    options.verticalFix = 1;
    AnomalyFixer fixer(t);
    ASSERT_TRUE(fixer.interpolate(anomalies[0], options));
    // -1 + 0.5 + 0.25 = -0.25 from the sensors, so the shift is -3.25.
    EXPECT_FLOAT_EQ(t.positions[4].dz, -3.25f);
    EXPECT_NE(t.positions[4].flags & 0x200U, 0U);
    EXPECT_FLOAT_EQ(t.positions[5].dz, 0.0f);
    EXPECT_DOUBLE_EQ(t.positions[4].dx, 0.0);
    EXPECT_NE(t.positions[5].flags & Position::FlagAccepted, 0U);
}

TEST(AnomalyFixTest, ExtrapolationContinuesTheTrackAndNeedsAGoodNeighbour)
{
    Trajectory t = gridTrack(12, 9, 11);
    const AnomalyCollection anomalies = detect(t);
    FixOptions options;
    options.horizontalFix = 1;
    options.allowExtrapolation = 1;
    AnomalyFixer fixer(t);
    ASSERT_TRUE(fixer.extrapolate(anomalies[0], options));
    for (size_t i = 9; i <= 11; ++i)
        expectOnTrack(t, i);

    // Backwards from the good positions after an anomaly at the start: index 0 has no
    // position before it, so its run is filled from behind.
    Trajectory start = gridTrack(12, 0, 2);
    const AnomalyCollection atStart = detect(start);
    AnomalyFixer startFixer(start);
    ASSERT_TRUE(startFixer.extrapolate(atStart[0], options));
    for (size_t i = 0; i <= 2; ++i)
        expectOnTrack(start, i);

    // The neighbour on the reference side is not accepted: no reference, nothing changes.
    Trajectory rejected = gridTrack(12, 9, 11);
    const AnomalyCollection later = detect(rejected);
    rejected.positions[8].flags &= ~Position::FlagAccepted;
    AnomalyFixer rejectedFixer(rejected);
    EXPECT_FALSE(rejectedFixer.extrapolate(later[0], options));
    EXPECT_DOUBLE_EQ(rejected.positions[9].dx, 0.0);
}

TEST(AnomalyFixTest, ManagerFixesWhatItCanAndRecordsOneUndoStep)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Geographic on disk, so that the manager loads it into grid coordinates.
    Trajectory file;
    file.coordinateState = Trajectory::StateGeographic;
    file.crs = Tvl::Math::CRSDef::wgs84();
    for (int i = 0; i < 20; ++i) {
        Position p;
        p.fileNumber = 1;
        p.quality = (i >= 5 && i <= 7) || i >= 18 ? 1 : 4;
        p.time = 1000.0 + i;
        p.x = 4.0 + i * 1e-4;
        p.y = 52.0;
        file.positions.push_back(p);
    }
    file.sortAndMarkSections();
    const QString path = dir.filePath(QStringLiteral("run1.tvltrj"));
    ASSERT_TRUE(file.saveToFile(path));
    TrajectManager manager;
    manager.setCrs(Tvl::Math::CRSDef(32631));
    ASSERT_TRUE(manager.load(path, nullptr));

    Tvl::Traject::AnomalyDetection detection;
    EXPECT_EQ(manager.detectAnomalies(detection, nullptr), 2);
    EXPECT_EQ(manager.undoText(), QStringLiteral("Validation"));
    // Nothing new the second time: no further undo entry.
    manager.undo();
    EXPECT_EQ(manager.detectAnomalies(detection, nullptr), 2);
    EXPECT_EQ(manager.detectAnomalies(detection, nullptr), 2);
    manager.undo();
    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(manager.detectAnomalies(detection, nullptr), 2);

    FixOptions options;
    options.horizontalFix = 1;
    // The second anomaly ends the track and extrapolation is not allowed.
    EXPECT_FALSE(manager.autoFix({ 0, 1 }, options));
    EXPECT_EQ(manager.undoText(), QStringLiteral("Auto Fix"));
    ASSERT_EQ(manager.anomalies().size(), 2U);
    EXPECT_EQ(manager.anomalies()[0].state, Anomaly::StateAccepted);
    EXPECT_EQ(manager.anomalies()[1].state, Anomaly::StateRejected);
    const auto &pos = manager.trajectory().positions;
    const double expectedX = pos[4].x + (pos[8].x - pos[4].x) * 2.0 / 4.0;
    EXPECT_NEAR(pos[6].x + pos[6].dx, expectedX, 1e-6);
    EXPECT_FALSE(manager.fixAnomaly(0, FixOptions()));
}
