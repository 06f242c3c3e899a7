#include "mbecalc/RayTracingModelContainer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <vector>

using namespace Tvl::MbeCalc;

namespace {

// Profile boundaries at 0, 10 and 30 m.
RayTracingModelContainer makeContainer()
{
    RayTracingModelContainer c;
    c.appendBoundary(0.0, 1500.0);
    c.appendBoundary(10.0, 1490.0);
    c.appendBoundary(30.0, 1510.0);
    return c;
}

std::vector<double> depthsOf(const RayTracingModelContainer &c)
{
    std::vector<double> depths;
    for (const SvBoundary &b : c.boundaries())
        depths.push_back(b.depth);
    return depths;
}

void expectTermsEqual(const SvLayerTerms &a, const SvLayerTerms &b)
{
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.hasGradient, b.hasGradient);
    EXPECT_EQ(a.timeTerm, b.timeTerm);
    EXPECT_EQ(a.gradient, b.gradient);
    EXPECT_EQ(a.inverseGradient, b.inverseGradient);
}

void expectSameList(const RayTracingModelContainer &a, const RayTracingModelContainer &b)
{
    ASSERT_EQ(a.boundaryCount(), b.boundaryCount());
    auto ib = b.boundaries().begin();
    for (const SvBoundary &ba : a.boundaries()) {
        EXPECT_EQ(ba.depth, ib->depth);
        EXPECT_EQ(ba.velocity, ib->velocity);
        expectTermsEqual(ba.down, ib->down);
        expectTermsEqual(ba.up, ib->up);
        ++ib;
    }
}

// Every neighbouring pair has its terms computed from each other.
void expectConsistentTerms(const RayTracingModelContainer &c)
{
    for (auto it = c.begin(); it != c.end() && std::next(it) != c.end(); ++it) {
        const SvBoundary &upper = *it;
        const SvBoundary &lower = *std::next(it);
        expectTermsEqual(computeLayerTerms(upper, lower), upper.down);
        expectTermsEqual(computeLayerTerms(lower, upper), lower.up);
    }
}

} // namespace

TEST(RayTracingModelContainerTest, AppendComputesTerms)
{
    const RayTracingModelContainer c = makeContainer();
    EXPECT_EQ((std::vector<double> { 0, 10, 30 }), depthsOf(c));
    EXPECT_FALSE(c.hasTransducer());
    expectConsistentTerms(c);
    EXPECT_DOUBLE_EQ(-1.0, c.boundaries().front().down.gradient);
    EXPECT_DOUBLE_EQ(-1.0, c.boundaries().back().up.gradient);
}

TEST(RayTracingModelContainerTest, AppendRefusesDepthsOutOfOrderAndWhileTransducerIsSet)
{
    RayTracingModelContainer c = makeContainer();
    c.appendBoundary(30.0, 1520.0);
    c.appendBoundary(20.0, 1520.0);
    EXPECT_EQ(3, c.boundaryCount());
    c.setTransducer(5.0, 0.0);
    c.appendBoundary(50.0, 1520.0);
    EXPECT_EQ(4, c.boundaryCount()); // the three samples and the transducer
}

TEST(RayTracingModelContainerTest, EmptyListHasNoTransducer)
{
    RayTracingModelContainer c;
    EXPECT_TRUE(c.setTransducer(5.0, 1500.0) == c.end());
    EXPECT_FALSE(c.hasTransducer());
}

TEST(RayTracingModelContainerTest, InsertsBetweenSamplesWithInterpolatedVelocity)
{
    RayTracingModelContainer c = makeContainer();
    const auto pos = c.setTransducer(4.0, 0.0);
    ASSERT_TRUE(pos != c.end());
    EXPECT_EQ(4.0, pos->depth);
    EXPECT_DOUBLE_EQ(1496.0, pos->velocity);
    EXPECT_FALSE(c.isReplaced());
    EXPECT_EQ((std::vector<double> { 0, 4, 10, 30 }), depthsOf(c));
    expectConsistentTerms(c);
}

TEST(RayTracingModelContainerTest, RepeatedTransducerIsKept)
{
    RayTracingModelContainer c = makeContainer();
    const auto first = c.setTransducer(4.0, 1490.0);
    const RayTracingModelContainer snapshot = c;
    EXPECT_TRUE(first == c.setTransducer(4.0, 1490.0));
    expectSameList(snapshot, c);
    // Velocity 0 means "the profile's": the measured 1490 stays.
    EXPECT_TRUE(first == c.setTransducer(4.0, 0.0));
    EXPECT_EQ(1490.0, c.current()->velocity);
    expectSameList(snapshot, c);
}

TEST(RayTracingModelContainerTest, NegativeDepthCountsAsSurface)
{
    RayTracingModelContainer c = makeContainer();
    const auto pos = c.setTransducer(-0.3, 0.0);
    ASSERT_TRUE(pos != c.end());
    EXPECT_EQ(0.0, pos->depth);
    EXPECT_TRUE(pos == c.begin());
    EXPECT_TRUE(c.isReplaced());
    EXPECT_EQ(3, c.boundaryCount());
}

TEST(RayTracingModelContainerTest, TakenOverSampleIsRestoredExactly)
{
    RayTracingModelContainer c = makeContainer();
    const RayTracingModelContainer original = c;

    // At a sample with velocity 0 nothing changes.
    auto pos = c.setTransducer(10.0, 0.0);
    EXPECT_TRUE(c.isReplaced());
    EXPECT_EQ(1490.0, pos->velocity);
    expectSameList(original, c);

    // With a measured velocity the sample and its neighbours' terms change ...
    pos = c.setTransducer(10.0, 1480.0);
    EXPECT_EQ(1480.0, pos->velocity);
    EXPECT_EQ(3, c.boundaryCount());
    expectConsistentTerms(c);
    EXPECT_EQ(1490.0, c.saved().velocity);

    // ... and moving on restores it.
    c.setTransducer(20.0, 0.0);
    EXPECT_FALSE(c.isReplaced());
    c.setTransducer(-1.0, 0.0);
    c.setTransducer(5.0, 0.0);
    c.setTransducer(std::numeric_limits<double>::quiet_NaN(), 0.0);
    EXPECT_FALSE(c.hasTransducer());
    expectSameList(original, c);
}

TEST(RayTracingModelContainerTest, BelowTheProfileAppendsAndIsRemovedAgain)
{
    RayTracingModelContainer c = makeContainer();
    const RayTracingModelContainer original = c;
    const auto pos = c.setTransducer(50.0, 0.0);
    ASSERT_TRUE(pos != c.end());
    EXPECT_EQ(1510.0, pos->velocity);
    EXPECT_EQ((std::vector<double> { 0, 10, 30, 50 }), depthsOf(c));
    expectConsistentTerms(c);

    c.setTransducer(5.0, 0.0);
    EXPECT_EQ((std::vector<double> { 0, 5, 10, 30 }), depthsOf(c));
    expectConsistentTerms(c);
    c.setTransducer(0.0, 0.0);
    // Only the last boundary's down terms, never read, may differ.
    EXPECT_EQ((std::vector<double> { 0, 10, 30 }), depthsOf(c));
    expectConsistentTerms(c);
}

TEST(RayTracingModelContainerTest, AboveTheFirstSampleHasNoTransducer)
{
    RayTracingModelContainer c;
    c.appendBoundary(2.0, 1500.0);
    c.appendBoundary(10.0, 1490.0);
    c.setTransducer(5.0, 0.0);
    EXPECT_TRUE(c.setTransducer(1.0, 1500.0) == c.end());
    EXPECT_FALSE(c.hasTransducer());
    EXPECT_EQ((std::vector<double> { 2, 10 }), depthsOf(c));
}

TEST(RayTracingModelContainerTest, NonPositiveVelocityTakesTheProfile)
{
    RayTracingModelContainer c = makeContainer();
    EXPECT_DOUBLE_EQ(1496.0, c.setTransducer(4.0, -5.0)->velocity);
    EXPECT_DOUBLE_EQ(
        1494.0, c.setTransducer(6.0, std::numeric_limits<double>::infinity())->velocity);
    EXPECT_TRUE(c.setTransducer(std::numeric_limits<double>::infinity(), 0.0) == c.end());
}

TEST(RayTracingModelContainerTest, CopyKeepsTheTransducerPlace)
{
    RayTracingModelContainer c = makeContainer();
    c.setTransducer(20.0, 1495.0);
    RayTracingModelContainer copy(c);
    ASSERT_TRUE(copy.hasTransducer());
    EXPECT_EQ(2, std::distance(copy.begin(), copy.current()));
    EXPECT_EQ(1495.0, copy.current()->velocity);

    RayTracingModelContainer assigned;
    assigned = c;
    EXPECT_EQ(2, std::distance(assigned.begin(), assigned.current()));
    // The copies are independent: undoing in one leaves the other.
    copy.setTransducer(0.0, 0.0);
    EXPECT_EQ(4, c.boundaryCount());
    EXPECT_EQ(3, copy.boundaryCount());
    EXPECT_EQ(20.0, assigned.current()->depth);

    c.clear();
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(c.hasTransducer());
    EXPECT_EQ(0.0, c.saved().velocity);
}
