#include "FeedbackLog.h"

#include "editing/operations/GridAreaStatistics.h"
#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"

#include <gtest/gtest.h>

using OperationTests::ProgressLog;

TEST(GridAreaStatistics, HistogramLookUp)
{
    // numpy: round([1.04, 1.06, 1.14] / 0.1) * 0.1 = [1.0, 1.1, 1.1]; one of three below 1.1.
    GridAreaStatistics stats;
    for (double v : { 1.04, 1.06, 1.14 })
        stats.addValue(GridAreaStatistics::Mean, v);
    const auto hit = stats.histogramAt(GridAreaStatistics::Mean, 1.1);
    ASSERT_TRUE(hit.found);
    EXPECT_NEAR(hit.binValue, 1.1, 1e-12);
    EXPECT_EQ(hit.binCount, 2);
    EXPECT_NEAR(hit.percentBelow, 33.333333333333, 1e-9);
    const auto first = stats.histogramAt(GridAreaStatistics::Mean, 0.97);
    ASSERT_TRUE(first.found);
    EXPECT_EQ(first.percentBelow, 0.0);
    EXPECT_FALSE(stats.histogramAt(GridAreaStatistics::Mean, 1.3).found);
    EXPECT_FALSE(stats.histogramAt(GridAreaStatistics::Span, 1.1).found);
}

TEST(GridAreaStatistics, BinWidthsAndLabels)
{
    const struct
    {
        int id;
        double width;
        const char *label;
    } cases[] = { { 1, 0.1, "Mean" }, { 4, 0.01, "Span" }, { 6, 1.0, "Hit Count" },
        { 7, 0.1, "Reject Count" }, { 11, 0.01, "Corrected 95% Conf." }, { 12, 1.0, "Intensity" },
        { 14, 0.01, "Diff Deepest" }, { 15, 0.1, "" }, { 0, 0.1, "" } };
    for (const auto &c : cases) {
        EXPECT_EQ(GridAreaStatistics::binWidth(c.id), c.width) << c.id;
        EXPECT_EQ(GridAreaStatistics::label(c.id), QString::fromLatin1(c.label));
    }
}

TEST(GridAreaStatistics, CellsInsideTheOutline)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(64.0, 64.0, 1.0, false); // partition (0, 0) spans 0 .. 128
    {
        Tvl::Grid::GridUpdater updater(grid, 0);
        updater.addPoint(10.5, 10.5, -5.0, true);
        updater.addPoint(10.4, 10.6, -5.2, true);
        updater.addPoint(10.6, 10.4, -5.4, false);
        updater.addPoint(11.5, 10.5, -6.0, true);
        updater.addPoint(20.5, 20.5, -7.0, true); // outside the outline
    }
    Tvl::Math::PolyLine3D outline;
    for (const auto &p : { std::pair { 5.0, 5.0 }, { 15.0, 5.0 }, { 15.0, 15.0 }, { 5.0, 15.0 } })
        outline.addPoint(Tvl::Math::Point3D(p.first, p.second));
    GridAreaStatistics stats;
    stats.setArea(outline);
    stats.setTvuCoefficients(0.5, 0.013);
    stats.setMinimumHitCount(2);
    ProgressLog progress;
    ASSERT_TRUE(stats.read(progress, grid));
    EXPECT_EQ(stats.cellsWithData, 2u);
    EXPECT_EQ(stats.emptyCells, 98u); // 10 x 10 centres inside, less the two with data
    EXPECT_EQ(stats.acceptedSoundings, 3u);
    EXPECT_EQ(stats.rejectedSoundings, 1u);
    EXPECT_EQ(stats.cellsWithMinimumHits, 1u);
    // numpy: 1.96 * std([-5.0, -5.2]) = 0.196 below sqrt(0.5^2 + (0.013 * 5.1)^2) = 0.504; the
    // single sounding's cell has no spread and counts too.
    EXPECT_EQ(stats.soundingsWithinTvu, 3u);
    // numpy: mean([mean([-5.0, -5.2]), -6.0]) = -5.55
    EXPECT_NEAR(stats.mean(GridAreaStatistics::Mean), -5.55, 1e-6);
    const auto hits = stats.range(GridAreaStatistics::HitCount);
    EXPECT_TRUE(hits.found);
    EXPECT_EQ(hits.min, 1.0);
    EXPECT_EQ(hits.max, 2.0);
    EXPECT_NEAR(stats.range(GridAreaStatistics::Confidence95).max, 0.196, 1e-6);
    // Attribute 7 never gets values.
    const auto rejects = stats.range(GridAreaStatistics::RejectCount);
    EXPECT_TRUE(rejects.found);
    EXPECT_EQ(rejects.min, 0.0);
    EXPECT_EQ(rejects.max, 0.0);
    EXPECT_EQ(stats.mean(GridAreaStatistics::RejectCount), 0.0);
    EXPECT_FALSE(stats.histogramAt(GridAreaStatistics::RejectCount, 0.0).found);

    GridAreaStatistics whole;
    ASSERT_TRUE(whole.read(progress, grid));
    EXPECT_EQ(whole.cellsWithData, 3u);
    EXPECT_EQ(whole.emptyCells, 128u * 128u - 3u);

    ProgressLog cancelling;
    cancelling.cancelFrom = 0;
    EXPECT_FALSE(whole.read(cancelling, grid));
}
