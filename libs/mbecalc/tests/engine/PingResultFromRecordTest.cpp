#include "mbecalc/engine/PingResultFromRecord.h"

#include "data/results/PingResult.h"
#include "math/Rect2D.h"
#include "mbecalc/ping/PingRecord.h"

#include <gtest/gtest.h>

using Tvl::Data::PingResult;
using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::PingRecord;
using Tvl::MbeCalc::pingResultFromPingRecord;

namespace {

// Three beams under a transmitter at (1000, 2000, 5) heading north: the
// middle one straight down, the others 10 m to starboard and to port, each
// 10 m below the transmitter.
PingRecord threeBeams()
{
    PingRecord ping;
    ping.observationId = 30001;
    ping.soundVelocity = 1500.0;
    ping.resizeBeams(3);
    const float east[] = { 10.0f, 0.0f, -10.0f };
    for (int i = 0; i < 3; ++i) {
        BeamEntry &beam = ping.beams[i];
        beam.txTime = 100.25 + 0.001 * i;
        beam.txTimeOffset = 0.25f;
        beam.txPosition = Point3D(1000.0, 2000.0, 5.0);
        beam.txPitch = 1.0f;
        beam.txRoll = 2.0f;
        beam.rxRoll = 3.0f;
        beam.txHeading = 0.0f;
        beam.txHeave = 0.5f;
        beam.offsetE = east[i];
        beam.offsetU = -10.0f;
        beam.intensity = 20.0f + i;
        beam.detectionClass = static_cast<std::uint8_t>(i + 1);
    }
    return ping;
}

} // namespace

TEST(PingResultFromRecordTest, HeaderFromMiddleBeamAndOneResultBeamPerBeam)
{
    PingRecord ping = threeBeams();
    ping.beams[0].flags = BeamEntry::SonarInvalid; // high byte alone: still a sounding
    ping.beams[2].flags = BeamEntry::BlockedByLimit;
    ping.beams[1].quality = 2.6f;
    ping.beams[1].thu = 0.2f;
    ping.beams[1].tvu = 0.3f;

    PingResult result;
    Rect2D bounds;
    ASSERT_TRUE(pingResultFromPingRecord(result, ping, 4, 12, 77, &bounds));

    EXPECT_DOUBLE_EQ(100.001, result.time);
    EXPECT_EQ(1000.0, result.tdEasting);
    EXPECT_EQ(2000.0, result.tdNorthing);
    EXPECT_EQ(5.0, result.tdHeight);
    EXPECT_EQ(1.0, result.pitch);
    EXPECT_EQ(3.0, result.roll); // roll at receive
    EXPECT_EQ(0.0, result.heading);
    EXPECT_EQ(0.5, result.heave);
    EXPECT_EQ(4, result.fileId);
    EXPECT_EQ(12, result.systemId);
    EXPECT_EQ(30001, result.observationId);
    EXPECT_EQ(77, result.pingNumber);
    // Intensities, quality, uncertainties and the fixed bits; not laser.
    EXPECT_EQ(0x0020 | 0x0040 | 0x0100 | 0x000E, result.flags);
    EXPECT_EQ(0, result.flags & 0x0800);

    ASSERT_EQ(3u, result.beams.size());
    for (int i = 0; i < 3; ++i) {
        const Tvl::Data::PingBeam &beam = result.beams[i];
        EXPECT_EQ(&result, beam.ping);
        EXPECT_EQ(i + 1, beam.beamNumber);
        EXPECT_EQ(4, beam.fileId);
        EXPECT_EQ(12, beam.systemId);
        EXPECT_EQ(i + 1, beam.classification);
        EXPECT_FLOAT_EQ(20.0f + i, beam.intensity);
        EXPECT_DOUBLE_EQ(100.0 + 0.001 * i, beam.time);
        EXPECT_EQ(-5.0, beam.height);
    }
    EXPECT_EQ(1010.0, result.beams[0].easting);
    EXPECT_EQ(0, result.beams[0].flags);
    EXPECT_EQ(3, result.beams[2].flags);
    EXPECT_EQ(3, result.beams[1].value16); // 2.6 + 0.5 truncated
    EXPECT_FLOAT_EQ(0.3f, result.beams[1].tvu);

    // Angles are computed although the uncertainty bit is set: 10 m across and
    // 10 m down is 45 degrees, positive to port.
    EXPECT_NEAR(-45.0, result.beams[0].beamAngle, 1e-4);
    EXPECT_NEAR(45.0, result.beams[2].beamAngle, 1e-4);

    EXPECT_EQ(990.0, bounds.left);
    EXPECT_EQ(1010.0, bounds.right);
    EXPECT_EQ(2000.0, bounds.top);
    EXPECT_EQ(2000.0, bounds.bottom);
}

TEST(PingResultFromRecordTest, LaserPingCarriesLaserFlag)
{
    PingRecord ping = threeBeams();
    ping.soundVelocity = PingRecord::LaserVelocity;
    PingResult result;
    ASSERT_TRUE(pingResultFromPingRecord(result, ping, 0, 1, 1));
    EXPECT_EQ(0x0800, result.flags & 0x0800);
    EXPECT_EQ(0x002E, result.flags & 0x002E);
    EXPECT_EQ(0, result.flags & 0x0040);
}

TEST(PingResultFromRecordTest, InvalidOrEmptyPingGivesClearedResult)
{
    PingRecord ping = threeBeams();
    ping.valid = 0;
    PingResult result;
    result.pingNumber = 5;
    result.beams.resize(2);
    Rect2D bounds(1.0, 2.0, 3.0, 4.0);
    EXPECT_FALSE(pingResultFromPingRecord(result, ping, 0, 1, 1, &bounds));
    EXPECT_TRUE(result.beams.empty());
    EXPECT_EQ(0, result.pingNumber);
    EXPECT_TRUE(bounds.isNull());

    EXPECT_FALSE(pingResultFromPingRecord(result, PingRecord(), 0, 1, 1));
    EXPECT_TRUE(result.beams.empty());
}
