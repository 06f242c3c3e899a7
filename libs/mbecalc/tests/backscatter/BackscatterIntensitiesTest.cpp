#include "mbecalc/backscatter/BackscatterIntensities.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "mbecalc/ping/PingRecord.h"

#include <gtest/gtest.h>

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

TEST(BackscatterIntensitiesTest, EachBeamTakesTheMeanOfItsSamples)
{
    PingRecord ping = pingOf(3, 9.0f);
    const auto item = backscatterOf({ { -20.0f, -30.0f }, {}, { -10.5f } });
    EXPECT_TRUE(applyBackscatterIntensities(ping, &item));
    EXPECT_FLOAT_EQ(ping.beams[0].intensity, -25.0f);
    EXPECT_FLOAT_EQ(ping.beams[1].intensity, 0.0f);
    EXPECT_FLOAT_EQ(ping.beams[2].intensity, -10.5f);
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
