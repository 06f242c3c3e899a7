#include "ProjectFixture.h"

#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"
#include "data/traject/Trajectory.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "util/ProgressDummy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LoadingStepsTest, StraightProfileFromTheSurfaceVelocityOfThePings)
{
    ProjectData project;
    project.projectFile.svpSource = 2;
    MbeFile &file = CorvaneTest::addFile(project, false);
    for (double v : { 1100.0, 2300.0, 0.0 }) {
        file.pings.push_back(CorvaneTest::ping(7, { {} }));
        file.pings.back().soundVelocity = v;
    }
    ASSERT_TRUE(project.loadSoundVelocity());
    ASSERT_EQ(project.profile.entryCount(), 51);
    EXPECT_DOUBLE_EQ(project.profile.getEntries().front().velocity, 1490.0);
    EXPECT_DOUBLE_EQ(project.profile.getEntries().back().depth, 100.0);

    // Only 1200 to 2200 m/s count, from every file, enabled or not.
    for (double v : { 1200.0, 2200.0 }) {
        file.pings.push_back(CorvaneTest::ping(7, { {} }));
        file.pings.back().soundVelocity = v;
    }
    ASSERT_TRUE(project.loadSoundVelocity());
    EXPECT_DOUBLE_EQ(project.profile.getEntries()[10].velocity, 1700.0);
}

TEST(LoadingStepsTest, ProfilesInsideTheRawFilesOrNone)
{
    ProjectData project;
    project.projectFile.svpSource = 1;
    CorvaneTest::addFile(project);
    EXPECT_FALSE(project.loadSoundVelocity());
    MbeFile &second = CorvaneTest::addFile(project);
    second.profile.addEntry({ 0.0, 1480.0 });
    EXPECT_TRUE(project.loadSoundVelocity());
    EXPECT_EQ(project.profile.entryCount(), 1);
    project.projectFile.svpSource = 0;
    project.projectFile.svpFile = "/no/such/profile.svp";
    EXPECT_FALSE(project.loadSoundVelocity());
}

TEST(LoadingStepsTest, RawDataBlockingChoosesMultibeamOrLaser)
{
    ProjectData project;
    Tvl::Data::RawDataMbe ping;
    Tvl::Data::RawDataLaser far;
    Tvl::Data::LaserPoint point;
    point.c = 600.0f;
    far.setPolar(1);
    far.points().push_back(point);
    EXPECT_FALSE(project.isBlockedRawData(ping));
    EXPECT_TRUE(project.isBlockedRawData(far));
    project.projectFile.blockAllLaserData = false;
    EXPECT_TRUE(project.isBlockedRawData(ping));
    EXPECT_TRUE(project.isBlockedRawData(far));
    Tvl::Data::RawDataLaser mixed;
    mixed.setPolar(1);
    mixed.points().push_back(point);
    point.c = 20.0f;
    mixed.points().push_back(point);
    EXPECT_FALSE(project.isBlockedRawData(mixed));
    EXPECT_EQ(mixed.points().size(), 1u);
    project.projectFile.blockRange = false;
    EXPECT_FALSE(project.isBlockedRawData(far));
}

} // namespace

// A position rejected by a check and accepted again by the user reaches the file; one still
// rejected does not.
TEST(LoadingStepsTest, TheTrajectoryGivesTheFilesItsUsablePositions)
{
    using Tvl::Traject::Position;
    constexpr double start = 1623240000.0;
    struct Case {
        qint16 rejectCode;
        quint32 flags;
        bool taken;
    };
    const Case cases[] = {
        { 0, 0, true },
        { 0x02, Position::FlagAccepted, true },
        { 0x01, 0, false },
        { 0x10, Position::FlagAccepted, true },
        { 0x04, 0, false },
    };
    Tvl::Traject::Trajectory trajectory;
    trajectory.coordinateState = Tvl::Traject::Trajectory::StateGeographic;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Position p;
        p.time = start + double(i);
        p.x = 3.5;
        p.y = 52.0 + 0.001 * double(i);
        p.rejectCode = cases[i].rejectCode;
        p.flags = cases[i].flags;
        trajectory.positions.push_back(p);
    }
    QTemporaryDir dir;
    ProjectData project;
    project.projectFile.trajectoryFile = dir.filePath(QStringLiteral("edited.tvltrj"));
    ASSERT_TRUE(trajectory.saveToFile(project.projectFile.trajectoryFile));
    MbeFile &file = CorvaneTest::addFile(project);
    Tvl::SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Ship"));
    vessel.setType(Tvl::SurveyConfig::eVehicleType::Vessel);
    file.setup.vehicles.append(vessel);
    file.positionTimeMin = start;
    file.positionTimeMax = start + double(std::size(cases) - 1);

    Tvl::Util::ProgressDummy progress;
    ASSERT_TRUE(project.readTrajectory(progress));
    std::vector<double> latitudes;
    for (const Tvl::Data::IRawData_Ptr &item : file.records)
        if (const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get()))
            latitudes.push_back(position->getLatitude());
    std::vector<double> expected;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].taken)
            expected.push_back(52.0 + 0.001 * double(i));
    ASSERT_EQ(latitudes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(latitudes[i], expected[i], 1e-9) << i;
}
