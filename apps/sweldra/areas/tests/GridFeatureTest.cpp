/*
 * Tests the search for grid cells that meet user-defined criteria, from storing a definition to
 * the finished markers. GridFeatureDef holds the conditions, GridFeatureCheck tests one cell
 * against them, and GridFeatureSearch runs the check over a grid and joins touching hits into
 * markers. The grids are tiny, with 1 m cells and chosen numbers of accepted and rejected points,
 * so every score can be worked out by hand. In these conditions attribute 6 is the hit count, 7
 * the reject count and 1 the mean height.
 */
#include "areas/GridFeatureCheck.h"
#include "areas/GridFeatureDef.h"
#include "areas/GridFeatureSearch.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets the conditions only; the shown-marker limit and the combined flag keep their defaults until
// a test changes them.
GridFeatureDef definitionOf(std::initializer_list<GridFeatureCondition> conditions)
{
    GridFeatureDef def;
    def.conditions = conditions;
    return def;
}

// 1 m cells; hits accepted points at the cell centre, rejects rejected ones.
void addCell(Tvl::Grid::GridUpdater &updater, int column, int row, int hits, int rejects, double z = -5.0)
{
    // Points go to the cell centre, since one on a border could fall into either neighbour.
    for (int i = 0; i < hits; ++i)
        updater.addPoint(column + 0.5, row + 0.5, z, true);
    // Rejected points lie 1 m lower, so they would shift the mean if they were counted among the
    // hits.
    for (int i = 0; i < rejects; ++i)
        updater.addPoint(column + 0.5, row + 0.5, z - 1.0, false);
}

} // namespace

TEST(GridFeatureDef, StoredCountsRangesAndMissingKeys)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    GridFeatureDef def;
    // Loading from an empty store leaves the limit at 10, its lowest value.
    def.load(settings);
    EXPECT_EQ(def.maxShownCount, 10);
    // Stored limits below 10 are raised to 10; higher ones are taken as they are.
    for (const auto &[stored, read] : { std::pair { 5, 10 }, { 11, 11 }, { 500, 500 } }) {
        settings.setValue("GridFeatureDef/MaxShownCount", stored);
        def.load(settings);
        EXPECT_EQ(def.maxShownCount, read) << stored;
    }

    // The first condition is on with its range reversed, the second is off. The on/off field is
    // the second one.
    def = definitionOf({ { 6, 1, GridFeatureCondition::InsideRange, 4.0, 2.0, QColor(Qt::blue) },
        { 7, 0, GridFeatureCondition::LargerThan, 1.0, 0.0, QColor(Qt::red) } });
    def.normaliseRanges();
    EXPECT_EQ(def.conditions[0].value1, 2.0);
    EXPECT_EQ(def.conditions[0].value2, 4.0);
    def.combinedCriteria = true;
    def.save(settings);
    // The groups count from 1, so this damages the first condition. The second must still be read,
    // which shows that loading goes on past an incomplete group.
    settings.remove("GridFeatureDef/Problem1/Logic"); // a condition without it is not read
    settings.sync();
    GridFeatureDef read;
    read.load(settings);
    ASSERT_EQ(read.conditions.size(), 1);
    EXPECT_EQ(read.conditions[0].attribute, 7);
    EXPECT_EQ(read.conditions[0].color, QColor(Qt::red));
    EXPECT_TRUE(read.combinedCriteria);
    EXPECT_EQ(read.disabledCount(), 1);
    // No condition is left on, and -1 says so.
    EXPECT_EQ(read.firstEnabled(), -1);
    read.removeDisabled();
    EXPECT_TRUE(read.conditions.isEmpty());

    // Fills the emptied definition with two conditions and a limit of 500, well above the 10 that
    // an empty store gives.
    read.loadDefaults();
    ASSERT_EQ(read.conditions.size(), 2);
    EXPECT_EQ(read.conditions[0].attribute, 6);
    EXPECT_EQ(read.conditions[0].comparison, GridFeatureCondition::SmallerThan);
    EXPECT_EQ(read.conditions[1].attribute, 8);
    EXPECT_EQ(read.maxShownCount, 500);
}

TEST(GridFeatureCheck, RangeEndsAreExcluded)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(0.0, 0.0, 1.0, false);
    {
        Tvl::Grid::GridUpdater updater(grid, 0);
        // The column number equals the hit count, so each cell can be found by the count it should
        // have.
        for (int hits = 1; hits <= 5; ++hits)
            addCell(updater, hits, 0, hits, 0);
    }
    GridFeatureCheck check(definitionOf({ { 6, 1, GridFeatureCondition::InsideRange, 2.0, 4.0, QColor() } }), {});
    Tvl::Grid::ToolCellFinder finder(grid, 0);
    // With the range 2 to 4 only 3 lies strictly inside. Its deviation is 1.0, the distance to
    // either end; a cell that fails reports 0.
    const struct {
        int hits;
        bool passes;
        double deviation;
    } cases[] = { { 1, false, 0 }, { 2, false, 0 }, { 3, true, 1.0 }, { 4, false, 0 }, { 5, false, 0 } };
    for (const auto &c : cases) {
        int32_t column = 0;
        int32_t row = 0;
        // Asks the grid for the indices instead of assuming that they equal the column number.
        ASSERT_TRUE(grid.cellIndexAt(c.hits + 0.5, 0.5, column, row));
        const Tvl::Grid::Cell *cell = finder.cellAt(column, row);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->count(), uint32_t(c.hits));
        EXPECT_EQ(check.testCell(*cell, 0), c.passes) << c.hits;
        EXPECT_EQ(check.state, c.passes ? 0 : -1);
        EXPECT_DOUBLE_EQ(check.deviation, c.deviation) << c.hits;
    }
}

TEST(GridFeatureSearch, FewHitsTestsRejectOnlyCellsNeverEmptyOnesAndJoinsCorners)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(0.0, 0.0, 1.0, false);
    {
        Tvl::Grid::GridUpdater updater(grid, 0);
        addCell(updater, 0, 0, 10, 0); // enough hits
        addCell(updater, 3, 0, 0, 2); // rejects only: 0 hits, score 5
        addCell(updater, 8, 8, 2, 0); // score 3
        addCell(updater, 20, 20, 4, 0); // score 1, touching the next at a corner
        addCell(updater, 21, 21, 3, 0); // score 2
    }
    // With a limit of 5 the score is the shortfall, 5 minus the hits: 2 hits score 3.
    GridFeatureSearch search(grid,
        GridFeatureCheck(definitionOf({ { 6, 1, GridFeatureCondition::SmallerThan, 5.0, 0.0, QColor(Qt::red) } }), {}));
    GridFeatureResult result;
    search.run(result, nullptr);
    ASSERT_EQ(result.size(), 1u);
    const auto &markers = result[0];
    // The rejects-only cell is tested and fails, as a cell without hits fails all but reject counts.
    ASSERT_EQ(markers.size(), 2u);
    // Markers come sorted by falling score, and the numbers in their names do not follow that
    // order.
    EXPECT_EQ(markers[0].name, "Criterion1-Marker2");
    EXPECT_DOUBLE_EQ(markers[0].score, 3.0);
    EXPECT_DOUBLE_EQ(markers[0].medianCell.y, 8.5);
    EXPECT_EQ(markers[1].name, "Criterion1-Marker1");
    ASSERT_EQ(markers[1].cells.count(), 2u);
    EXPECT_EQ(markers[1].color, QColor(Qt::red));
    // The two cell centres lie 1 m apart on both axes, so the distance from one to the other is
    // the square root of 2.
    EXPECT_NEAR(markers[1].radius, std::sqrt(2.0), 1e-12);

    GridFeatureSearch rejects(grid,
        GridFeatureCheck(definitionOf({ { 7, 1, GridFeatureCondition::LargerThan, 1.0, 0.0, QColor() } }), {}));
    // The same result object is reused: each run replaces the earlier markers instead of adding to
    // them. Here the cell without hits does pass, as its two rejects are above 1.
    rejects.run(result, nullptr);
    ASSERT_EQ(result[0].size(), 1u);
    EXPECT_DOUBLE_EQ(result[0][0].medianCell.x, 3.5);
    // No rejects: every cell with hits passes, empty cells are never visited.
    GridFeatureSearch none(grid,
        GridFeatureCheck(definitionOf({ { 7, 1, GridFeatureCondition::SmallerThan, 1.0, 0.0, QColor() } }), {}));
    none.run(result, nullptr);
    ASSERT_EQ(result[0].size(), 3u); // four cells, two of them joined
}

TEST(GridFeatureSearch, AtTheLimitTheLowestScoresLeaveAndCombinedNeedsAll)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(0.0, 0.0, 1.0, false);
    {
        Tvl::Grid::GridUpdater updater(grid, 0);
        // Columns lie three apart so that no cells touch and each makes its own marker. The hits
        // cycle through 1, 2 and 3, giving five cells of each, and every cell is 1 m deeper than
        // the last.
        for (int i = 0; i < 15; ++i)
            addCell(updater, 3 * i, 0, 1 + i % 3, 0, -5.0 - i);
    }
    GridFeatureDef def = definitionOf({ { 6, 1, GridFeatureCondition::SmallerThan, 5.0, 0.0, QColor() } });
    // Lower than the 15 cells that meet the condition, so five have to be left out.
    def.maxShownCount = 10;
    GridFeatureSearch limited(grid, GridFeatureCheck(def, {}));
    GridFeatureResult result;
    limited.run(result, nullptr);
    ASSERT_EQ(result[0].size(), 10u);
    // Scores 4 (one hit) and 3 (two hits) stay, five each; the five cells with three hits go.
    EXPECT_DOUBLE_EQ(result[0].front().score, 4.0);
    EXPECT_DOUBLE_EQ(result[0].back().score, 3.0);

    // Raised above the number of cells, so the smaller count below comes from the second condition
    // and not from the limit.
    def.maxShownCount = 100;
    def.combinedCriteria = true;
    // The sixth cell has a mean of exactly -10 and fails, as the comparison is strict.
    def.conditions.append({ 1, 1, GridFeatureCondition::LargerThan, -10.0, 0.0, QColor() });
    GridFeatureSearch combined(grid, GridFeatureCheck(def, {}));
    combined.run(result, nullptr);
    // Combining keeps one list for each condition: the shared markers go into the first and the
    // second stays empty.
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].size(), 5u); // means -5 to -9 above -10, all with fewer than 5 hits
    EXPECT_TRUE(result[1].empty());
}
