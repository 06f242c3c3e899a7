/*
 * Checks the wording and arithmetic of the report without a dialog, on statistics and hole lists
 * made by hand. The summary tests compare whole lines, so a changed space or decimal fails them.
 * Covered are the choice between counted and estimated empty cells, shares of nothing, a summary
 * without data before and after a hole search, and the limit on listed holes.
 */
#include "statistics/StatisticsReport.h"

#include "editing/operations/GridAreaStatistics.h"
#include "grid/Grid.h"
#include "grid/holes/HoleList.h"

#include <gtest/gtest.h>

namespace {

// Drops the heading flags, so the checks that follow see the text only.
std::vector<QString> texts(const std::vector<StatisticsReport::Line> &lines)
{
    std::vector<QString> result;
    for (const StatisticsReport::Line &line : lines)
        result.push_back(line.text);
    return result;
}

// Looks for an entire line, not a part of one; trailing spaces count.
bool contains(const std::vector<QString> &lines, const QString &text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

} // namespace

TEST(StatisticsReport, EmptyCellsCountedOrEstimated)
{
    // One row per outcome, with the expected flag and count. In the last row nothing was counted,
    // so 0 is shown although the boundary has room for 1100 cells.
    struct Case
    {
        uint64_t counted;
        double boundaryArea;
        bool estimated;
        uint64_t shown;
    };
    // 1 m cells, no filled cell: the estimate is the boundary's area.
    const Case cases[] = {
        { 1000, 1100.0, true, 1100 }, // more than 5 % above the count
        { 1000, 1050.0, false, 1000 }, // exactly 5 % above: the count
        { 0, 1100.0, false, 0 },
    };
    for (const Case &c : cases) {
        const auto e = StatisticsReport::emptyCells(c.counted, 0, true, c.boundaryArea, 1.0, false, 0);
        EXPECT_TRUE(e.calculated);
        EXPECT_EQ(e.estimated, c.estimated) << c.boundaryArea;
        EXPECT_EQ(e.count, c.shown) << c.boundaryArea;
    }
    // Without a boundary the 5 counted cells never appear: before a search there is no result,
    // after it the 9 cells of the search are shown.
    EXPECT_FALSE(StatisticsReport::emptyCells(5, 0, false, 0.0, 1.0, false, 9).calculated);
    EXPECT_EQ(StatisticsReport::emptyCells(5, 0, false, 0.0, 1.0, true, 9).count, 9u);
}

TEST(StatisticsReport, PercentOfNothingIsZero)
{
    EXPECT_EQ(StatisticsReport::percent(0.0, 0.0), "0.00");
    // 33.333... is rounded to two decimals.
    EXPECT_EQ(StatisticsReport::percent(1.0, 3.0), "33.33");
}

TEST(StatisticsReport, SummaryOfACancelledReadWithoutBoundary)
{
    StatisticsReport report;
    // The accuracy line expected below spells this value as IHO Norm 2.
    report.rules.SurveyStandard = 4;
    // Statistics that were never filled stand for a read cancelled at once: every count is 0, and
    // every share has to come out as 0.00 rather than as a division by zero.
    GridAreaStatistics nothing;
    Tvl::Grid::HoleList holes;
    const std::vector<QString> lines = texts(report.summary(nothing, holes));
    EXPECT_EQ(lines.front(), "Summary:");
    EXPECT_TRUE(contains(lines, "Used Survey Boundary: NONE"));
    EXPECT_TRUE(contains(lines, "Survey Accuracy: Standard = IHO Norm 2, a = 1.000, b = 0.023"));
    EXPECT_TRUE(contains(lines, "Rejected Footprints: 0 (0.00%)"));
    EXPECT_TRUE(contains(lines, "Accepted Footprints: 0 (0.00%)"));
    EXPECT_TRUE(contains(lines, "Total Number of Empty Cells: NOT CALCULATED"));
    EXPECT_TRUE(contains(lines, "<Show Holes or use a Survey Boundary>"));
    // The 1 is the default of ExcludeHitCount, which the test has not set yet.
    EXPECT_TRUE(contains(lines, "Number of Cells with Hit Count of at least 1: 0 (0.00%)"));
    // A minimum hit count of 1 excludes nothing: no such line.
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith("Number of Excluded Cells")) << line.toStdString();
    EXPECT_TRUE(contains(lines, "Total Track Length: 0.00"));

    // A valid time alone marks the list as searched. It still contains no hole, which does not
    // matter here because the summary takes only emptyCellCount from it.
    holes.time = QDateTime::currentDateTimeUtc();
    holes.emptyCellCount = 12;
    report.rules.ExcludeHitCount = 3;
    const std::vector<QString> searched = texts(report.summary(nothing, holes));
    EXPECT_TRUE(contains(searched, "Total Number of Empty Cells: 12 (100.00%)"));
    // No filled cells and 12 empty ones make 12 in all, and none reaches 3 hits, so all 12 are
    // excluded.
    EXPECT_TRUE(contains(searched, "Number of Excluded Cells (Hit Count < 3): 12 (100.00%)"));
}

TEST(StatisticsReport, HoleRowsStopAtTwoHundred)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(64.0, 64.0, 1.0, false);
    Tvl::Grid::HoleList holes;
    for (int i = 1; i <= 250; ++i) {
        Tvl::Grid::HoleList::Hole hole;
        hole.id = i;
        hole.cells.resize(7);
        // Only the middle cell gets a position, so a report that picked another cell would show
        // other coordinates.
        hole.cells[3].cellColumn = 10;
        hole.cells[3].cellRow = 20;
        holes.holes.push_back(hole);
    }
    const std::vector<QStringList> rows = StatisticsReport::holeRows(holes, grid);
    // 200 holes and the note; the remaining 50 are dropped.
    ASSERT_EQ(rows.size(), 201u);
    EXPECT_EQ(rows.back().front(), "--- Only first 200 holes are reported ---");
    // The middle cell (index 7 / 2 = 3) at column 10, row 20 of partition (0, 0): its centre.
    EXPECT_EQ(rows.front(), (QStringList { "1", "7", "10.50", "20.50" }));
    // Index 2 is the third hole. The listing uses the same middle cell as the table rows.
    EXPECT_EQ(StatisticsReport::holeLines(holes, grid, ",").at(2), "Hole-3-7-cells,10.50,20.50");
}
