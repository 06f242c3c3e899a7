/*
 * Checks the text and label state that StatusBar derives from a position, grid cells, a cell size
 * and a selected line. The position and cell texts come from static functions, so those tests need
 * only values or a small grid read back through one ToolCellFinder per layer. The last test drives
 * a single bar step by step, where a check depends on the calls before it.
 */
#include "shell/StatusBar.h"

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "widgets/bars/QColorLabel.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

Tvl::Data::PingBeam sounding(double x, double y, double z, bool rejected)
{
    Tvl::Data::PingBeam beam;
    beam.easting = x;
    beam.northing = y;
    beam.height = z;
    beam.flags = rejected ? 0x01 : 0x00;
    return beam;
}

} // namespace

TEST(StatusBarTest, PositionTextEndsAfterTheNorthingWithoutAPlannedLine)
{
    // DBL_MAX for both line values and an empty name leave the line part out. Numbers are rounded
    // to two decimals: 512345.678 reads 512345.68.
    EXPECT_EQ(StatusBar::positionText(512345.678, 5801234.5, DBL_MAX, DBL_MAX, QString()),
        QStringLiteral("E: 512345.68   N: 5801234.50"));
    EXPECT_EQ(StatusBar::positionText(10.0, 20.0, -1.234, 150.0, QStringLiteral("L1")),
        QStringLiteral("E: 10.00   N: 20.00, Line:L1 ") + QChar(0x0394)
            + QStringLiteral("X:-1.23 MP:150.00"));
}

TEST(StatusBarTest, CellTexts)
{
    Tvl::Grid::Grid grid;
    grid.setOrigin(64.0, 64.0, 1.0, false);
    // Cells are 1 m wide, so the two rejected soundings share the cell from (10, 10) to (11, 11)
    // and the accepted pair shares its eastern neighbour. Layer 1 holds one reference sounding in
    // that neighbour.
    grid.layer(0)->addValue(sounding(10.5, 10.5, -3.0, true));
    grid.layer(0)->addValue(sounding(10.4, 10.6, -3.2, true));
    grid.layer(0)->addValue(sounding(11.5, 10.5, -4.0, false));
    grid.layer(0)->addValue(sounding(11.4, 10.5, -5.0, false));
    grid.layer(1)->addValue(sounding(11.5, 10.5, -4.25, false));
    Tvl::Grid::ToolCellFinder finder(grid, 0);
    Tvl::Grid::ToolCellFinder references(grid, 1);

    EXPECT_EQ(
        StatusBar::cellText(nullptr, nullptr, nullptr, nullptr, 1), QStringLiteral("No Grid Data"));
    // A cell of rejected soundings alone still exists for the finder; its text gives their number
    // in place of a mean.
    const std::shared_ptr<Tvl::Grid::Cell> rejectsOnly = finder.valueAt(10.5, 10.5);
    ASSERT_TRUE(rejectsOnly);
    EXPECT_EQ(StatusBar::cellText(rejectsOnly.get(), nullptr, nullptr, nullptr, 1),
        QStringLiteral("Rejected:2"));

    const std::shared_ptr<Tvl::Grid::Cell> cell = finder.valueAt(11.5, 10.5);
    const std::shared_ptr<Tvl::Grid::Cell> reference = references.valueAt(11.5, 10.5);
    ASSERT_TRUE(cell && reference);
    const QString plain = StatusBar::cellText(cell.get(), nullptr, nullptr, nullptr, 10);
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Mean:-4.50"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("Diff"))) << plain.toStdString();
    // Mean -4.5 less the reference's -4.25.
    const QString diff = StatusBar::cellText(cell.get(), reference.get(), nullptr, nullptr, 10);
    EXPECT_TRUE(diff.startsWith(QStringLiteral("Mean:-4.50  Diff(M):-0.25"))) << diff.toStdString();
    // The count is expected only when the cell's attribute mask has bit 16 set.
    if (cell->attributeMask() & 16) {
        EXPECT_TRUE(diff.contains(QStringLiteral("  Count:2")));
    }
}

TEST(StatusBarTest, CellSizeAndTheSelectedLineAroundAProgress)
{
    StatusBar bar;
    bar.setCellSize(0.5, true, true, true, 1);
    EXPECT_EQ(bar.cellSizeText(), QStringLiteral("Cell Size: 0.50,I,Ref,CC"));
    bar.setCellSize(1.0, false, false, false, 1);
    EXPECT_EQ(bar.cellSizeText(), QStringLiteral("Cell Size: 1.00"));

    bar.setSelectedLine(QStringLiteral("line 3"), 3, Qt::red);
    EXPECT_TRUE(bar.selectedLineLabel()->isSwatchVisible());
    // Index -1 hides the swatch even though a colour is passed.
    bar.setSelectedLine(QStringLiteral("kept"), -1, Qt::red);
    EXPECT_FALSE(bar.selectedLineLabel()->isSwatchVisible());
    bar.setSelectedLine(QStringLiteral("line 3"), 3, Qt::red);
    // Qt reports a child as visible only while its window is shown, so without this call the later
    // isVisible checks could not hold.
    bar.show();
    bar.showProgress(false);
    EXPECT_FALSE(bar.selectedLineLabel()->isVisible());
    bar.hideProgress();
    EXPECT_TRUE(bar.selectedLineLabel()->isVisible());
    EXPECT_TRUE(bar.selectedLineLabel()->isSwatchVisible());
}
