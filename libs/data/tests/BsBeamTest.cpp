#include "data/raw/BsBeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Tvl::Data::BsBeam;

namespace {

constexpr double lowest = std::numeric_limits<double>::lowest();
constexpr double highest = std::numeric_limits<double>::max();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Samples 990..1019 with the detection at 1000; all 0 (no echo) unless set.
BsBeam beamOf(std::vector<std::pair<int, float>> levels, int first = 990, int detection = 1000,
    int count = 30)
{
    BsBeam beam;
    beam.words[0] = first;
    beam.words[1] = detection;
    beam.samples.assign(std::size_t(count), 0.0f);
    for (const auto &[index, level] : levels)
        beam.samples[std::size_t(index)] = level;
    return beam;
}

// 20 log10 of the mean amplitude of -6 dB and -26 dB: -6 dB + 20 log10((1 + 0.1) / 2).
const double minus6And26 = -6.0 + 20.0 * std::log10(0.55);

} // namespace

// At 45 degrees grazing, opening 1 degree and the detection at sample 1000 the footprint
// runs from floor(1000 sin 45 / sin 134.5) = 991 to ceil(2000 - 991) = 1009.
TEST(BsBeamTest, AveragesTheAmplitudesInsideTheFootprintWindow)
{
    const BsBeam beam = beamOf({ { 0, -3.0f }, { 1, -6.0f }, { 19, -26.0f }, { 20, -1.0f } });
    EXPECT_NEAR(beam.averageInFootprint(1.0, 45.0, lowest, highest, -1), minus6And26, 1e-9);
    EXPECT_NEAR(minus6And26, -11.1927, 1e-4);
}

TEST(BsBeamTest, AWiderOpeningWidensTheWindow)
{
    // Opening 2 degrees: floor(1000 sin 45 / sin 134) = 982 to 1018, so index 0 counts too.
    const BsBeam beam = beamOf({ { 0, -6.0f }, { 28, -26.0f }, { 29, -1.0f } });
    EXPECT_NEAR(beam.averageInFootprint(2.0, 45.0, lowest, highest, -1), minus6And26, 1e-9);
    EXPECT_EQ(beam.averageInFootprint(1.0, 45.0, lowest, highest, -1), 0.0);
}

TEST(BsBeamTest, GrazingZeroAveragesTheWholeSeries)
{
    const BsBeam beam = beamOf({ { 0, -6.0f }, { 29, -26.0f } });
    EXPECT_NEAR(beam.averageInFootprint(1.0, 0.0, lowest, highest, -1), minus6And26, 1e-9);
}

TEST(BsBeamTest, NoSamplesOrOnlyZerosGiveZero)
{
    EXPECT_EQ(BsBeam().averageInFootprint(1.0, 45.0, lowest, highest, -1), 0.0);
    EXPECT_EQ(beamOf({}).averageInFootprint(1.0, 45.0, lowest, highest, -1), 0.0);
    EXPECT_EQ(beamOf({}).averageInFootprint(1.0, 0.0, lowest, highest, -1), 0.0);
}

TEST(BsBeamTest, NaNAndLevelsOutsideTheLimitsAreLeftOut)
{
    const BsBeam beam
        = beamOf({ { 1, -6.0f }, { 5, static_cast<float>(notANumber) }, { 10, -40.0f }, { 15, -2.0f }, { 19, -26.0f } });
    EXPECT_NEAR(beam.averageInFootprint(1.0, 45.0, -30.0, -5.0, -1), minus6And26, 1e-9);
}

TEST(BsBeamTest, TheCentreComesFromTheDetectionTheGivenCentreOrTheMiddle)
{
    // 90 degrees grazing: the window is the centre sample alone.
    const BsBeam detected = beamOf({ { 10, -10.0f }, { 4, -20.0f }, { 15, -30.0f } });
    EXPECT_NEAR(detected.averageInFootprint(1.0, 90.0, lowest, highest, 994), -10.0, 1e-6);
    const BsBeam undetected = beamOf({ { 10, -10.0f }, { 4, -20.0f }, { 15, -30.0f } }, 990, -1);
    EXPECT_NEAR(undetected.averageInFootprint(1.0, 90.0, lowest, highest, 994), -20.0, 1e-6);
    EXPECT_NEAR(undetected.averageInFootprint(1.0, 90.0, lowest, highest, -1), -30.0, 1e-6);
}

TEST(BsBeamTest, AWindowBeforeTheStoredSamplesIsClampedOntoTheFirst)
{
    // Detection 100, samples from 2000: the window 99..101 lies far before them.
    const BsBeam beam = beamOf({ { 0, -12.0f }, { 1, -30.0f } }, 2000, 100, 10);
    EXPECT_NEAR(beam.averageInFootprint(1.0, 45.0, lowest, highest, -1), -12.0, 1e-6);
}

TEST(BsBeamTest, AnEdgeBeyondTheIntRangeIsClampedNotConverted)
{
    // A grazing angle of 179.5 with 1 degree opening puts the near edge's denominator at
    // sin(0): the edges are far beyond any int, so the window is the whole series.
    const BsBeam beam = beamOf({ { 0, -6.0f }, { 29, -26.0f } }, 2000000000 - 30, 2000000000);
    EXPECT_NEAR(beam.averageInFootprint(1.0, 179.5, lowest, highest, -1), minus6And26, 1e-9);
}
