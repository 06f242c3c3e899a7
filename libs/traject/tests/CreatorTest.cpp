#include "FlatSeabedSurvey.h"

#include "data/traject/Trajectory.h"
#include "traject/Creator.h"
#include "traject/VTideCalculator.h"
#include "util/ProgressDummy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Traject;

namespace {

// Stops at the first progress report after a file of the given number began.
class CancelInFile : public Tvl::Util::IProgress
{
public:
    explicit CancelInFile(int file)
        : m_file(file)
    {
    }
    bool setProgress(int) override { return m_files >= m_file; }
    void setText(const QString &text) override { m_files += text.startsWith("Reading File"); }
    bool isCancelled() override { return false; }

private:
    int m_file;
    int m_files = 0;
};

class CreatorTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::shared_ptr<Tvl::SurveyConfig::SurveyConfiguration> configuration(int heightMode = 1)
    {
        auto config = std::make_shared<Tvl::SurveyConfig::SurveyConfiguration>(
            FlatSeabedSurvey::configuration());
        config->computationSettings.front().height.HeightMode = heightMode;
        return config;
    }

    // Navigation from the start time every 0.1 s, 21 + pings fixes.
    QString rawFile(const QString &name, int pings)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(FlatSeabedSurvey::writeRawFile(path, pings, 11, 40.0, 20.0));
        return path;
    }

    QTemporaryDir dir;
    Tvl::Util::ProgressDummy progress;
};

} // namespace

TEST_F(CreatorTest, PositionsComeFromTheNavigationOfTheChosenConfiguration)
{
    auto config = configuration();
    Creator creator(config, { rawFile("a.tvlraw", 30) }, 1);
    Trajectory t;
    ASSERT_EQ(creator.create(t, &progress), Creator::Created);
    ASSERT_GT(t.positions.size(), 40u);
    EXPECT_EQ(t.coordinateState, Trajectory::StateProjected);
    EXPECT_TRUE(t.crs == Tvl::Math::CRSDef(32631));
    EXPECT_EQ(t.fileNames.at(1), "a.tvlraw");
    EXPECT_EQ(t.vehicleId, 1);
    // 52 N 3.5 E in UTM 31N: GeoConvert gives 534325.167 5761156.236.
    for (const Position &p : t.positions) {
        EXPECT_NEAR(p.x, 534325.167, 0.002);
        EXPECT_NEAR(p.y, 5761156.236, 0.002);
        EXPECT_EQ(p.fileNumber, 1);
        EXPECT_EQ(p.quality, 4);
        EXPECT_TRUE(p.flags & VTideCalculator::FlagVirtualTide);
        EXPECT_FLOAT_EQ(p.secondHeight, p.z);
    }
    EXPECT_TRUE(t.positions.front().flags & 0x10);
    EXPECT_FALSE(t.motions.empty());
    // Only the navigation systems are left in the vehicle.
    EXPECT_EQ(config->vehicles.front().getSystems().countSystemsOfKind(4), 0);
}

TEST_F(CreatorTest, HeightSensorsOrNoAcceptedQualityGiveNoVirtualTide)
{
    const QString file = rawFile("a.tvlraw", 10);
    {
        Creator creator(configuration(3), { file }, 1);
        Trajectory t;
        ASSERT_EQ(creator.create(t, &progress), Creator::Created);
        ASSERT_FALSE(t.positions.empty());
        for (const Position &p : t.positions)
            EXPECT_FALSE(p.flags & VTideCalculator::FlagVirtualTide);
    }
    Creator creator(configuration(1), { file }, 1);
    creator.vtideSettings.acceptedQualities = { 1 };
    Trajectory t;
    ASSERT_EQ(creator.create(t, &progress), Creator::Created);
    ASSERT_FALSE(t.positions.empty());
    EXPECT_FALSE(t.positions.front().flags & VTideCalculator::FlagVirtualTide);
}

TEST_F(CreatorTest, ResultCodesAndTheVehicleChoice)
{
    const QString file = rawFile("a.tvlraw", 5);
    Trajectory t;
    EXPECT_EQ(Creator(nullptr, { file }, 1).create(t, &progress), Creator::NoConfiguration);
    EXPECT_EQ(Creator(configuration(), {}, 1).create(t, &progress), Creator::NoFiles);
    // An unknown or no vehicle id takes the first vehicle.
    EXPECT_EQ(Creator(configuration(), { file }, 99).vehicleId(), 1);
    EXPECT_EQ(Creator(configuration(), { file }, 0).vehicleId(), 1);
    auto noVehicles = configuration();
    noVehicles->vehicles.clear();
    EXPECT_EQ(Creator(noVehicles, { file }, 1).create(t, &progress), Creator::NoVehicle);
    auto noComputation = configuration();
    noComputation->computationSettings.clear();
    EXPECT_EQ(Creator(noComputation, { file }, 1).create(t, &progress),
        Creator::NoComputationSettings);
    // A file no reader takes adds nothing.
    EXPECT_EQ(Creator(configuration(), { dir.filePath("none.xyz") }, 1).create(t, &progress),
        Creator::Created);
    EXPECT_TRUE(t.positions.empty());
}

TEST_F(CreatorTest, CancelLeavesTheTrajectoryAsItWas)
{
    Trajectory t;
    Position kept;
    kept.time = 5.0;
    t.positions.push_back(kept);
    CancelInFile cancel(2);
    Creator creator(configuration(), { rawFile("a.tvlraw", 5), rawFile("b.tvlraw", 5) }, 1);
    EXPECT_EQ(creator.create(t, &cancel), Creator::Cancelled);
    ASSERT_EQ(t.positions.size(), 1u);
    EXPECT_EQ(t.positions.front().time, 5.0);
}

TEST_F(CreatorTest, HeightByModeOneAndTheVirtualTideOfALevelVessel)
{
    // GNSS 10 m above the reference point, 50 m ellipsoidal height, draft 2 m: the reference
    // point lies at 40 m and the water level at 40 + 2 = 42 m.
    auto config = configuration(1);
    auto &vehicle = config->vehicles.front();
    vehicle.getOffsets().append(Tvl::SurveyConfig::OffsetLocation(
        1, 11, QStringLiteral("Antenna"), Tvl::Math::Point3D(0, 0, -10)));
    for (auto &system : vehicle.getSystems())
        if (auto *gnss = dynamic_cast<Tvl::SurveyConfig::SystemPositioning *>(system.get()))
            gnss->setOffsetId(11);
    config->computationSettings.front().height.ManualDraft = 2.0;
    const QString path = dir.filePath("h.tvlraw");
    {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path, true));
        for (int k = 0; k < 50; ++k) {
            const double time = FlatSeabedSurvey::startTime + 0.1 * k;
            const QString sentence = Tvl::Decode::writeSimuSentence(
                time, 3.0, 52.0, 50.0, 4, 0.0, 0.0, 0.0, 0.0);
            ASSERT_GT(writer.writeRawPacket(FlatSeabedSurvey::deviceId, 0,
                          FlatSeabedSurvey::decoderKind, time, 0.1 * k, sentence.toLatin1()),
                0);
        }
        writer.close();
    }
    Creator creator(config, { path }, 1);
    Trajectory t;
    ASSERT_EQ(creator.create(t, &progress), Creator::Created);
    ASSERT_FALSE(t.positions.empty());
    const Position &p = t.positions[t.positions.size() / 2];
    EXPECT_NEAR(p.z, 40.0, 1e-4);
    EXPECT_NEAR(p.extra1, 42.0, 1e-4);
    EXPECT_NEAR(double(p.extra1) + p.extra3, 40.0, 1e-4);
}
