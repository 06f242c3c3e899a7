#include "mbecalc/backscatter/BackscatterIntensities.h"
#include "mbecalc/backscatter/BeamBackscatterCalculator.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "mbecalc/ping/PingRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Tvl::MbeCalc::applyBackscatterIntensities;
using Tvl::MbeCalc::PingRecord;

namespace {

PingRecord pingOf(int beams, float intensity)
{
    PingRecord ping;
    ping.resizeBeams(beams);
    for (auto &beam : ping.beams)
        beam.intensity = intensity;
    return ping;
}

Tvl::Data::RawDataMbeBs backscatterOf(const std::vector<std::vector<float>> &samples)
{
    Tvl::Data::RawDataMbeBs item(4, 0);
    item.setBeamCount(static_cast<int>(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i)
        item.beams()[i].samples = samples[i];
    return item;
}

} // namespace

// Processing gives a beam what the online results give it: the mean level, as amplitudes,
// over its footprint window, not the plain mean of its whole series. Samples 990..1019,
// detection 1000, -6 dB at index 0 and 1, -26 dB at 19 and 28, no echo elsewhere. With 1
// degree of opening at grazing 45 degrees the window is index 1..19 (samples
// floor(1000 sin 45 / sin 134.5) = 991 to 1009): -6 and -26 dB.
TEST(BackscatterIntensitiesTest, EachBeamTakesTheMeanOverItsFootprint)
{
    Tvl::Data::RawDataMbeBs item(4, 0);
    item.setBeamCount(3);
    for (Tvl::Data::BsBeam &beam : item.beams()) {
        beam.words[0] = 990;
        beam.words[1] = 1000;
        beam.samples.assign(30, 0.0f);
        beam.samples[0] = beam.samples[1] = -6.0f;
        beam.samples[19] = beam.samples[28] = -26.0f;
    }
    PingRecord ping = pingOf(3, 9.0f);
    const float angles[] = { 45.0f, -30.0f, 90.0f };
    for (size_t i = 0; i < 3; ++i)
        ping.beams[i].beamAngle = angles[i];
    std::vector<Tvl::MbeCalc::BeamEntry> online = ping.beams;
    EXPECT_TRUE(applyBackscatterIntensities(ping, &item));
    EXPECT_NEAR(ping.beams[0].intensity,
        20.0 * std::log10((std::pow(10.0, -6.0 / 20.0) + std::pow(10.0, -26.0 / 20.0)) / 2.0),
        1e-5);
    ASSERT_TRUE(Tvl::MbeCalc::BeamBackscatterCalculator(online, &item).apply());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ping.beams[i].intensity, online[i].intensity) << angles[i];
}

TEST(BackscatterIntensitiesTest, BeamWithoutSamplesGetsZero)
{
    PingRecord ping = pingOf(2, 9.0f);
    const auto item = backscatterOf({ {}, { 0.0f, 0.0f } });
    EXPECT_TRUE(applyBackscatterIntensities(ping, &item));
    EXPECT_EQ(ping.beams[0].intensity, 0.0f);
    EXPECT_EQ(ping.beams[1].intensity, 0.0f);
}

TEST(BackscatterIntensitiesTest, NoItemZeroesAndAnotherBeamCountKeeps)
{
    const auto twoBeams = backscatterOf({ { 1.0f }, { 2.0f } });
    const Tvl::Data::RawDataMbe notBackscatter;
    struct Case {
        const Tvl::Data::IData *item;
        float expected;
    };
    const Case cases[] = { { nullptr, 0.0f }, { &notBackscatter, 0.0f }, { &twoBeams, 9.0f } };
    for (const Case &c : cases) {
        PingRecord ping = pingOf(3, 9.0f);
        EXPECT_FALSE(applyBackscatterIntensities(ping, c.item));
        for (const auto &beam : ping.beams)
            EXPECT_FLOAT_EQ(beam.intensity, c.expected);
    }
}
