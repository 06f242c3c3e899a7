/*
 * Checks the height filters on short profiles whose results can be worked out independently. A
 * filter called directly reports the positions it touches and, where a new height is computed, the
 * change to add to the old one. FilterWrapper runs the filters switched on for a curve's channel
 * and reports in the curve's own point indices instead.
 */
#include "FilterClipHeight.h"
#include "FilterDespiking.h"
#include "FilterSmoothing.h"
#include "FilterWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace Tvl;
using namespace Tvl::Drelm;

namespace {

// 25 heights near -10 with one clear spike, -13.0 at position 4. The expected values in the tests
// below depend on each height and its place, so a change here means recomputing them.
const std::vector<double> heights25 { -10.0, -10.2, -9.9, -10.4, -13.0, -10.1, -10.3, -9.8, -10.0,
    -10.6, -10.2, -9.7, -10.1, -10.5, -10.0, -9.9, -10.3, -10.2, -10.8, -10.1, -10.0, -9.6, -10.4,
    -10.2, -10.1 };

std::vector<double> xOf(size_t n)
{
    std::vector<double> x(n);
    std::iota(x.begin(), x.end(), 0.0);
    return x;
}

// Point indices start at 100, so position 2 is point 102. A result that mixes up positions and
// point indices therefore fails.
AppWidgets::sCurveData curveOf(const std::vector<double> &heights, int channelId = 5)
{
    AppWidgets::sCurveData curve;
    curve.xValues = xOf(heights.size());
    curve.heights = heights;
    curve.pointIndices.resize(heights.size());
    std::iota(curve.pointIndices.begin(), curve.pointIndices.end(), 100);
    curve.channelId = channelId;
    return curve;
}

// Sets every filter entry alike, so the position a channel takes in the list does not affect the
// outcome.
SbeAppSettings only(bool clip, bool despike, bool smooth)
{
    SbeAppSettings settings;
    for (SbeChannelFilterSettings &f : settings.filters) {
        f.clipShallow = clip;
        f.despikingEnabled = despike;
        f.smoothingEnabled = smooth;
    }
    return settings;
}

} // namespace

TEST(FilterTest, ClipOnlyMovesTheClippedPointsToTheirKeptNeighbour)
{
    FilterWrapper wrapper(only(true, false, false), { 5 });
    AppWidgets::sCurveEdit edit;
    // Only -3.0 is kept. Each end point has a kept neighbour on one side only and takes its
    // height: -3.0 - 1.2 = -4.2 and -3.0 - 0.5 = -3.5.
    EXPECT_EQ(wrapper.apply(edit, curveOf({ 1.2, -3.0, 0.5 })), 2);
    EXPECT_EQ(edit.editKind, 3);
    ASSERT_EQ(edit.pointIndices, (std::vector<int> { 100, 102 }));
    EXPECT_NEAR(edit.heightChanges[0], -4.2, 1e-12);
    EXPECT_NEAR(edit.heightChanges[1], -3.5, 1e-12);
}

TEST(FilterTest, NothingSwitchedOnOrNoEntryChangesNothing)
{
    AppWidgets::sCurveEdit edit;
    FilterWrapper off(only(false, false, false), { 5 });
    EXPECT_EQ(off.apply(edit, curveOf(heights25)), 0);
    FilterWrapper other(only(true, true, true), { -1, 5 });
    // Channel 9 has no entry, so nothing changes although all filters are on.
    EXPECT_EQ(other.apply(edit, curveOf(heights25, 9)), 0);
    EXPECT_TRUE(edit.pointIndices.empty());
    // A negative id still takes its position: channel 5 uses filter entry 1.
    ASSERT_EQ(other.entries().size(), 1u);
    EXPECT_EQ(other.entries()[0].channelId, 5);
}

TEST(FilterTest, SmoothingWindow20IsTheCentredMovingMeanOf9BeforeAnd10After)
{
    // numpy: the mean of h[max(0, i - 9) : i + 11], as Octave's movmean(h, [9 10]).
    const std::vector<double> expected { -10.409090909091, -10.350000000000, -10.330769230769,
        -10.342857142857, -10.320000000000, -10.293750000000, -10.294117647059, -10.288888888889,
        -10.315789473684, -10.305000000000, -10.305000000000, -10.275000000000, -10.300000000000,
        -10.290000000000, -10.145000000000, -10.147368421053, -10.138888888889, -10.158823529412,
        -10.168750000000, -10.140000000000, -10.135714285714, -10.169230769231, -10.175000000000,
        -10.145454545455, -10.160000000000 };
    FilterSmoothing smoothing(20, true);
    FilterResult result;
    smoothing.apply(result, xOf(heights25.size()), heights25);
    ASSERT_EQ(result.indices.size(), heights25.size());
    // The changes are differences, so old height plus change is the mean. The window shrinks at
    // the ends: point 0 averages 11 heights, point 24 only the last 10.
    for (size_t p = 0; p < heights25.size(); ++p) {
        EXPECT_EQ(result.indices[p], int(p));
        EXPECT_NEAR(heights25[p] + result.heightChanges[p], expected[p], 1e-9) << p;
    }
}

TEST(FilterTest, SmoothingWindow2ComparesWithTheSuccessorAndLeavesTheLastPoint)
{
    FilterSmoothing smoothing(2);
    FilterResult result;
    smoothing.apply(result, xOf(3), { 1.0, 2.0, 4.0 });
    // Point 0 becomes (1 + 2) / 2 = 1.5, a change of 0.5, and point 1 becomes (2 + 4) / 2 = 3, a
    // change of 1. Point 2 has no successor and gets no entry.
    ASSERT_EQ(result.indices, (std::vector<int> { 0, 1 }));
    EXPECT_DOUBLE_EQ(result.heightChanges[0], 0.5);
    EXPECT_DOUBLE_EQ(result.heightChanges[1], 1.0);
}

TEST(FilterTest, DespikingRejectsPointsHalfTheGateFromTheirMeanOf10)
{
    // numpy: |h - mean(h[max(0, i - 4) : i + 6])| > 0.5 at 0, 2, 4, 7, 18 and 21.
    FilterDespiking despiking;
    FilterResult result;
    despiking.apply(result, xOf(heights25.size()), heights25);
    // The mean around point 4 is -10.43, so -13.0 is 2.57 away. Point 0 goes as well: the spike
    // pulls its mean of six heights down to -10.6, which is 0.6 away.
    EXPECT_EQ(result.indices, (std::vector<int> { 0, 2, 4, 7, 18, 21 }));

    // Half of this gate is 0.005, so a point stays only if it all but equals its mean.
    despiking.gate = 0.01;
    FilterResult fine;
    despiking.apply(fine, xOf(heights25.size()), heights25);
    EXPECT_GT(fine.indices.size(), 20u);
}

TEST(FilterTest, InterpolationBetweenKeptNeighboursAndAllRejected)
{
    FilterResult result;
    // Out of order and with a duplicate on purpose: the result must come back sorted with each
    // position once.
    result.indices = { 2, 1, 2 };
    FilterImpl::interpolateRejected(result, { 0.0, 1.0, 2.0, 4.0 }, { 0.0, 5.0, 5.0, 4.0 });
    ASSERT_EQ(result.indices, (std::vector<int> { 1, 2 }));
    // Interpolation goes by x, not by position: between (0, 0) and (4, 4) the height at x = 1 is 1
    // and at x = 2 is 2.
    EXPECT_DOUBLE_EQ(result.heightChanges[0], 1.0 - 5.0);
    EXPECT_DOUBLE_EQ(result.heightChanges[1], 2.0 - 5.0);

    FilterResult all;
    all.indices = { 0, 1 };
    FilterImpl::interpolateRejected(all, { 0.0, 1.0 }, { 1.0, 2.0 });
    // Without a kept point there is nothing to interpolate from, so the rejections are dropped and
    // the heights stay.
    EXPECT_TRUE(all.indices.empty());

    FilterClipHeight clip;
    clip.upperLimit = 0.0;
    FilterResult nan;
    clip.apply(nan, xOf(2), { std::nan(""), 1.0 });
    // An ordered comparison with NaN is false, so only 1.0 counts as above the limit of 0.
    EXPECT_EQ(nan.indices, (std::vector<int> { 1 }));
}
