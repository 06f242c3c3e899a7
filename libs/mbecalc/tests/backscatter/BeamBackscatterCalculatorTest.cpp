#include "mbecalc/backscatter/BeamBackscatterCalculator.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "mbecalc/ping/BeamEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Tvl::MbeCalc::BeamBackscatterCalculator;
using Tvl::MbeCalc::BeamEntry;

namespace {

std::vector<BeamEntry> beamsAt(const std::vector<float> &angles, float intensity)
{
    std::vector<BeamEntry> beams(angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        beams[i].beamAngle = angles[i];
        beams[i].intensity = intensity;
    }
    return beams;
}

// Each beam: samples 990..1019, detection at 1000, -6 dB at index 0 and 1, -26 dB at
// index 19 and 28; everything else 0 (no echo).
Tvl::Data::RawDataMbeBs backscatterOf(int beams, double openingAngle)
{
    Tvl::Data::RawDataMbeBs item(4, 0);
    item.headerValues()[5] = openingAngle;
    item.setBeamCount(beams);
    for (Tvl::Data::BsBeam &beam : item.beams()) {
        beam.words[0] = 990;
        beam.words[1] = 1000;
        beam.samples.assign(30, 0.0f);
        beam.samples[0] = -6.0f;
        beam.samples[1] = -6.0f;
        beam.samples[19] = -26.0f;
        beam.samples[28] = -26.0f;
    }
    return item;
}

double decibelMean(const std::vector<double> &levels)
{
    double sum = 0.0;
    for (double level : levels)
        sum += std::pow(10.0, level / 20.0);
    return 20.0 * std::log10(sum / double(levels.size()));
}

} // namespace

// Beam angle 45 or -45 is grazing 45: with 1 degree the window is index 1..19, with 2
// degrees index 0..28 (floor(1000 sin 45 / sin 134) = 982). Beam angle 90 averages all.
TEST(BeamBackscatterCalculatorTest, EachBeamGetsTheMeanOverItsFootprint)
{
    struct Case {
        double opening;
        float angle;
        std::vector<double> levels;
    };
    const Case cases[] = {
        { 1.0, 45.0f, { -6.0, -26.0 } },
        { 1.0, -45.0f, { -6.0, -26.0 } },
        { 0.0, 45.0f, { -6.0, -26.0 } }, // no opening angle given: 1 degree
        { 2.0, 45.0f, { -6.0, -6.0, -26.0, -26.0 } },
        { 1.0, 90.0f, { -6.0, -6.0, -26.0, -26.0 } },
        { 1.0, -90.0f, { -6.0, -6.0, -26.0, -26.0 } },
    };
    for (const Case &c : cases) {
        std::vector<BeamEntry> beams = beamsAt({ c.angle, c.angle }, 9.0f);
        const auto item = backscatterOf(2, c.opening);
        EXPECT_TRUE(BeamBackscatterCalculator(beams, &item).apply());
        for (const BeamEntry &beam : beams)
            EXPECT_NEAR(beam.intensity, decibelMean(c.levels), 1e-5)
                << c.opening << " " << c.angle;
    }
}

TEST(BeamBackscatterCalculatorTest, NoItemZeroesAndAnotherBeamCountKeeps)
{
    const auto twoBeams = backscatterOf(2, 1.0);
    const Tvl::Data::RawDataMbe notBackscatter;
    struct Case {
        const Tvl::Data::IData *item;
        float expected;
    };
    const Case cases[] = { { nullptr, 0.0f }, { &notBackscatter, 0.0f }, { &twoBeams, 9.0f } };
    for (const Case &c : cases) {
        std::vector<BeamEntry> beams = beamsAt({ 0.0f, 10.0f, 20.0f }, 9.0f);
        EXPECT_FALSE(BeamBackscatterCalculator(beams, c.item).apply());
        for (const BeamEntry &beam : beams)
            EXPECT_FLOAT_EQ(beam.intensity, c.expected);
    }
}
