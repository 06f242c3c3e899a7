#include "data/traject/Trajectory.h"
#include "traject/VTideCalculator.h"
#include "traject/VTideFilter.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;
using Tvl::Traject::VTideCalculator;
using Tvl::Traject::VTideFilter;
using Tvl::Traject::VTideSample;
using Tvl::Traject::VTideSettings;

namespace {

std::vector<VTideSample> samplesOf(const std::vector<std::pair<double, double>> &timeAndValue)
{
    std::vector<VTideSample> s;
    for (const auto &[t, v] : timeAndValue)
        s.push_back({ t, v, 0.0 });
    return s;
}

class CountingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        last = percent;
        return true; // asks to cancel; the calculation goes on all the same
    }
    bool isCancelled() override { return true; }
    int last = -1;
};

Position positionAt(double time, int quality, float height, float draft)
{
    Position p;
    p.time = time;
    p.quality = static_cast<qint16>(quality);
    p.z = height;
    p.secondHeight = height;
    p.extra3 = draft;
    return p;
}

} // namespace

TEST(VTideFilter, MeanOfWindowsBehindAndAhead)
{
    // Hand calculation, half width 1 s: forward means 0, 0, 1.5, 3; backward 0, 1.5, 3, 3.
    auto s = samplesOf({ { 0, 0 }, { 1, 0 }, { 2, 3 }, { 3, 3 } });
    VTideFilter::apply(s, 2.0);
    const double expected[] = { 0.0, 0.75, 2.25, 3.0 };
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_DOUBLE_EQ(s[i].filtered, expected[i]) << i;
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, 1.0), 0.75);
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, 0.5), 0.375);
    // Held at the ends.
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, -10.0), 0.0);
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, 10.0), 3.0);
}

TEST(VTideFilter, ZeroLengthKeepsEveryValue)
{
    for (const double length : { 0.0, -5.0 }) {
        auto s = samplesOf({ { 0, 1 }, { 0.5, 7 }, { 1, -2 } });
        VTideFilter::apply(s, length);
        for (const VTideSample &x : s)
            EXPECT_DOUBLE_EQ(x.filtered, x.value) << length;
    }
}

TEST(VTideFilter, EqualTimesSeeEachOtherOneWay)
{
    // Forward: the first sees only itself (0), the second both (1); backward the reverse.
    auto s = samplesOf({ { 0, 0 }, { 0, 2 } });
    VTideFilter::apply(s, 2.0);
    EXPECT_DOUBLE_EQ(s[0].filtered, 0.5);
    EXPECT_DOUBLE_EQ(s[1].filtered, 1.5);
}

TEST(VTideCalculator, StoresLevelInEveryPosition)
{
    Trajectory t;
    t.positions = { positionAt(0, 2, 50.0f, 1.0f), positionAt(1, 4, 12.0f, 2.0f),
        positionAt(2, 5, 14.0f, 2.0f), positionAt(3, 2, 70.0f, 1.0f) };
    VTideSettings settings;
    settings.acceptedQualities = { 4, 5 };
    settings.filterLength = 0.0;
    VTideCalculator calculator(settings);
    CountingProgress progress;
    ASSERT_TRUE(calculator.calculate(t, &progress));
    // Samples 10 at t = 1 and 12 at t = 2; the others are held at the ends.
    const float expected[] = { 10.0f, 10.0f, 12.0f, 12.0f };
    for (size_t i = 0; i < t.positions.size(); ++i) {
        EXPECT_FLOAT_EQ(t.positions[i].extra1, expected[i]) << i;
        EXPECT_NE(t.positions[i].flags & VTideCalculator::FlagVirtualTide, 0u) << i;
    }
    EXPECT_EQ(progress.last, 95);

    const std::vector<Position> first = t.positions;
    ASSERT_TRUE(calculator.calculate(t, &progress));
    for (size_t i = 0; i < t.positions.size(); ++i)
        EXPECT_EQ(t.positions[i].extra1, first[i].extra1);
}

TEST(VTideCalculator, NothingToComputeChangesNothing)
{
    CountingProgress progress;
    VTideCalculator calculator { VTideSettings() };
    Trajectory empty;
    EXPECT_FALSE(calculator.calculate(empty, &progress));

    Trajectory one;
    one.positions = { positionAt(0, 4, 5.0f, 1.0f) };
    EXPECT_TRUE(calculator.calculate(one, &progress));
    EXPECT_EQ(one.positions[0].flags, 0u);

    Trajectory noneAccepted;
    noneAccepted.positions = { positionAt(0, 1, 5.0f, 1.0f), positionAt(1, 2, 5.0f, 1.0f) };
    noneAccepted.positions[0].extra1 = 9.0f;
    EXPECT_TRUE(calculator.calculate(noneAccepted, &progress));
    EXPECT_EQ(noneAccepted.positions[0].extra1, 9.0f);
    EXPECT_EQ(noneAccepted.positions[1].flags, 0u);
}

TEST(VTideSettings, DefaultsAndClone)
{
    VTideSettings s;
    EXPECT_TRUE(s.isAccepted(4));
    EXPECT_FALSE(s.isAccepted(5));
    EXPECT_EQ(s.filterLength, 30.0);
    EXPECT_EQ(s.typeId(), 1);
    s.acceptedQualities = { 2 };
    const auto copy = std::dynamic_pointer_cast<VTideSettings>(s.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->acceptedQualities, s.acceptedQualities);
}
