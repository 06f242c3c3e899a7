#include "ProjectFixture.h"

#include "math/SimpleSparseGrid.h"
#include "project/CVFunctions.h"

#include <gtest/gtest.h>

namespace {

std::vector<Tvl::MbeCalc::PingRecord> heights(const std::vector<double> &z, int head = 7)
{
    std::vector<Tvl::MbeCalc::PingRecord> pings;
    for (double h : z)
        pings.push_back(CorvaneTest::ping(head, { { 0.0, 0.0, h } }));
    return pings;
}

TEST(CVFunctionsTest, RisingFootprintHeight)
{
    struct Case
    {
        std::vector<double> z;
        bool rises;
    };
    const Case cases[] = {
        { {}, false },
        { { -20.0 }, false },
        { { -20.0, -19.0, -18.0 }, true },
        { { -20.0, -19.0, -20.0 }, false }, // one up, one down
        { { -20.0, -20.0, -20.0 }, false },
        { { -18.0, -19.0, -20.0 }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.z.size() << " pings");
        EXPECT_EQ(CVFunctions::footprintZRisesAlongLine(7, heights(c.z)), c.rises);
    }
    // Invalid pings and other transducers' pings are passed over.
    std::vector<Tvl::MbeCalc::PingRecord> mixed = heights({ -20.0, -30.0, -25.0, -19.0 });
    mixed[1].valid = 0;
    mixed[2].observationId = 8;
    EXPECT_TRUE(CVFunctions::footprintZRisesAlongLine(7, mixed));
    // Rejected beams leave the mean; a ping with none left counts as 0.
    std::vector<Tvl::MbeCalc::PingRecord> rejected = heights({ -20.0, -10.0 });
    rejected[1].beams.push_back(rejected[1].beams[0]);
    rejected[1].beams[1].txPosition.z = -40.0;
    rejected[1].beams[0].flags = Tvl::MbeCalc::BeamEntry::BlockedByLimit;
    EXPECT_FALSE(CVFunctions::footprintZRisesAlongLine(7, rejected));
}

std::vector<Tvl::MbeCalc::PingRecord> track(int count)
{
    std::vector<Tvl::MbeCalc::PingRecord> pings;
    for (int i = 0; i < count; ++i)
        pings.push_back(CorvaneTest::ping(7, { { double(i), 0.0, 0.0 }, { double(i), 100.0, -3.0 },
                                                 { double(i), 0.0, 0.0 } }));
    return pings;
}

TEST(CVFunctionsTest, SampledTrackLeavesTheLastPingOut)
{
    const Tvl::Math::PolyLine3D line = CVFunctions::sampledTrackPolyLine(7, track(99), 50);
    ASSERT_EQ(line.count(), 49u);
    for (uint32_t k = 0; k < line.count(); ++k) {
        EXPECT_DOUBLE_EQ(line.at(k).x, 2.0 * k);
        // The middle beam's transmit position.
        EXPECT_DOUBLE_EQ(line.at(k).y, 100.0);
        EXPECT_DOUBLE_EQ(line.at(k).z, -3.0);
    }
    // An unused ping at a step is passed one index at a time.
    std::vector<Tvl::MbeCalc::PingRecord> gap = track(99);
    gap[2].valid = 0;
    const Tvl::Math::PolyLine3D stepped = CVFunctions::sampledTrackPolyLine(7, gap, 50);
    ASSERT_EQ(stepped.count(), 49u);
    EXPECT_DOUBLE_EQ(stepped.at(1).x, 3.0);
    EXPECT_DOUBLE_EQ(stepped.at(48).x, 97.0);

    EXPECT_EQ(CVFunctions::sampledTrackPolyLine(7, {}, 50).count(), 0u);
    EXPECT_EQ(CVFunctions::sampledTrackPolyLine(7, track(1), 50).count(), 0u);
    EXPECT_EQ(CVFunctions::sampledTrackPolyLine(8, track(99), 50).count(), 0u);
}

TEST(CVFunctionsTest, OrientToReversesBeyondNinetyDegrees)
{
    struct Case
    {
        double heading;
        bool reversed;
    };
    // The line runs north-east (45 degrees).
    const Case cases[] = { { 45.0, false }, { 135.0, false }, { 135.1, true }, { 225.0, true },
        { 315.0, false }, { 314.9, true }, { -30.0, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        Tvl::Math::PolyLine3D line;
        line.addPoint({ 0, 0, 0 });
        line.addPoint({ 5, 5, 0 });
        line.addPoint({ 10, 10, 0 });
        line.orientTo(c.heading);
        EXPECT_EQ(line.at(0).x, c.reversed ? 10.0 : 0.0);
    }
    Tvl::Math::PolyLine3D empty;
    empty.orientTo(180.0);
    EXPECT_EQ(empty.count(), 0u);
}

void addBeams(MbeFile &file, const std::vector<std::pair<double, float>> &beams)
{
    Tvl::MbeCalc::PingRecord p = CorvaneTest::ping(7, {});
    for (const auto &[x, angle] : beams) {
        Tvl::MbeCalc::BeamEntry beam;
        beam.txPosition = { x, 0.0, -20.0 };
        beam.launchAngle = angle;
        p.beams.push_back(beam);
    }
    file.pings.push_back(p);
}

TEST(CVFunctionsTest, MeanOverlapLaunchAngleInCellsCentredOnTheOrigin)
{
    ProjectData project;
    project.cellSize = 1.0;
    project.referencePoint = { 0.0, 0.0, 0.0 };
    MbeFile &a = CorvaneTest::addFile(project);
    MbeFile &b = CorvaneTest::addFile(project);
    // The cell of the origin spans -0.5..0.5: -0.4, 0.2 and 0.4 share it, 0.6 does not.
    addBeams(a, { { 0.2, 10.0f }, { -0.4, 20.0f }, { 5.0, 50.0f } });
    addBeams(b, { { 0.4, -30.0f }, { 0.6, 70.0f } });
    EXPECT_NEAR(CVFunctions::meanOverlapLaunchAngle(7, project, 0, 1), 20.0, 1e-9);

    ProjectData apart;
    apart.cellSize = 1.0;
    addBeams(CorvaneTest::addFile(apart), { { 0.2, 10.0f } });
    addBeams(CorvaneTest::addFile(apart), { { 5.6, 10.0f } });
    EXPECT_EQ(CVFunctions::meanOverlapLaunchAngle(7, apart, 0, 1), 0.0);
}

TEST(CVFunctionsTest, SparseGridIndexMinusOneIsTheLastOfBlockMinusOne)
{
    Tvl::Math::SimpleSparseGrid<CVFunctions::sCell> grid(64, CVFunctions::sCell());
    EXPECT_EQ(grid.get(-1, -1), nullptr);
    CVFunctions::sCell cell;
    cell.countFirst = 3;
    grid.set(-1, -1, cell);
    ASSERT_EQ(grid.blockCount(), 1u);
    EXPECT_EQ(grid.block(0).column, -1);
    EXPECT_EQ(grid.block(0).row, -1);
    EXPECT_EQ(grid.block(0).elements[63 * 64 + 63].countFirst, 3);
    EXPECT_EQ(grid.blockOf(-64), -1);
    EXPECT_EQ(grid.blockOf(-65), -2);
    EXPECT_EQ(grid.get(-2, -1)->countFirst, 0);
}

} // namespace
