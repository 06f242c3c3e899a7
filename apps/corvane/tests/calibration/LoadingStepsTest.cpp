#include "ProjectFixture.h"

#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"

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
