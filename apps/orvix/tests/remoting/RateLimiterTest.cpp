/*
 * Feeds results with made-up times to RateLimiter::pass and checks which get through. The limiter
 * goes by the time inside the result and not by the clock, so three seconds of positions are
 * tested at once. Settings reach it through update(), which the tests call after each change.
 */
#include "data/results/DredgeResult.h"
#include "data/results/VehiclePosResult.h"
#include "modules/remoting/RateLimiter.h"

#include <gtest/gtest.h>

namespace {

using Remoting::RateLimiter;
using Tvl::OrvixShared::RemotingSettings;

Tvl::Data::VehiclePosResult position(int vehicle, double time)
{
    Tvl::Data::VehiclePosResult p;
    p.vehicleId = vehicle;
    p.time = time;
    return p;
}

// Positions 0.2 s apart over 3 s; the times that pass.
std::vector<double> passedTimes(RateLimiter &limiter, int vehicle)
{
    std::vector<double> passed;
    // Sixteen positions, from 100.0 to 103.0 with both ends included.
    for (int i = 0; i <= 15; ++i) {
        const double t = 100.0 + 0.2 * i;
        if (limiter.pass(position(vehicle, t)))
            passed.push_back(t);
    }
    return passed;
}

TEST(RateLimiterTest, OncePerSecondPerSource)
{
    RemotingSettings settings;
    settings.useMaxRateLimitation = true;
    settings.maxRateResGeneral = 1;
    RateLimiter limiter;
    limiter.update(settings);
    const auto passed = passedTimes(limiter, 1);
    // Those at 100, 101, 102 and 103 pass. The first does so because its source has nothing before
    // it, which makes four in three seconds.
    ASSERT_EQ(passed.size(), 4u);
    for (size_t i = 0; i < passed.size(); ++i)
        EXPECT_NEAR(passed[i], 100.0 + double(i), 1e-9);
    // Another vehicle keeps its own rhythm.
    EXPECT_TRUE(limiter.pass(position(2, 100.4)));
    // Only 0.2 s after the one that passed at 100.4, so it is held back.
    EXPECT_FALSE(limiter.pass(position(2, 100.6)));
}

TEST(RateLimiterTest, ZeroForwardsNothingAndNoLimitEverything)
{
    RemotingSettings settings;
    settings.useMaxRateLimitation = true;
    settings.maxRateResGeneral = 0;
    RateLimiter limiter;
    limiter.update(settings);
    // A rate of zero stops even the first position of a source, which a limit of one per second
    // lets through.
    EXPECT_TRUE(passedTimes(limiter, 1).empty());
    // Other classes are untouched.
    Tvl::Data::DredgeResult dredge;
    EXPECT_TRUE(limiter.pass(dredge));

    settings.maxRateResGeneral = RemotingSettings::NoRateLimit;
    limiter.update(settings); // a changed rate forgets every source
    EXPECT_EQ(passedTimes(limiter, 1).size(), 16u);

    // With the limitation switched off the rate is not looked at, so the zero below no longer
    // blocks anything.
    settings.useMaxRateLimitation = false;
    settings.maxRateResGeneral = 0;
    limiter.update(settings);
    EXPECT_EQ(passedTimes(limiter, 1).size(), 16u);
}

TEST(RateLimiterTest, DataClasses)
{
    EXPECT_EQ(RateLimiter::dataClass(Tvl::Data::VehiclePosResult()), RateLimiter::ResultGeneral);
    EXPECT_EQ(RateLimiter::dataClass(Tvl::Data::DredgeResult()), RateLimiter::ResultDredge);
}

} // namespace
