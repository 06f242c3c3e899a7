#include "detection/BlockAligner.h"
#include "detection/IFitEvaluator.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Tvl::Gantrel;

namespace {

class FunctionFit : public IFitEvaluator
{
public:
    explicit FunctionFit(std::function<double(const BlockTransform &)> f)
        : m_f(std::move(f))
    { }
    double fitFor(const BlockTransform &t) override
    {
        seen.push_back(t);
        return m_f(t);
    }
    std::vector<BlockTransform> seen;

private:
    std::function<double(const BlockTransform &)> m_f;
};

class RecordingProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int percent) override
    {
        values.push_back(percent);
        return cancelAt >= 0 && static_cast<int>(values.size()) > cancelAt;
    }
    bool isCancelled() override { return false; }
    std::vector<int> values;
    int cancelAt = -1;
};

} // namespace

TEST(BlockAligner, StepsFollowTheLocks)
{
    BlockTransform record;
    FunctionFit fit([](const BlockTransform &) { return 1.0; });
    struct Case
    {
        AxisLocks locks;
        size_t steps;
        int samples;
    };
    const Case cases[] = {{{true, true, true}, 12, 132}, {{false, false, false}, 24, 264}, {{true, false, false}, 20, 220}};
    for (const Case &c : cases) {
        BlockAligner aligner(record, fit, c.locks);
        aligner.buildSteps();
        EXPECT_EQ(aligner.steps().size(), c.steps);
        EXPECT_EQ(aligner.totalSamples(), c.samples);
        aligner.buildShiftSteps();
        ASSERT_EQ(aligner.steps().size(), 3u);
        EXPECT_EQ(aligner.totalSamples(), 33);
        EXPECT_EQ(aligner.steps()[0].axis, AlignAxis::Z);
        EXPECT_EQ(aligner.steps()[2].axis, AlignAxis::X);
        EXPECT_DOUBLE_EQ(aligner.steps()[1].width, 1.0);
    }
    BlockAligner unlocked(record, fit, {});
    unlocked.buildSteps();
    const auto &first = unlocked.steps();
    EXPECT_EQ(first[0].axis, AlignAxis::Z);
    EXPECT_DOUBLE_EQ(first[0].width, 0.1);
    EXPECT_EQ(first[5].axis, AlignAxis::Roll);
    EXPECT_DOUBLE_EQ(first[23].width, 0.5);
}

TEST(BlockAligner, XStepAtHeadingNinetyMovesAlongWorldY)
{
    BlockTransform saved{10.0, 20.0, 0.0, 90.0, 0.0, 0.0};
    BlockTransform target;
    BlockAligner::applyOffset(AlignStep{AlignAxis::X, 1.0, 11}, 0.5, saved, target);
    EXPECT_NEAR(target.x, 10.0, 1e-12);
    EXPECT_NEAR(target.y, 20.5, 1e-12);
    BlockAligner::applyOffset(AlignStep{AlignAxis::Y, 1.0, 11}, 0.5, saved, target);
    EXPECT_NEAR(target.x, 9.5, 1e-12);
    EXPECT_NEAR(target.y, 20.0, 1e-12);
    BlockAligner::applyOffset(AlignStep{AlignAxis::Pitch, 1.0, 11}, -0.25, saved, target);
    EXPECT_DOUBLE_EQ(target.pitch, -0.25);
    EXPECT_DOUBLE_EQ(target.x, 10.0);
}

TEST(BlockAligner, SearchFindsTheBowlAndReachesHundredOnlyAtTheEnd)
{
    const BlockTransform truth{0.03, -0.05, 0.02, 4.0, -1.5, 2.0};
    FunctionFit fit([&](const BlockTransform &t) {
        return std::hypot(t.x - truth.x, t.y - truth.y, t.z - truth.z) + 0.01 * std::fabs(t.heading - truth.heading)
            + 0.01 * std::fabs(t.pitch - truth.pitch) + 0.01 * std::fabs(t.roll - truth.roll);
    });
    BlockTransform record;
    BlockAligner aligner(record, fit, {});
    aligner.buildSteps();
    RecordingProgress progress;
    aligner.run(&progress);
    // Whole rounds of 264 samples, and the fit of the start.
    const int samples = aligner.samplesTaken();
    EXPECT_EQ(samples % 264, 0);
    EXPECT_LE(samples, 264 * BlockAligner::kMaxRounds);
    EXPECT_EQ(fit.seen.size(), static_cast<size_t>(samples) + 1);
    ASSERT_EQ(progress.values.size(), static_cast<size_t>(samples) + 2);
    EXPECT_EQ(progress.values.front(), 0);
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
    EXPECT_LE(progress.values[progress.values.size() - 2], 99);
    EXPECT_EQ(progress.values.back(), 100);
    // The last windows sample every 2 mm in shift and 0.1 degree in angle.
    EXPECT_NEAR(record.x, truth.x, 0.002);
    EXPECT_NEAR(record.y, truth.y, 0.002);
    EXPECT_NEAR(record.z, truth.z, 0.001);
    EXPECT_NEAR(record.heading, truth.heading, 0.1);
    EXPECT_NEAR(record.pitch, truth.pitch, 0.05);
    EXPECT_NEAR(record.roll, truth.roll, 0.05);
}

// A roll that makes up for part of a sideways offset larger than the first
// shift window: the first round's wide roll window takes a roll the narrower
// ones cannot give back; a further round does.
TEST(BlockAligner, RoundsRepeatUntilTheFitSettles)
{
    FunctionFit fit([](const BlockTransform &t) {
        const double sideways = t.x - 0.01 * t.roll;
        return std::hypot(sideways, 0.015 * t.roll, t.z) + std::hypot(t.y, 0.01 * t.heading, 0.01 * t.pitch);
    });
    BlockTransform record{0.25, 0, 0, 0, 0, 0};
    BlockAligner aligner(record, fit, {});
    aligner.buildSteps();
    aligner.run(nullptr);
    EXPECT_NEAR(record.x, 0.0, 0.002);
    EXPECT_NEAR(record.roll, 0.0, 0.1);
}

// Nothing to fit (no side enabled): every step ends on its last offset, and
// one round is all, as it cannot lower the fit.
TEST(BlockAligner, AFitThatCannotFallTakesOneRound)
{
    FunctionFit fit([](const BlockTransform &) { return 0.0; });
    BlockTransform record;
    BlockAligner aligner(record, fit, {true, false, true});
    aligner.buildSteps();
    aligner.run(nullptr);
    EXPECT_EQ(aligner.samplesTaken(), 176);
    // Half of each pass's window: 0.05 + 0.025 + 0.0125 + 0.005 m, 2.5 + 1.25 + 0.625 + 0.25 degrees.
    EXPECT_NEAR(record.z, 0.0925, 1e-12);
    EXPECT_NEAR(record.pitch, 4.625, 1e-12);
    EXPECT_DOUBLE_EQ(record.roll, 0.0);
}

TEST(BlockAligner, LockedAnglesAreNotSearched)
{
    FunctionFit fit([](const BlockTransform &t) { return std::fabs(t.heading - 3.0) + std::fabs(t.z); });
    BlockTransform record{0, 0, 0.04, 1.0, 0, 0};
    BlockAligner aligner(record, fit, {true, true, true});
    aligner.buildSteps();
    aligner.run(nullptr);
    EXPECT_DOUBLE_EQ(record.heading, 1.0);
    EXPECT_NEAR(record.z, 0.0, 1e-9);
}

TEST(BlockAligner, EqualFitsKeepTheLaterOffset)
{
    FunctionFit fit([](const BlockTransform &) { return 0.0; });
    BlockTransform record;
    BlockAligner aligner(record, fit, {});
    EXPECT_TRUE(aligner.searchStep(AlignStep{AlignAxis::Z, 0.1, 11}, nullptr));
    EXPECT_NEAR(record.z, 0.05, 1e-12);
}

TEST(BlockAligner, CancellingRestoresThePlacement)
{
    FunctionFit fit([](const BlockTransform &t) { return std::fabs(t.z - 0.03); });
    const BlockTransform start{1, 2, 3, 4, 5, 6};
    BlockTransform record = start;
    BlockAligner aligner(record, fit, {});
    aligner.buildSteps();
    RecordingProgress progress;
    progress.cancelAt = 30;
    aligner.run(&progress);
    EXPECT_EQ(record, start);
    EXPECT_EQ(aligner.samplesTaken(), 30);
}
