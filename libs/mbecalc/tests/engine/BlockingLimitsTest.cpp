#include "mbecalc/engine/BlockingLimits.h"

#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/settings/EsProcessingSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tvl::MbeCalc::applyBlockingLimits;
using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::PingRecord;
using Tvl::SurveyConfig::EsProcessingSettings;

namespace {

EsProcessingSettings noLimits()
{
    EsProcessingSettings settings;
    settings.disableAllBlocking();
    settings.BlockRawInvalid = false;
    settings.BlockPosInvalid = false;
    return settings;
}

// Transmitter 10 m up; beam i has its footprint i metres east and 20 + i
// metres below the transmitter, beam numbers from 1.
PingRecord fanOf(int count)
{
    PingRecord ping;
    ping.txFrequency = 400000;
    ping.resizeBeams(count);
    for (int i = 0; i < count; ++i) {
        BeamEntry &beam = ping.beams[i];
        beam.beamNumber = static_cast<std::uint16_t>(i + 1);
        beam.txPosition = Tvl::Math::Point3D(0.0, 0.0, 10.0);
        beam.offsetE = static_cast<float>(i);
        beam.offsetU = static_cast<float>(-20 - i);
        beam.azimuth = 90.0f;
    }
    return ping;
}

std::uint16_t lowByte(const BeamEntry &beam)
{
    return beam.flags & BeamEntry::RejectionMask;
}

} // namespace

TEST(BlockingLimitsTest, TransmitFrequencyOutsideLimitBlocksEveryBeam)
{
    EsProcessingSettings settings = noLimits();
    settings.txFrequencyGate = { true, 200000.0, 300000.0 };
    PingRecord ping = fanOf(5);
    ASSERT_TRUE(applyBlockingLimits(settings, ping));
    for (const BeamEntry &beam : ping.beams)
        EXPECT_EQ(BeamEntry::BlockedByLimit, lowByte(beam));

    ping = fanOf(5);
    ping.txFrequency = 250000;
    ASSERT_TRUE(applyBlockingLimits(settings, ping));
    EXPECT_FALSE(ping.beams[2].flags & BeamEntry::BlockedByLimit);
}

TEST(BlockingLimitsTest, ExcludedBeamsAlwaysBlockBeamZero)
{
    EsProcessingSettings settings = noLimits();
    settings.UseExcludedBeams = true;
    PingRecord ping = fanOf(3);
    ping.beams[1].beamNumber = 0;
    ASSERT_TRUE(applyBlockingLimits(settings, ping));
    EXPECT_EQ(0, lowByte(ping.beams[0]));
    EXPECT_EQ(BeamEntry::BlockedByLimit, lowByte(ping.beams[1]));

    ping = fanOf(3);
    settings.ExcludedBeams = { 3 };
    ASSERT_TRUE(applyBlockingLimits(settings, ping));
    EXPECT_EQ(0, lowByte(ping.beams[0]));
    EXPECT_EQ(BeamEntry::BlockedByLimit, lowByte(ping.beams[2]));
}

TEST(BlockingLimitsTest, LimitsByValue)
{
    // Footprints of the fan: z = 10 - (20 + i), depth below the transmitter 20 + i,
    // slant range sqrt(i^2 + (20 + i)^2), across-track distance +i (to starboard
    // of a transmit heading of 0 for azimuth 90).
    struct Case
    {
        const char *name;
        Tvl::SurveyConfig::BlockingGate EsProcessingSettings::*gate;
        double min;
        double max;
        std::uint16_t blockedMask; // bit i: beam i blocked
    };
    const Case cases[] = {
        { "AbsHeight", &EsProcessingSettings::absHeightGate, -12.5, 0.0, 0b11000 },
        { "Depth", &EsProcessingSettings::depthGate, 20.5, 22.5, 0b11001 },
        { "Range", &EsProcessingSettings::rangeGate, 0.0, 22.0, 0b11100 },
        { "HorRange", &EsProcessingSettings::horRangeGate, -1.0, 2.5, 0b11000 },
        { "Intensity", &EsProcessingSettings::intensityGate, 1.0, 5.0, 0b00001 },
    };
    for (const Case &c : cases) {
        EsProcessingSettings settings = noLimits();
        settings.*c.gate = { true, c.min, c.max };
        PingRecord ping = fanOf(5);
        for (int i = 0; i < 5; ++i)
            ping.beams[i].intensity = static_cast<float>(i);
        ASSERT_TRUE(applyBlockingLimits(settings, ping));
        for (int i = 0; i < 5; ++i) {
            const bool blocked = (c.blockedMask >> i) & 1;
            EXPECT_EQ(blocked ? BeamEntry::BlockedByLimit : 0, lowByte(ping.beams[i]))
                << c.name << " beam " << i;
        }
    }
}

TEST(BlockingLimitsTest, SectorUsesSignedLaunchAngle)
{
    EsProcessingSettings settings = noLimits();
    settings.sectorGate = { true, -40.0, 60.0 };
    PingRecord ping = fanOf(2);
    ping.beams[0].launchAngle = 50.0f; // starboard: +50 inside
    ping.beams[1].launchAngle = 50.0f;
    ping.beams[1].portSide = 1; // port: -50 outside
    ASSERT_TRUE(applyBlockingLimits(settings, ping));
    EXPECT_EQ(0, lowByte(ping.beams[0]));
    EXPECT_EQ(BeamEntry::BlockedByLimit, lowByte(ping.beams[1]));
}

TEST(BlockingLimitsTest, RawInvalidNonFiniteAndAlreadyBlocked)
{
    EsProcessingSettings settings = noLimits();
    settings.BlockRawInvalid = true;
    settings.qualityGate = { true, 1.0, 5.0 };
    PingRecord ping = fanOf(3);
    ping.beams[0].flags = BeamEntry::SonarInvalid;
    ping.beams[0].quality = 3.0f;
    ping.beams[1].quality = std::numeric_limits<float>::quiet_NaN();
    ping.beams[2].quality = 3.0f;
    ASSERT_TRUE(applyBlockingLimits(settings, ping));
    EXPECT_EQ(BeamEntry::SonarInvalid | BeamEntry::BlockedRawInvalid, ping.beams[0].flags);
    // Not a number never violates a limit.
    EXPECT_EQ(0, lowByte(ping.beams[1]));
    EXPECT_EQ(0, lowByte(ping.beams[2]));

    // With the sonar's mark alone nothing is blocked: the high byte rejects nothing.
    settings = noLimits();
    ping = fanOf(1);
    ping.beams[0].flags = BeamEntry::SonarInvalid;
    ASSERT_TRUE(applyBlockingLimits(settings, ping));
    EXPECT_TRUE(ping.beams[0].isValidSounding());
}

TEST(BlockingLimitsTest, MissingInputsAreRefused)
{
    const EsProcessingSettings settings = noLimits();
    PingRecord ping = fanOf(2);
    EXPECT_FALSE(applyBlockingLimits(&settings, ping.beams.data(), 0, &ping));
    EXPECT_FALSE(applyBlockingLimits(nullptr, ping.beams.data(), 2, &ping));
    EXPECT_FALSE(applyBlockingLimits(&settings, nullptr, 2, &ping));
    EXPECT_FALSE(applyBlockingLimits(&settings, ping.beams.data(), 2, nullptr));
    PingRecord empty;
    EXPECT_FALSE(applyBlockingLimits(settings, empty));
}
