/*
 * Checks the outline search on small grids built by hand, then the dialog that reports a found
 * outline. The grids have 1 m cells starting at the origin, so expected edges and areas can be
 * read straight from the cell indexes. The search tests call run() with a clicked position and
 * then look at outline(). The dialog test uses a fixture that sends QSettings to a temporary
 * folder, because its subject is what one dialog leaves behind for the next.
 */
#include "areas/DiaDetectGridOutline.h"
#include "areas/GridOutlineSearch.h"

#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 1 m cells from the origin; filled cells given as (column, row).
void fill(Tvl::Grid::Grid &grid, const std::vector<std::pair<int, int>> &cells)
{
    // The added 0.5 puts the point in the middle of its cell; a point on a cell edge would leave
    // the choice of cell to rounding.
    Tvl::Grid::GridUpdater updater(grid, 0);
    for (const auto &[c, r] : cells)
        updater.addPoint(c + 0.5, r + 0.5, -5.0);
}

// Cells run from c0 to c0 + size - 1, so square(3, 3, 3) covers columns and rows 3 to 5 and its
// outer edge lies at 6.
std::vector<std::pair<int, int>> square(int c0, int r0, int size)
{
    std::vector<std::pair<int, int>> cells;
    for (int c = c0; c < c0 + size; ++c)
        for (int r = r0; r < r0 + size; ++r)
            cells.emplace_back(c, r);
    return cells;
}

Tvl::Math::PolyLine3D numbered(int count)
{
    Tvl::Math::PolyLine3D line;
    for (int i = 0; i < count; ++i)
        line.addPoint(Tvl::Math::Point3D(i, 0.0, 0.0));
    return line;
}

// Redirects the default QSettings to an INI file below dir. The names, format and path have to be
// set before the first QSettings() is constructed, since the default constructor picks its store
// from them.
class DiaDetectGridOutlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TvlTest"));
        QCoreApplication::setApplicationName(QStringLiteral("GridOutlineTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
    }
    QTemporaryDir dir;
};

} // namespace

TEST(GridOutlineSearch, EmptyOrOutsideClicksFindNothing)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(0.0, 0.0, 1.0, false);
    fill(grid, square(0, 0, 3));
    // The filled block ends at x = 3 and y = 3. The third click is in one of its rows but beyond
    // its right edge.
    for (const auto &[x, y] : { std::pair { 10.5, 10.5 }, { -50.0, 3.0 }, { 5.5, 0.5 } }) {
        GridOutlineSearch search(grid, 0);
        EXPECT_EQ(search.run(x, y, nullptr), GridOutlineSearch::EmptyCell) << x;
        EXPECT_TRUE(search.outline().isEmpty());
    }
}

TEST(GridOutlineSearch, CornerNeighboursStayApartAndHolesStayHoles)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(0.0, 0.0, 1.0, false);
    auto cells = square(0, 0, 3);
    for (const auto &cell : square(3, 3, 3)) // touches the first at the corner (3, 3)
        cells.push_back(cell);
    auto ring = square(10, 0, 5);
    // The cell must be in the list, because erasing the end iterator is undefined. Columns 10 to
    // 14 and rows 0 to 4 do contain (12, 2).
    ring.erase(std::find(ring.begin(), ring.end(), std::pair { 12, 2 })); // a hole in the middle
    cells.insert(cells.end(), ring.begin(), ring.end());
    fill(grid, cells);

    GridOutlineSearch first(grid, 0);
    ASSERT_EQ(first.run(0.5, 0.5, nullptr), GridOutlineSearch::Found);
    const Tvl::Math::Rect2D box = first.outline().boundingRect();
    EXPECT_DOUBLE_EQ(box.left, 0.0);
    EXPECT_DOUBLE_EQ(box.right, 3.0);
    // min and max keep the check independent of whether top or bottom holds the larger y.
    EXPECT_DOUBLE_EQ(std::min(box.top, box.bottom), 0.0);
    EXPECT_DOUBLE_EQ(std::max(box.top, box.bottom), 3.0);
    // Joining the two blocks through their shared corner would give 18 here and a right edge of 6.
    EXPECT_DOUBLE_EQ(first.outline().area(), 9.0);

    GridOutlineSearch holed(grid, 0);
    ASSERT_EQ(holed.run(10.5, 4.5, nullptr), GridOutlineSearch::Found);
    EXPECT_DOUBLE_EQ(holed.outline().area(), 25.0); // the exterior ring only
    EXPECT_DOUBLE_EQ(holed.outline().boundingRect().left, 10.0);
}

TEST(GridOutlineSearch, TooLittleMemoryTracesAWindowAroundTheClick)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(0.0, 0.0, 1.0, false);
    fill(grid, square(0, 0, 40));
    GridOutlineSearch search(grid, 0);
    // In integers 1600 / 3 is 533, and the added 1 makes 534, three quarters of which is 400.5.
    // With 533 it would be 399.75, too little for 400 cells.
    search.setAvailableMemory(400 * 4 / 3 + 1); // three quarters: a 20 x 20 window
    ASSERT_EQ(search.run(20.5, 20.5, nullptr), GridOutlineSearch::MemoryLimited);
    const Tvl::Math::Rect2D box = search.outline().boundingRect();
    // The clicked cell 20 has ten window cells to its left and nine to its right, as an even width
    // can't be centred on a cell.
    EXPECT_DOUBLE_EQ(box.left, 10.0);
    EXPECT_DOUBLE_EQ(box.right, 30.0);
    EXPECT_DOUBLE_EQ(search.outline().area(), 400.0);
}

TEST(GridOutlineSearch, ReductionByPercent)
{
    // The kept counts are not plain percentages: 1 percent off 100 points is expected to leave 50,
    // and 334 of 1000 matches taking every third point from the first.
    const struct {
        int count;
        int percent;
        uint32_t kept;
    } cases[] = { { 50, 99, 50 }, { 100, 1, 50 }, { 1000, 50, 334 }, { 10, 0, 10 } };
    for (const auto &c : cases)
        EXPECT_EQ(GridOutlineSearch::reduced(numbered(c.count), c.percent).count(), c.kept) << c.count;
}

TEST_F(DiaDetectGridOutlineTest, FirstUseAndRememberedOnlyOnSave)
{
    {
        DiaDetectGridOutline dialog(1234);
        EXPECT_EQ(dialog.findChild<QLabel *>("lbDetectInfo")->text(), "Detected a Grid Outline with 1234 Points.");
        EXPECT_TRUE(dialog.isSetAsSurveyBoundary());
        auto *reduce = dialog.findChild<QCheckBox *>("cbReducePoints");
        auto *spin = dialog.findChild<QSpinBox *>("spReduction");
        EXPECT_FALSE(reduce->isChecked());
        EXPECT_FALSE(spin->isEnabled());
        EXPECT_EQ(spin->value(), 50);
        EXPECT_EQ(dialog.reductionPercentage(), 0);
        // click() acts as a user would and emits clicked() as well as toggled(), which
        // setChecked() does not.
        reduce->click();
        EXPECT_TRUE(spin->isEnabled());
        spin->setValue(30);
        EXPECT_EQ(dialog.reductionPercentage(), 30);
        dialog.reject();
    }
    EXPECT_TRUE(QSettings().contains("DiaDetectGridOutline/geometry"));
    EXPECT_FALSE(QSettings().contains("DiaDetectGridOutline/ReductionEnabled"));
    {
        DiaDetectGridOutline dialog(10);
        // The 30 set in the rejected dialog must not show up here.
        EXPECT_EQ(dialog.reductionPercentage(), 0);
        dialog.findChild<QCheckBox *>("cbReducePoints")->click();
        dialog.findChild<QSpinBox *>("spReduction")->setValue(30);
        dialog.findChild<QCheckBox *>("cbSetAsSurveyBoundary")->click();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    DiaDetectGridOutline again(10);
    EXPECT_EQ(again.reductionPercentage(), 30);
    EXPECT_FALSE(again.isSetAsSurveyBoundary());
}
