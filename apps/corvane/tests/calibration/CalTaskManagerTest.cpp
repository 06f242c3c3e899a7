#include "ProjectFixture.h"

#include "calibration/CalTaskManager.h"
#include "testing/FullDisk.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

class NoProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    bool isCancelled() override { return false; }
};

class CalTaskManagerTest : public ::testing::Test
{
protected:
    CalTaskManagerTest()
    {
        auto t = std::make_unique<Transducer>();
        t->transducerId = 21;
        t->observationId = 7;
        transducer = t.get();
        project.transducers.push_back(std::move(t));
        setCurrentProject(&project);
    }
    ~CalTaskManagerTest() override { setCurrentProject(nullptr); }

    ProjectData project;
    Transducer *transducer = nullptr;
};

TEST_F(CalTaskManagerTest, WithoutCombinationsOnlyTheMeanOfZeros)
{
    CalTaskManager manager(project, 21);
    int started = 0;
    std::vector<sCalibrationResult> finished;
    QObject::connect(&manager, &CalTaskManager::onCalibrationStarted,
        [&](int id, int combinations, int iterations) {
            EXPECT_EQ(id, 21);
            EXPECT_EQ(combinations, 0);
            EXPECT_EQ(iterations, 3);
            ++started;
        });
    QObject::connect(&manager, &CalTaskManager::onCalibrationFinished,
        [&](const sCalibrationResult &mean) { finished.push_back(mean); });
    NoProgress progress;
    EXPECT_TRUE(manager.runCalibration(progress));
    EXPECT_EQ(started, 1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].nIndex, -1);
    EXPECT_TRUE(finished[0].bIsValid);
    EXPECT_EQ(finished[0].dRoll, 0.0);
    EXPECT_EQ(finished[0].dPitch, 0.0);
    EXPECT_EQ(finished[0].dHeading, 0.0);
    EXPECT_TRUE(manager.results().empty());
}

TEST_F(CalTaskManagerTest, MeanAndSpreadOverTheCombinations)
{
    transducer->combinations.resize(3);
    CalTaskManager manager(project, 21);
    auto &states = manager.states();
    const double rolls[] = { 0.1, 0.3, 0.5 };
    const double pitches[] = { 1.0, 1.0, 1.3 };
    for (int i = 0; i < 3; ++i) {
        states[i].angles.roll = rolls[i];
        states[i].angles.pitch = pitches[i];
        states[i].quality = { 0.3, 0.6, 0.9, 0.0 };
    }
    states[0].angles.heading = 359.8;
    states[1].angles.heading = 0.4;
    states[2].angles.heading = 0.6;
    const sCalibrationResult mean = manager.meanResult(false);
    EXPECT_FALSE(mean.bIsValid);
    EXPECT_NEAR(mean.dRoll, 0.3, 1e-12);
    EXPECT_NEAR(mean.dRollStDev, 0.2, 1e-12);
    EXPECT_NEAR(mean.dPitch, 1.1, 1e-12);
    EXPECT_NEAR(mean.dPitchStDev, std::sqrt(0.03), 1e-12);
    // Around the middle value 0.4: -0.6, 0, 0.2.
    EXPECT_NEAR(mean.dHeading, 0.4 + (-0.6 + 0.0 + 0.2) / 3.0, 1e-9);
    EXPECT_NEAR(mean.dPitchQuality, 0.3, 1e-12);
    EXPECT_NEAR(mean.dRollQuality, 0.6, 1e-12);
}

TEST_F(CalTaskManagerTest, TwoHeadingsAcrossNorth)
{
    transducer->combinations.resize(2);
    CalTaskManager manager(project, 21);
    manager.states()[0].angles.heading = 359.8;
    manager.states()[1].angles.heading = 0.4;
    EXPECT_NEAR(manager.meanResult(true).dHeading, 0.1, 1e-9);
}

TEST(CalTaskManagerStepsTest, StepLists)
{
    using V = std::vector<double>;
    EXPECT_EQ(CalTaskManager::stepList(1, 0, 3, 0.01), (V { 1, 0.1, 0.01 }));
    EXPECT_EQ(CalTaskManager::stepList(1, 1, 3, 0.01), (V { 1, 0.1, 0.01, 0.001 }));
    EXPECT_EQ(CalTaskManager::stepList(2, 1, 3, 0.001), (V { 1, 0.1, 0.01 }));
    EXPECT_EQ(CalTaskManager::stepList(3, 2, 3, 0.001), (V { 1, 0.1, 0.01, 0.001 }));
    EXPECT_EQ(CalTaskManager::stepList(3, 2, 3, 0.01), (V { 1, 0.1, 0.01 }));
}

} // namespace

namespace {

// Scores the tasks in the order they were made: the last candidate of a row always wins.
class FallingQuality : public IPairQualityCalculator
{
public:
    explicit FallingQuality(int rank)
        : m_rank(rank)
    { }
    void reset(const CalCombi &, int) override { }
    void addPoint(bool, const Tvl::Math::Point3D &) override { }
    PairQualityResult calculate() override { return { 1, 0.0, 100.0 - m_rank }; }

private:
    int m_rank;
};

TEST_F(CalTaskManagerTest, BestAtTheRowsEndIsTriedAgainAtMostTenTimes)
{
    transducer->combinations.resize(1);
    int made = 0;
    CalTaskManager manager(project, 21, [&made] {
        return std::make_shared<FallingQuality>(made++);
    });
    QTemporaryDir dir;
    project.projectFile.projectFolder = dir.path();
    manager.writeLastCalibrationValues();
    NoProgress progress;
    ASSERT_TRUE(manager.runCalibration(progress));
    QFile log(dir.filePath("LastCalibrationValues21.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(log.readAll()).split("\r\n");
    // Per parameter and iteration: its steps and ten repeats, every pick at the edge.
    int picks = 0;
    for (const QString &line : lines)
        picks += line.startsWith("Smallest Param = ") && line.endsWith(" AT EDGE") ? 1 : 0;
    // Roll 3 + 4 + 4 steps, pitch and heading 3 each per iteration (resolution 0.01), each
    // with ten repeats: (11 + 9 + 9) steps + 9 x 10 repeats.
    EXPECT_EQ(picks, 11 + 9 + 9 + 90);
    // The first roll step moves 5.5 degrees eleven times.
    EXPECT_EQ(lines.indexOf("STARTING WITH ANGLES - R:0.000 P:0.000 H:0.000"), 1);
    EXPECT_TRUE(lines.contains("Smallest Param = 60.50000000 AT EDGE"));
}

// The calibration log on a full disk: the run goes on, each line the disk refused leaves no
// part of it and is counted, and the manager names the file and the count for its caller.
TEST_F(CalTaskManagerTest, ALogOnAFullDiskCountsItsLostLinesAndLeavesWholeOnes)
{
    transducer->combinations.resize(1);
    const auto run = [&](const QString &folder, bool fill, Tvl::Testing::FullDisk *disk) {
        int made = 0;
        CalTaskManager manager(project, 21, [&made] {
            return std::make_shared<FallingQuality>(made++);
        });
        project.projectFile.projectFolder = folder;
        manager.writeLastCalibrationValues();
        if (fill) {
            EXPECT_TRUE(disk->leaveFree(Tvl::Testing::DiskPage));
        }
        NoProgress progress;
        EXPECT_TRUE(manager.runCalibration(progress));
        if (fill)
            disk->makeRoom();
        return manager.logFailure();
    };
    QTemporaryDir room;
    ASSERT_TRUE(run(room.path(), false, nullptr).isEmpty());
    QFile whole(room.filePath("LastCalibrationValues21.txt"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QList<QByteArray> all = whole.readAll().split('\n');
    ASSERT_GT(all.size(), 100);

    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath("LastCalibrationValues21.txt");
    const QString failure = run(folder.filePath("disk"), true, &disk);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Calibration log ") + path
        + QStringLiteral(" cannot be written: ")))
        << failure.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> kept = file.readAll().split('\n');
    // What reached the file are lines of the run in their order, each whole.
    ASSERT_LT(kept.size(), all.size());
    EXPECT_TRUE(kept.last().isEmpty());
    int next = 0;
    for (const QByteArray &line : kept.mid(0, kept.size() - 1)) {
        while (next < all.size() && all[next] != line)
            ++next;
        ASSERT_LT(next, all.size()) << "not a line of the run: " << line.toStdString();
        ++next;
    }
    const qint64 lost = all.size() - kept.size();
    EXPECT_TRUE(failure.endsWith(QStringLiteral(" (lines lost: %1)").arg(lost)))
        << failure.toStdString();
}

} // namespace
