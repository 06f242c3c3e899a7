#include "modules/clock/OffsetFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using ClockSync::ClockSample;
using ClockSync::OffsetFilter;

namespace {

// One sample a second from local second 0, the reference 100 s ahead plus
// the given deviations.
OffsetFilter filterWith(const std::vector<double> &deviations)
{
    OffsetFilter filter;
    for (size_t i = 0; i < deviations.size(); ++i) {
        ClockSample sample;
        sample.localSeconds = static_cast<double>(i);
        sample.referenceTime = 100.0 + static_cast<double>(i) + deviations[i];
        sample.timeTag = static_cast<double>(i);
        filter.addSample(sample);
    }
    return filter;
}

} // namespace

TEST(OffsetFilterTest, OneJumpedSampleIsDiscardedAndDoesNotMoveTheFit)
{
    // Five samples, the middle one a second off. First fit (m = sample 2):
    // reference time 103, reference local 2 + mean(1 - d) = 2.8, residuals
    // d - 0.2, so sample 2 ranks last of the 4 kept (80 % of 5). Refit over
    // samples 0, 1, 3, 4: local 2 + mean(1 - d) = 3.0, residuals d.
    const OffsetFilter filter = filterWith({ 0.0, 0.002, 1.0, -0.002, 0.0 });
    ASSERT_EQ(filter.samples().size(), 5U);
    EXPECT_FALSE(filter.samples()[2].used);
    for (int i : { 0, 1, 3, 4 })
        EXPECT_TRUE(filter.samples()[i].used) << i;
    EXPECT_EQ(filter.usedCount(), 4);
    EXPECT_DOUBLE_EQ(filter.referenceTime(), 103.0);
    EXPECT_NEAR(filter.referenceLocalSeconds(), 3.0, 1e-12);
    EXPECT_NEAR(filter.samples()[1].residual, 0.002, 1e-12);
    EXPECT_NEAR(filter.samples()[2].residual, 1.0, 1e-12);
    // RMS of (0, 0.002, -0.002, 0) = sqrt(8e-6 / 4).
    EXPECT_NEAR(filter.accuracy(), std::sqrt(2e-6), 1e-12);
}

TEST(OffsetFilterTest, EqualResidualsKeepTheEarliestSamples)
{
    // Ten samples on one line: all residuals 0, 8 kept.
    const OffsetFilter filter = filterWith(std::vector<double>(10, 0.0));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(filter.samples()[i].used, i < 8) << i;
    EXPECT_EQ(filter.usedCount(), 8);
    EXPECT_DOUBLE_EQ(filter.accuracy(), 0.0);
    EXPECT_DOUBLE_EQ(filter.referenceTime() - filter.referenceLocalSeconds(), 100.0);
}

TEST(OffsetFilterTest, UsedCountByNumberOfSamples)
{
    // keep = floor(80 n / 100); fewer than 3 samples are all used, a single
    // one is not fitted at all.
    const int expected[] = { 0, 0, 2, 2, 3, 4, 4, 5, 6, 7 };
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(filterWith(std::vector<double>(n, 0.0)).usedCount(), expected[n]) << n;
}

TEST(OffsetFilterTest, WindowHoldsSixtySeconds)
{
    OffsetFilter filter;
    for (int i = 0; i <= 70; ++i) {
        ClockSample sample;
        sample.localSeconds = i;
        sample.referenceTime = 1000.0 + i;
        filter.addSample(sample);
    }
    // Samples from local 10 on are within 60 s of the newest (70).
    ASSERT_EQ(filter.samples().size(), 61U);
    EXPECT_DOUBLE_EQ(filter.samples().front().localSeconds, 10.0);

    // After a long silence only the new sample is left; the last fit stays.
    const double fittedTime = filter.referenceTime();
    ClockSample late;
    late.localSeconds = 500.0;
    late.referenceTime = 1500.0;
    filter.addSample(late);
    EXPECT_EQ(filter.samples().size(), 1U);
    EXPECT_DOUBLE_EQ(filter.referenceTime(), fittedTime);

    filter.reset();
    EXPECT_TRUE(filter.samples().empty());
    EXPECT_EQ(filter.usedCount(), 0);
    EXPECT_DOUBLE_EQ(filter.referenceTime(), 0.0);
    EXPECT_DOUBLE_EQ(filter.referenceLocalSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(filter.accuracy(), 0.0);
}

TEST(OffsetFilterTest, HugeEqualResidualsStillRankInFiniteTime)
{
    // Residuals of 1e11 s: adding 1e-6 no longer changes the ranking key.
    OffsetFilter filter;
    for (int i = 0; i < 5; ++i) {
        ClockSample sample;
        sample.localSeconds = i;
        sample.referenceTime = (i % 2 == 0 ? 1e11 : -1e11) + i;
        filter.addSample(sample);
    }
    EXPECT_EQ(filter.usedCount(), 4);
}
