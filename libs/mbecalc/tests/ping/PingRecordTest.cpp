#include "mbecalc/ping/PingRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Tvl::MbeCalc;

namespace {

struct BeamPlan
{
    double e;
    double n;
    double u;
    std::uint16_t flags;
};

PingRecord pingWith(const std::vector<BeamPlan> &plans)
{
    PingRecord ping;
    ping.resizeBeams(static_cast<int>(plans.size()));
    for (size_t i = 0; i < plans.size(); ++i) {
        BeamEntry &beam = ping.beams[i];
        beam.txPosition = Tvl::Math::Point3D(1000.0, 2000.0, -2.0);
        beam.offsetE = static_cast<float>(plans[i].e);
        beam.offsetN = static_cast<float>(plans[i].n);
        beam.offsetU = static_cast<float>(plans[i].u);
        beam.flags = plans[i].flags;
    }
    return ping;
}

} // namespace

TEST(PingRecordTest, NewRecordIsZeroAndValid)
{
    const PingRecord ping;
    EXPECT_EQ(1, ping.valid);
    EXPECT_TRUE(ping.beams.empty());
    EXPECT_EQ(0, ping.flags);
    EXPECT_EQ(0, ping.observationId);
    EXPECT_EQ(0.0, ping.soundVelocity);
    EXPECT_EQ(0u, ping.pingNumber);
    EXPECT_EQ(0u, ping.txFrequency);
    EXPECT_EQ(0.0f, ping.transducerDepth);
    EXPECT_EQ(0.0, ping.txLeverArm[0] + ping.txLeverArm[1] + ping.txLeverArm[2]);
    EXPECT_EQ(0.0, ping.pingTime());
    EXPECT_EQ(nullptr, ping.middleBeam());

    const BeamEntry beam;
    EXPECT_EQ(0.0, beam.oneWayTravelTime);
    EXPECT_EQ(0, beam.flags);
    EXPECT_TRUE(beam.isValidSounding());
}

TEST(PingRecordTest, TestFanOfEvenCountGetsOddBeamsAcrossTheSwath)
{
    PingRecord ping;
    ping.valid = 0;
    ping.makeTestFan(10, 120.0, 1500.0, 30.0);

    // 11 beams, 12 degrees apart from -60 to +60; reset makes the ping valid.
    ASSERT_EQ(11, ping.beamCount());
    EXPECT_EQ(1, ping.valid);
    EXPECT_EQ(1500.0, ping.soundVelocity);
    for (int i = 0; i < 11; ++i) {
        const BeamEntry &beam = ping.beams[static_cast<size_t>(i)];
        EXPECT_NEAR(-60.0 + 12.0 * i, beam.beamAngle, 1e-5) << i;
        EXPECT_EQ(0.0f, beam.tiltAngle);
        EXPECT_EQ(0, beam.cartesian);
    }
    // Nadir: 30 / 1500; outer beam: 30 / cos 60 / 1500 = 0.04 s.
    EXPECT_NEAR(0.02, ping.beams[5].oneWayTravelTime, 1e-12);
    EXPECT_NEAR(0.04, ping.beams[0].oneWayTravelTime, 1e-9);
}

TEST(PingRecordTest, TestFanOfOddCountKeepsItsCount)
{
    PingRecord ping;
    ping.makeTestFan(5, 100.0, 1500.0, 10.0);
    ASSERT_EQ(5, ping.beamCount());
    // m = 4: 25 degrees apart.
    EXPECT_NEAR(-50.0, ping.beams[0].beamAngle, 1e-5);
    EXPECT_NEAR(-25.0, ping.beams[1].beamAngle, 1e-5);
    EXPECT_NEAR(50.0, ping.beams[4].beamAngle, 1e-5);
}

TEST(PingRecordTest, TestFanOfOneBeamLooksStraightDown)
{
    // One beam leaves no spacing to divide the swath by.
    PingRecord ping;
    ping.makeTestFan(1, 120.0, 1500.0, 30.0);
    ASSERT_EQ(1, ping.beamCount());
    EXPECT_EQ(0.0f, ping.beams[0].beamAngle);
    EXPECT_NEAR(0.02, ping.beams[0].oneWayTravelTime, 1e-12);
}

TEST(PingRecordTest, CopyWithoutBeamsKeepsTheHeaderOnly)
{
    PingRecord source;
    source.resizeBeams(256);
    source.txLeverArm = { 1.0, 2.0, 3.0 };
    source.rxLeverArm = { 4.0, 5.0, 6.0 };
    source.flags = PingRecord::RollCompensated;
    source.observationId = 42;
    source.soundVelocity = 1487.5;
    source.pingNumber = 1234;
    source.txFrequency = 400000;
    source.valid = 0;
    source.transducerDepth = 4.5f;

    PingRecord copy;
    copy.resizeBeams(3);
    copy.copyWithoutBeams(source);
    EXPECT_TRUE(copy.beams.empty());
    EXPECT_EQ(0.0f, copy.transducerDepth);
    EXPECT_EQ(source.txLeverArm, copy.txLeverArm);
    EXPECT_EQ(source.rxLeverArm, copy.rxLeverArm);
    EXPECT_EQ(source.flags, copy.flags);
    EXPECT_EQ(42, copy.observationId);
    EXPECT_EQ(1487.5, copy.soundVelocity);
    EXPECT_EQ(1234u, copy.pingNumber);
    EXPECT_EQ(400000u, copy.txFrequency);
    EXPECT_EQ(0, copy.valid);

    // Assignment takes the beams along.
    PingRecord assigned;
    assigned = source;
    EXPECT_EQ(256, assigned.beamCount());
    EXPECT_EQ(4.5f, assigned.transducerDepth);
}

TEST(PingRecordTest, BeamOperationsTouchEveryBeam)
{
    PingRecord ping = pingWith({ { 1, 2, -10, 0x0103 }, { 3, 4, -11, 0x0010 } });
    ping.beams[0].intensity = 7.0f;
    ping.beams[1].intensity = 8.0f;

    EXPECT_FALSE(ping.hasValidBeam());
    ping.clearBeamFlags(0x0011);
    EXPECT_EQ(0x0102, ping.beams[0].flags);
    EXPECT_EQ(0x0000, ping.beams[1].flags);
    EXPECT_TRUE(ping.hasValidBeam());
    // The sonar's own bit does not reject a beam.
    ping.clearBeamFlags(0x0002);
    EXPECT_TRUE(ping.beams[0].isValidSounding());

    ping.setVerticalCorrection(0.5f);
    ping.clearIntensity();
    for (const BeamEntry &beam : ping.beams) {
        EXPECT_EQ(0.5f, beam.verticalCorrection);
        EXPECT_EQ(0.0f, beam.intensity);
    }
    // txPosition (1000, 2000, -2) + (1, 2, -10 + 0.5).
    const Tvl::Math::Point3D p = PingRecord::footprintPosition(ping.beams[0]);
    EXPECT_DOUBLE_EQ(1001.0, p.x);
    EXPECT_DOUBLE_EQ(2002.0, p.y);
    EXPECT_DOUBLE_EQ(-11.5, p.z);

    ping.zeroBeams();
    EXPECT_EQ(2, ping.beamCount());
    EXPECT_EQ(0.0f, ping.beams[0].offsetU);
    EXPECT_EQ(0.0, ping.beams[0].txPosition.x);
    ping.clearBeams();
    EXPECT_TRUE(ping.beams.empty());
    EXPECT_EQ(0u, ping.beams.capacity());
}

TEST(PingRecordTest, PingTimeIsThatOfTheMiddleBeam)
{
    PingRecord ping;
    ping.resizeBeams(4);
    ping.beams[2].txTime = 1000.25;
    ping.beams[2].txTimeOffset = 0.25f;
    EXPECT_EQ(&ping.beams[2], ping.middleBeam());
    EXPECT_DOUBLE_EQ(1000.0, ping.pingTime());
}

TEST(PingRecordTest, StatisticsSkipRejectedBeams)
{
    // The flagged beam in the middle must not count anywhere.
    const PingRecord ping = pingWith({ { 0, 0, 0, 0 }, { -4, 3, -10, 0 }, { 50, 50, -90, 0x0002 },
        { 2, 1, -11, 0x0100 }, { 8, -5, -13, 0 }, { 0, 0, -16, 0 } });

    // Unflagged offsetU: 0, -10, -11, -13, -16.
    EXPECT_NEAR(10.0, ping.meanDepth(), 1e-6);
    // Footprint z = -2 + offsetU.
    EXPECT_NEAR(-12.0, ping.meanFootprintDepth(), 1e-6);

    // Differences -10, -1, -2, -3: mean -4, variance (100+1+4+9)/4 - 16 = 12.5.
    EXPECT_NEAR(std::sqrt(12.5), ping.depthRoughness(), 1e-6);

    // The first beam (all offsets zero) does not count, the last one (offsetU
    // only) does: from (-4, 3) to (0, 0) is 5.
    EXPECT_NEAR(5.0, ping.swathWidth(), 1e-6);

    const Tvl::Math::Rect2D bounds = ping.footprintBounds();
    EXPECT_DOUBLE_EQ(996.0, bounds.left);
    EXPECT_DOUBLE_EQ(1008.0, bounds.right);
    EXPECT_DOUBLE_EQ(1995.0, bounds.bottom);
    EXPECT_DOUBLE_EQ(2003.0, bounds.top);
}

TEST(PingRecordTest, SwathWidthWithoutOffsetsIsZero)
{
    EXPECT_EQ(0.0, pingWith({ { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }).swathWidth());
    EXPECT_EQ(0.0, PingRecord().swathWidth());
    EXPECT_EQ(0.0, PingRecord().meanDepth());
    EXPECT_EQ(0.0, PingRecord().depthRoughness());
}

TEST(PingRecordTest, AcrossSlopeComparesTheOuterQuarters)
{
    // 8 beams, quarter 2: A = mean of beams 0, 1, B = mean of beams 6, 7.
    // A = (-10, 0, -22), B = (10, 0, -2) relative to the transmitter:
    // rise 20 over 20 m, 45 degrees.
    const PingRecord ping = pingWith({ { -11, 0, -21, 0 }, { -9, 0, -19, 0 }, { -5, 0, -15, 0 },
        { -1, 0, -11, 0 }, { 1, 0, -9, 0 }, { 5, 0, -5, 0 }, { 9, 0, -1, 0 }, { 11, 0, 1, 0 } });
    EXPECT_NEAR(45.0, ping.acrossSlope(), 1e-5);

    // One vertical: 90.
    EXPECT_EQ(90.0,
        pingWith({ { 0, 0, -5, 0 }, { 0, 0, -5, 0 }, { 0, 0, -9, 0 }, { 0, 0, -9, 0 } })
            .acrossSlope());
}

TEST(PingRecordTest, AcrossSlopeOfFewerThanFourBeamsTakesTheOriginForA)
{
    // Quarter 0: A averages no beam (0, 0, 0); B is the mean footprint of
    // all three: (1000 + 3, 2000 + 0, -2 - 1) = (1003, 2000, -3).
    const PingRecord ping = pingWith({ { 1, 0, -1, 0 }, { 3, 0, -1, 0 }, { 5, 0, -1, 0 } });
    const double expected = std::atan(-3.0 / std::hypot(1003.0, 2000.0)) * 180.0 / M_PI;
    EXPECT_NEAR(expected, ping.acrossSlope(), 1e-9);
}
