/*
 * Checks the virtual tide from the window filter up to the levels stored in a trajectory.
 * VTideFilter averages samples over a window behind and one ahead of each time and interpolates
 * between the results. VTideCalculator makes samples of height minus draft from the positions it
 * accepts, filters them and writes a level and a flag into the positions. The tests compare with
 * hand calculations and with two precomputed tables for a steadily rising sea level, one of them
 * with a sample left out.
 */
#include "data/traject/Trajectory.h"
#include "traject/VTideCalculator.h"
#include "traject/VTideFilter.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using Tvl::Traject::Position;
using Tvl::Traject::Trajectory;
using Tvl::Traject::VTideCalculator;
using Tvl::Traject::VTideFilter;
using Tvl::Traject::VTideSample;
using Tvl::Traject::VTideSettings;

namespace {

// The filtered value starts at 0, so a filter that wrote nothing would show up in the comparisons.
std::vector<VTideSample> samplesOf(const std::vector<std::pair<double, double>> &timeAndValue)
{
    std::vector<VTideSample> s;
    for (const auto &[t, v] : timeAndValue)
        s.push_back({ t, v, 0.0 });
    return s;
}

// Keeps the last percentage reported; -1 means that no report came. Both methods ask to cancel,
// which the calculator must ignore, or positions would be left without a level.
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

// The height goes into both z and secondHeight, and the draft into extra3.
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
    // These are the halves of both sums, such as (0 + 1.5) / 2 = 0.75 and (1.5 + 3) / 2 = 2.25.
    // The window includes its ends, otherwise samples 1 s apart would not see each other.
    const double expected[] = { 0.0, 0.75, 2.25, 3.0 };
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_DOUBLE_EQ(s[i].filtered, expected[i]) << i;
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, 1.0), 0.75);
    // Halfway between the filtered values 0 and 0.75, by linear interpolation.
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, 0.5), 0.375);
    // Held at the ends.
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, -10.0), 0.0);
    EXPECT_DOUBLE_EQ(VTideFilter::valueAt(s, 10.0), 3.0);
}

TEST(VTideFilter, ZeroLengthKeepsEveryValue)
{
    // A length of zero or less turns the smoothing off, but apply still has to copy each value
    // into filtered.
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
    // The first gets (0 + 1) / 2 and the second (1 + 2) / 2. The order of samples with equal times
    // therefore affects the result.
    EXPECT_DOUBLE_EQ(s[0].filtered, 0.5);
    EXPECT_DOUBLE_EQ(s[1].filtered, 1.5);
}

TEST(VTideCalculator, StoresLevelInEveryPosition)
{
    Trajectory t;
    // Height minus draft gives 10 and 12 for the qualities 4 and 5. The outer positions would give
    // 49 and 69, but quality 2 is not accepted; they still receive a level.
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

    // A second run over its own result gives equal levels, so the stored extra1 does not feed back
    // into the samples.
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
    // An empty trajectory gives false. The two cases below give true although no level is stored.
    EXPECT_FALSE(calculator.calculate(empty, &progress));

    Trajectory one;
    one.positions = { positionAt(0, 4, 5.0f, 1.0f) };
    EXPECT_TRUE(calculator.calculate(one, &progress));
    EXPECT_EQ(one.positions[0].flags, 0u);

    Trajectory noneAccepted;
    noneAccepted.positions = { positionAt(0, 1, 5.0f, 1.0f), positionAt(1, 2, 5.0f, 1.0f) };
    // A level from before stays when no position has an accepted quality; it is not reset to 0.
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
    // The clone is cast back to VTideSettings, so a copy that had lost its own type would come out
    // null here.
    const auto copy = std::dynamic_pointer_cast<VTideSettings>(s.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->acceptedQualities, s.acceptedQualities);
}

namespace {

// A sea level rising 1/64 m a second, seen under a draft term of 0.5 m: 60 positions of
// quality 4 at 1 s; the one at 30 s may hold a wrong height.
constexpr size_t seaCount = 60;
constexpr size_t spikeIndex = 30;

// The draft cancels the added 0.5 m, so each sample equals level. Steps of 1/64 are exact in a
// float, which keeps rounding out of the comparison with the tables.
Trajectory seaLevelTrajectory(float spike)
{
    Trajectory t;
    for (size_t i = 0; i < seaCount; ++i) {
        const float level = 1.0f + float(i) / 64.0f;
        Position p = positionAt(1000.0 + double(i), 4, level + 0.5f, 0.5f);
        p.flags = Position::FlagAccepted;
        t.positions.push_back(p);
    }
    // Changing secondHeight alone is enough to disturb the tide: the calculator samples this
    // height, not z.
    t.positions[spikeIndex].secondHeight += spike;
    return t;
}

// The two-pass window filter (30 s) over the sampled heights, interpolated at every
// position's time, computed apart in Python from the filter's description.
const double cleanTide[seaCount] = {
    1.05859375, 1.0703125, 1.08203125, 1.09375, 1.10546875, 1.1171875,
    1.12890625, 1.140625, 1.15234375, 1.1640625, 1.17578125, 1.1875,
    1.19921875, 1.2109375, 1.22265625, 1.234375, 1.25, 1.265625,
    1.28125, 1.296875, 1.3125, 1.328125, 1.34375, 1.359375,
    1.375, 1.390625, 1.40625, 1.421875, 1.4375, 1.453125,
    1.46875, 1.484375, 1.5, 1.515625, 1.53125, 1.546875,
    1.5625, 1.578125, 1.59375, 1.609375, 1.625, 1.640625,
    1.65625, 1.671875, 1.6875, 1.69921875, 1.7109375, 1.72265625,
    1.734375, 1.74609375, 1.7578125, 1.76953125, 1.78125, 1.79296875,
    1.8046875, 1.81640625, 1.828125, 1.83984375, 1.8515625, 1.86328125,
};
// The same without the sample at 30 s.
const double tideWithoutSpike[seaCount] = {
    1.05859375, 1.0703125, 1.08203125, 1.09375, 1.10546875, 1.1171875,
    1.12890625, 1.140625, 1.15234375, 1.1640625, 1.17578125, 1.1875,
    1.19921875, 1.2109375, 1.22265625, 1.23046875, 1.246614575, 1.262760401,
    1.278906226, 1.295052052, 1.311197877, 1.327343702, 1.343489528, 1.359635472,
    1.375781298, 1.391927123, 1.408072948, 1.424218774, 1.440364599, 1.456510425,
    1.46875, 1.480989575, 1.497135401, 1.513281226, 1.529427052, 1.545572877,
    1.561718702, 1.577864528, 1.594010472, 1.610156298, 1.626302123, 1.642447948,
    1.658593774, 1.674739599, 1.690885425, 1.703125, 1.7109375, 1.72265625,
    1.734375, 1.74609375, 1.7578125, 1.76953125, 1.78125, 1.79296875,
    1.8046875, 1.81640625, 1.828125, 1.83984375, 1.8515625, 1.86328125,
};

// The array reference fixes the table's length at compile time. Each position must carry the flag,
// also one that gave no sample itself.
void expectTide(const Trajectory &t, const double (&expected)[seaCount], const std::string &label)
{
    ASSERT_EQ(t.positions.size(), seaCount);
    for (size_t i = 0; i < seaCount; ++i) {
        EXPECT_NEAR(t.positions[i].extra1, expected[i], 1e-6) << label << " at " << i;
        EXPECT_NE(t.positions[i].flags & VTideCalculator::FlagVirtualTide, 0u) << label << i;
    }
}

// The default settings accept quality 4 and filter over 30 s, so each window reaches 15 s and
// holds up to 16 samples.
void calculateWithDefaults(Trajectory &t)
{
    CountingProgress progress;
    VTideCalculator calculator { VTideSettings() };
    ASSERT_TRUE(calculator.calculate(t, &progress));
}

} // namespace

TEST(VTideCalculator, ACleanSeaLevelGivesTheWindowFilter)
{
    Trajectory t = seaLevelTrajectory(0.0f);
    calculateWithDefaults(t);
    // Index 0, by hand: the window behind holds just the first sample, 1.0, and the one ahead
    // holds samples 0 to 15 with mean 1 + 7.5 / 64 = 1.1171875. Half the sum is 1.05859375.
    expectTide(t, cleanTide, "clean");
}

TEST(VTideCalculator, RejectedPositionsAndHeightsThatAreNoNumbersGiveNoSample)
{
    struct Case
    {
        const char *name;
        float spike;
        qint16 rejectCode;
        quint32 flags;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { "rejected by hand", 20.0f, 0x01, 0 },
        { "rejected for a height error", 20.0f, 0x04, 0 },
        { "rejected by hand and for a height error", 20.0f, 0x05, 0 },
        { "height not a number", std::numeric_limits<float>::quiet_NaN(), 0, Position::FlagAccepted },
        { "height infinite", inf, 0, 0 },
        { "height minus infinite", -inf, 0, Position::FlagAccepted },
    };
    for (const Case &c : cases) {
        Trajectory t = seaLevelTrajectory(c.spike);
        t.positions[spikeIndex].rejectCode = c.rejectCode;
        // This replaces the FlagAccepted set by seaLevelTrajectory. A reject code keeps a position
        // out while the flag is absent; a height that is no finite number stays out with the flag
        // as well.
        t.positions[spikeIndex].flags = c.flags;
        calculateWithDefaults(t);
        // At index 15 the window ahead holds samples 15 to 29 with mean 1.34375. With 1.1171875
        // from behind this gives 1.23046875, against 1.234375 in the clean table. The position at
        // 30 gets its level by interpolation between its neighbours.
        expectTide(t, tideWithoutSpike, c.name);
    }
}

TEST(VTideCalculator, ASpikeTheUserAcceptedIsASample)
{
    // Accepted after an anomaly check rejected it: the user's word counts.
    Trajectory t = seaLevelTrajectory(20.0f);
    // The same code kept the position out in the test above; FlagAccepted is what makes the
    // difference.
    t.positions[spikeIndex].rejectCode = 0x04;
    t.positions[spikeIndex].flags = Position::FlagAccepted;
    calculateWithDefaults(t);
    // Both 16-sample windows at the spike hold its 20 m once: 20 / 16 above the clean level.
    EXPECT_NEAR(t.positions[spikeIndex].extra1, cleanTide[spikeIndex] + 1.25, 1e-6);
    // 15 s and more away, no window reaches it.
    EXPECT_NEAR(t.positions[spikeIndex + 16].extra1, cleanTide[spikeIndex + 16], 1e-6);
    // Sample 14 looks ahead to 29 and sample 46 looks back to 31, so both miss the spike at 30.
    EXPECT_NEAR(t.positions[spikeIndex - 16].extra1, cleanTide[spikeIndex - 16], 1e-6);
}

TEST(VTideFilter, OnlyFiniteNumbersBecomeSamples)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<VTideSample> s;
    // The return value tells whether the sample was stored. Time and value must both be finite,
    // since a single NaN or infinity would spoil the mean of every window that holds it.
    EXPECT_TRUE(VTideFilter::appendSample(s, 1.0, 2.5));
    EXPECT_FALSE(VTideFilter::appendSample(s, 2.0, nan));
    EXPECT_FALSE(VTideFilter::appendSample(s, 3.0, -inf));
    EXPECT_FALSE(VTideFilter::appendSample(s, nan, 1.0));
    EXPECT_FALSE(VTideFilter::appendSample(s, inf, 1.0));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].time, 1.0);
    EXPECT_EQ(s[0].value, 2.5);
}
