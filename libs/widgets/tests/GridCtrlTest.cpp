#include "widgets/grid/GridCtrl.h"
#include "widgets/combos/QColorComboBox.h"
#include "widgets/grid/GridCtrlModel.h"
#include "widgets/grid/TvlDelegate.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::Widgets;

namespace {

class GridCtrlTest : public testing::Test
{
protected:
    GridCtrlTest()
        : tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        grid.resetTable(5, { "Name", "Value" });
        grid.resize(400, 300);
    }

    std::unique_ptr<QWidget> editorFor(int row, int col)
    {
        QStyleOptionViewItem option;
        const QModelIndex index = grid.model()->index(row, col);
        std::unique_ptr<QWidget> editor(
            grid.itemDelegate()->createEditor(grid.viewport(), option, index));
        if (editor)
            grid.itemDelegate()->setEditorData(editor.get(), index);
        return editor;
    }

    GridCtrl grid;
    QAbstractItemModelTester tester;
};

} // namespace

TEST_F(GridCtrlTest, DisplayTexts)
{
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        { 2.5, 2, "2.50" },
        { 2.5, -3, "2.5" },
        { 2.0, -3, "2.0" },
        { 1.23456, -3, "1.235" },
    };
    for (const auto &c : cases) {
        grid.setCellDouble(0, 1, c.value, false, c.decimals, 1.0, -100, 100);
        EXPECT_EQ(grid.cellText(0, 1), c.text) << c.value << " " << c.decimals;
    }
    grid.setCellComboBox(1, 1, 2, { "one", "two" }, { 1, 2 });
    EXPECT_EQ(grid.cellText(1, 1), "two");
    grid.gridModel()->cellAt(1, 1)->value = 7;
    EXPECT_EQ(grid.cellText(1, 1), "7");
    grid.setCellColorComboBox(2, 1, QColor(1, 2, 3));
    EXPECT_EQ(grid.cellText(2, 1), "Black");
    grid.setCellColorComboBox(2, 1, QColor(0xFF, 0, 0));
    EXPECT_EQ(grid.cellText(2, 1), "Red");
    grid.setCellBool(3, 1, "Off", "On", true);
    EXPECT_EQ(grid.cellText(3, 1), "On");
}

TEST_F(GridCtrlTest, ShapeAfterResetAndClear)
{
    grid.resetTable(3, { "A", "B" });
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "B");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toInt(), 1);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(grid.cellKind(r, c), Text);
            EXPECT_EQ(grid.cellText(r, c), "");
        }
    }
    grid.clearTable();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.columnCount(), 0);
    GridCtrlModel labelsOnly(0, 0, { "A" });
    EXPECT_EQ(labelsOnly.columnCount(), 0);
}

TEST_F(GridCtrlTest, SetDataReportsOnlyChanges)
{
    grid.setCellText(1, 0, "x");
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    const QModelIndex index = grid.model()->index(1, 0);
    EXPECT_FALSE(grid.model()->setData(index, QString("x")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(grid.model()->setData(index, QString("y")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(grid.model()->setData(index, 5, Qt::UserRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.cellUserData(1, 0).toInt(), 5);
    EXPECT_FALSE(grid.model()->setData(index, 5, Qt::ToolTipRole));
}

TEST_F(GridCtrlTest, SwapDuplicateRemove)
{
    auto *model = grid.gridModel();
    for (int r = 0; r < 5; ++r)
        grid.setCellText(r, 0, QString::number(r));
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model->swapRows(3, 1));
    ASSERT_EQ(changed.count(), 1);
    const auto from = changed.at(0).at(0).value<QModelIndex>();
    const auto to = changed.at(0).at(1).value<QModelIndex>();
    EXPECT_EQ(from.row(), 1);
    EXPECT_EQ(from.column(), 0);
    EXPECT_EQ(to.row(), 3);
    EXPECT_EQ(to.column(), 1);
    EXPECT_EQ(grid.cellText(1, 0), "3");
    EXPECT_EQ(grid.cellText(3, 0), "1");
    EXPECT_FALSE(model->swapRows(2, 2));
    EXPECT_FALSE(model->swapRows(2, 5));

    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    EXPECT_TRUE(model->duplicateRow(4));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 4);
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.cellText(5, 0), "4");
    EXPECT_FALSE(model->duplicateRow(6));
}

TEST_F(GridCtrlTest, RemoveRowsRemovesExactlyTheCount)
{
    grid.resetTable(10, { "A" });
    for (int r = 0; r < 10; ++r)
        grid.setCellText(r, 0, QString::number(r));
    EXPECT_TRUE(grid.model()->removeRows(0, 5));
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cellText(0, 0), "5");
    // Asking for more rows than there are changes nothing.
    EXPECT_FALSE(grid.model()->removeRows(3, 5));
    EXPECT_FALSE(grid.model()->removeRows(0, 0));
    EXPECT_EQ(grid.rowCount(), 5);
}

TEST_F(GridCtrlTest, SettersOutsideTheTableChangeNothing)
{
    grid.setCellText(5, 0, "x");
    grid.setCellInt(0, -1, 3, false, 1, 0, 10);
    EXPECT_EQ(grid.cellKind(0, 0), Text);
    EXPECT_EQ(grid.cellData(0, 0), QVariant());
    grid.setCellComboBox(0, 0, 9, { "a", "b" }, { 4, 5 });
    EXPECT_EQ(grid.cellData(0, 0).toInt(), 4);
    grid.setCellComboBox(0, 1, 9, {}, {});
    EXPECT_EQ(grid.cellData(0, 1).toInt(), 9);
    EXPECT_GT(grid.model()->data(grid.model()->index(0, 0), Qt::SizeHintRole).toSize().width(), 0);
    grid.setCellBool(0, 0, "no", "yes", false);
    const GridCtrlCell cell = grid.gridModel()->cell(grid.model()->index(0, 0));
    EXPECT_EQ(cell.itemTexts, QStringList({ "no", "yes" }));
    ASSERT_EQ(cell.itemData.size(), 2u);
    EXPECT_EQ(cell.itemData[1], QVariant(true));
}

TEST_F(GridCtrlTest, SetCellDispatchesByKind)
{
    grid.setCell(0, 0, Double, 1.5, false);
    EXPECT_EQ(grid.cellText(0, 0), "1.500");
    grid.setCell(0, 1, Bool, true, true);
    EXPECT_EQ(grid.cellText(0, 1), "True");
    EXPECT_TRUE(grid.isCellReadOnly(0, 1));
    grid.setCell(1, 0, Int, 7, false);
    EXPECT_EQ(grid.cellKind(1, 0), Int);
    grid.setCell(1, 1, 99, 7, false);
    EXPECT_EQ(grid.cellKind(1, 1), Text);
}

TEST_F(GridCtrlTest, SelectionOrderAndRowMoves)
{
    for (int r = 0; r < 5; ++r)
        grid.setCellText(r, 1, QString::number(r));
    int selectionChanges = 0;
    QObject::connect(
        &grid, QOverload<>::of(&GridCtrl::selectionChanged), [&] { ++selectionChanges; });
    grid.selectionModel()->select(
        grid.model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(
        grid.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.selectedRow(), 1);
    EXPECT_EQ(grid.selectedRows(), std::vector<int>({ 4, 1 }));
    EXPECT_EQ(selectionChanges, 2);

    grid.selectRow(3);
    QSignalSpy edited(&grid, &GridCtrl::cellEdited);
    EXPECT_TRUE(grid.moveSelectedRowUp());
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 2);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 1);
    EXPECT_EQ(grid.selectedRow(), 2);
    EXPECT_EQ(grid.cellText(2, 1), "3");

    grid.selectRow(0);
    EXPECT_FALSE(grid.moveSelectedRowUp());
    grid.selectRow(4);
    EXPECT_FALSE(grid.moveSelectedRowDown());
    EXPECT_TRUE(grid.duplicateSelectedRow());
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_TRUE(grid.removeSelectedRow());
    EXPECT_EQ(grid.rowCount(), 5);
    grid.clearSelection();
    EXPECT_EQ(grid.selectedRow(), -1);
    EXPECT_FALSE(grid.duplicateSelectedRow());
    EXPECT_FALSE(grid.removeSelectedRow());
}

TEST_F(GridCtrlTest, RefreshAndResetToFirstItem)
{
    QSignalSpy edited(&grid, &GridCtrl::cellEdited);
    grid.resetCellToFirstItem(0, 0);
    EXPECT_EQ(edited.count(), 0);
    grid.setCellComboBox(2, 0, 5, { "a", "b" }, { 4, 5 });
    grid.resetCellToFirstItem(2, 0);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 2);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 1);
    EXPECT_EQ(grid.cellData(2, 0).toInt(), 4);
    grid.refreshAll();
    EXPECT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.at(1).at(0).toInt(), 0);
}

TEST_F(GridCtrlTest, EditorsFollowTheCellKind)
{
    grid.setCellText(0, 0, "read only", true);
    EXPECT_EQ(editorFor(0, 0), nullptr);
    grid.setCellDouble(0, 1, 2.5, false, -3, 0.5, 0, 10);
    auto editor = editorFor(0, 1);
    auto *spin = qobject_cast<QDoubleSpinBox *>(editor.get());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->decimals(), 3);
    EXPECT_DOUBLE_EQ(spin->singleStep(), 0.5);
    EXPECT_DOUBLE_EQ(spin->value(), 2.5);

    grid.setCellComboBox(1, 0, 4, { "a", "b" }, { 4, 5 }, true);
    grid.gridModel()->cellAt(1, 0)->value = 9;
    editor = editorFor(1, 0);
    auto *box = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->currentIndex(), -1);

    grid.setCellColorComboBox(1, 1, QColor(1, 2, 3), false, true);
    editor = editorFor(1, 1);
    auto *colours = qobject_cast<QColorComboBox *>(editor.get());
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->count(), 38);
    EXPECT_EQ(colours->currentIndex(), -1);

    grid.gridModel()->cellAt(2, 0)->kind = 5;
    EXPECT_EQ(editorFor(2, 0), nullptr);
}

TEST_F(GridCtrlTest, ChoiceEditorsCommitAtOnceNumberEditorsAtTheEnd)
{
    grid.setCellComboBox(0, 0, 4, { "a", "b" }, { 4, 5 });
    grid.setCellDouble(0, 1, 1.0, false, 2, 1.0, 0, 10);
    grid.show();
    QSignalSpy edited(&grid, &GridCtrl::cellEdited);
    grid.edit(grid.model()->index(0, 0));
    auto *box = grid.viewport()->findChild<QComboBox *>();
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(1);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(2).toInt(), 5);

    emit grid.itemDelegate()->closeEditor(box);
    grid.edit(grid.model()->index(0, 1));
    auto *spin = grid.viewport()->findChild<QDoubleSpinBox *>();
    ASSERT_NE(spin, nullptr);
    spin->setValue(3.25);
    EXPECT_EQ(edited.count(), 1);
    emit grid.itemDelegate()->commitData(spin);
    ASSERT_EQ(edited.count(), 2);
    EXPECT_DOUBLE_EQ(grid.cellData(0, 1).toDouble(), 3.25);
}

TEST_F(GridCtrlTest, ScreenshotOfFilledGrid)
{
    grid.resetTable(3, { "Item", "Colour", "Depth", "Used" });
    const QStringList names = { "Port", "Starboard", "Centre" };
    for (int r = 0; r < 3; ++r) {
        grid.setCellText(r, 0, names.at(r));
        grid.setCellColorComboBox(r, 1, QColor(0xFF * (r == 0), 0x80 * (r == 1), 0xFF * (r == 2)));
        grid.setCellDouble(r, 2, 12.5 + r, false, 2, 0.1, 0, 100);
        grid.setCellBool(r, 3, "No", "Yes", r != 1);
    }
    grid.resize(480, 160);
    grid.show();
    grid.refreshAll();
    const QImage image = grid.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString out = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!out.isEmpty())
        image.save(out + "/gridctrl.png");
}
