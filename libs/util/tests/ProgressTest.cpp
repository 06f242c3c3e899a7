#include "util/ProgressDummy.h"
#include "util/ProgressSingleStepRelay.h"
#include "util/ProgressStepRelay.h"
#include "util/ProgressToAtomicInt.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Tvl::Util;

namespace {

class RecordingProgress : public IProgress
{
public:
    bool setProgress(int percent) override
    {
        values.push_back(percent);
        return stop;
    }
    void setText(const QString &text) override { texts.push_back(text); }
    bool isCancelled() override { return stop; }

    std::vector<int> values;
    std::vector<QString> texts;
    bool stop = false;
};

struct RelayCase
{
    int step;
    int steps;
    int percent;
    int expected;
};

void PrintTo(const RelayCase &c, std::ostream *os)
{
    *os << "step" << c.step << "of" << c.steps << "at" << c.percent;
}

class ProgressStepRelayTest : public ::testing::TestWithParam<RelayCase>
{ };

} // namespace

// (percent + step * 100) / steps, truncated.
INSTANTIATE_TEST_SUITE_P(Steps, ProgressStepRelayTest,
    ::testing::Values(RelayCase { 2, 4, 50, 62 }, RelayCase { 2, 4, 100, 75 },
        RelayCase { 0, 4, 0, 0 }, RelayCase { 3, 4, 100, 100 }, RelayCase { 0, 3, 100, 33 },
        RelayCase { 1, 3, 50, 50 }, RelayCase { 0, 1, 37, 37 }));

TEST_P(ProgressStepRelayTest, MapsStepOntoWhole)
{
    const RelayCase c = GetParam();
    RecordingProgress target;
    ProgressStepRelay relay(&target, c.steps);
    relay.nStep = c.step;
    EXPECT_FALSE(relay.setProgress(c.percent));
    EXPECT_EQ(target.values, std::vector<int> { c.expected });
}

TEST(ProgressStepRelay, ForwardsTextAndCancel)
{
    RecordingProgress target;
    ProgressStepRelay relay;
    relay.pTarget = &target;
    relay.nSteps = 2;
    relay.setText("Reading");
    EXPECT_EQ(target.texts, std::vector<QString> { "Reading" });
    EXPECT_FALSE(relay.isCancelled());
    target.stop = true;
    EXPECT_TRUE(relay.isCancelled());
    EXPECT_TRUE(relay.setProgress(10));
}

TEST(ProgressStepRelay, WithoutTargetNeverStops)
{
    ProgressStepRelay relay;
    EXPECT_FALSE(relay.setProgress(50));
    EXPECT_FALSE(relay.isCancelled());
    relay.setText("ignored");
}

TEST(ProgressDummy, NeverStops)
{
    ProgressDummy dummy;
    IProgress &progress = dummy;
    for (int percent : { 0, 50, 100 })
        EXPECT_FALSE(progress.setProgress(percent));
    progress.setText("anything");
    EXPECT_FALSE(progress.isCancelled());
}

TEST(ProgressToAtomicInt, StoresPercentAndReadsCancel)
{
    std::atomic<int> cell { 0 };
    std::atomic<bool> cancel { false };
    ProgressToAtomicInt progress(&cell, &cancel);
    EXPECT_FALSE(progress.setProgress(42));
    EXPECT_EQ(cell, 42);
    EXPECT_FALSE(progress.isCancelled());
    cancel = true;
    EXPECT_TRUE(progress.isCancelled());
    EXPECT_TRUE(progress.setProgress(43));
    EXPECT_EQ(cell, 43);
}

// 20 + p * 40 / 100 for the grid read of an open; outside 0 to 100 clamped first.
TEST(ProgressSingleStepRelay, MapsOntoItsRange)
{
    RecordingProgress target;
    ProgressSingleStepRelay relay(&target, 20, 60);
    for (int p : { 0, 50, 100, 99, -5, 130 })
        EXPECT_FALSE(relay.setProgress(p));
    EXPECT_EQ(target.values, (std::vector<int> { 20, 40, 60, 59, 20, 60 }));
    relay.setText(QStringLiteral("Reading grid"));
    ASSERT_EQ(target.texts.size(), 1u);
    target.stop = true;
    EXPECT_TRUE(relay.setProgress(10));
    EXPECT_TRUE(relay.isCancelled());
    ProgressSingleStepRelay none(nullptr, 0, 100);
    EXPECT_FALSE(none.setProgress(50));
}
