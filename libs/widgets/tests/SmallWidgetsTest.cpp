#include "widgets/buttons/QDropDownToolButton.h"
#include "widgets/buttons/ToggleToolButton.h"
#include "widgets/combos/QLineTypeComboBox.h"
#include "widgets/combos/QTimeOffsetComboBox.h"
#include "widgets/combos/QToolBarComboBox.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"
#include "widgets/forms/QTableWidgetEx.h"
#include "widgets/forms/QWidgetDialog.h"
#include "widgets/text/DegreesText.h"
#include "testing/ReferenceTool.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace Tvl::Widgets;

TEST(DegreesText, Table)
{
    const struct
    {
        const char *text;
        double degrees;
    } cases[] = {
        { "52:30:00", 52.5 },
        { "-4:15:36", -4.26 },
        { "-0:30:00", -0.5 },
        { "12.5", 12.5 },
        { "", 0.0 },
        { "10:x:30", 10.0 + 30.0 / 3600.0 },
        { "10:75", 11.25 },
        { "52::30", 52.5 },
        { "1:2:3:4", 1.0 + 2.0 / 60.0 + 3.0 / 3600.0 },
    };
    for (const auto &c : cases)
        EXPECT_NEAR(Tvl::SurveyConfig::degreesFromDmsText(c.text), c.degrees, 1e-12) << c.text;
}

TEST(DegreesText, AgreesWithGeoConvert)
{
    const QString geoConvert = QStandardPaths::findExecutable("GeoConvert");
    if (geoConvert.isEmpty())
        TVL_MISSING_TOOL("geographiclib-tools is not installed");
    const QStringList pairs = { "52:30:00 -4:15:36", "12:34:56 -0:30:00", "-33:52:04.8 151:12:36" };
    QProcess process;
    process.start(geoConvert, { "-p", "6" });
    ASSERT_TRUE(process.waitForStarted(10000));
    process.write((pairs.join('\n') + '\n').toLatin1());
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(10000));
    const QStringList lines
        = QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), pairs.size());
    for (int i = 0; i < pairs.size(); ++i) {
        const QStringList texts = pairs.at(i).split(' ');
        const QStringList expected = lines.at(i).split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(expected.size(), 2);
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(
                Tvl::SurveyConfig::degreesFromDmsText(texts.at(j)), expected.at(j).toDouble(), 1e-6)
                << texts.at(j).toStdString();
    }
}

TEST(QDoubleSpinBoxEx, KeepsTheRequestedValue)
{
    QDoubleSpinBoxEx box;
    box.setDecimals(2);
    box.setRange(0, 10);
    box.setValue(1.23456);
    EXPECT_EQ(box.text(), "1.23");
    EXPECT_DOUBLE_EQ(box.value(), 1.23456);
    box.stepBy(1);
    EXPECT_DOUBLE_EQ(box.value(), 2.23);
    box.setSingleStep(0.01);
    box.setValue(1.23456);
    box.stepBy(1);
    EXPECT_DOUBLE_EQ(box.value(), 1.24);
    box.stepBy(-1);
    EXPECT_DOUBLE_EQ(box.value(), 1.23456);
    box.setValue(12.5);
    EXPECT_EQ(box.text(), "10.00");
    EXPECT_DOUBLE_EQ(box.value(), 12.5);
}

TEST(ToggleToolButton, ClickAdvancesAndEmitsTwice)
{
    ToggleToolButton button;
    EXPECT_EQ(button.currentValue(), -1);
    EXPECT_EQ(button.firstAction(), nullptr);
    QAction *actions[3];
    const int values[3] = { 10, 20, 30 };
    for (int i = 0; i < 3; ++i) {
        actions[i] = new QAction(QString::number(values[i]));
        actions[i]->setCheckable(true);
        button.addValueAction(actions[i], values[i]);
    }
    EXPECT_EQ(button.currentValue(), 30);
    std::vector<int> selected;
    QObject::connect(
        &button, &ToggleToolButton::ActionSelected, [&](int v) { selected.push_back(v); });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(selected, std::vector<int>({ 10, 10 }));
    EXPECT_EQ(button.currentValue(), 10);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[2]->isChecked());
    button.setCurrentValue(99);
    EXPECT_EQ(button.currentValue(), 10);
    button.setCurrentAction(actions[1]);
    EXPECT_EQ(button.currentValue(), 20);
    EXPECT_EQ(ToggleToolButton::toggleRole(actions[0]), 2);
    EXPECT_EQ(ToggleToolButton::toggleRole(actions[2]), 1);
    QToolBar bar;
    QAction *plain = bar.addAction("plain");
    EXPECT_EQ(ToggleToolButton::toggleRole(plain), 0);
    // Triggering the third action directly selects it.
    selected.clear();
    actions[2]->trigger();
    EXPECT_EQ(selected, std::vector<int>({ 30 }));
}

TEST(QDropDownToolButton, RepeatsTheChosenAction)
{
    QDropDownToolButton button;
    QMenu menu;
    QAction *a = menu.addAction("A");
    QAction *b = menu.addAction("B");
    QAction *c = menu.addAction("C");
    button.setDropDownMenu(&menu);
    EXPECT_EQ(button.defaultAction(), a);
    int cRuns = 0;
    QObject::connect(c, &QAction::triggered, [&] { ++cRuns; });
    c->trigger();
    EXPECT_EQ(button.defaultAction(), c);
    button.click();
    EXPECT_EQ(cRuns, 2);
    EXPECT_TRUE(button.setActionEnabled(2, false));
    EXPECT_EQ(button.defaultAction(), b);
    EXPECT_FALSE(button.setActionVisible(0, true));
    EXPECT_FALSE(button.setActionText(3, "D"));
    EXPECT_TRUE(button.setActionToolTip(0, "tip"));
    EXPECT_TRUE(button.setActionEnabled(1, false));
    EXPECT_EQ(button.defaultAction(), a);
    EXPECT_TRUE(button.setActionEnabled(0, false));
    EXPECT_EQ(button.defaultAction(), a);
    button.setShowText(true);
    EXPECT_TRUE(button.showsText());
}

TEST(QDropDownToolButton, IconOnlyWidthHint)
{
    QDropDownToolButton button;
    QMenu menu;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    menu.addAction(QIcon(pixmap), "A");
    button.setDropDownMenu(&menu);
    button.setShowText(false);
    // Grow the icon through the heights the tool button's own hint takes.
    std::map<int, int> widths;
    for (int side = 0; side <= 40; ++side) {
        button.setIconSize(QSize(side, side));
        widths[button.QToolButton::sizeHint().height()] = button.sizeHint().width();
    }
    const std::map<int, int> expected = { { 20, 34 }, { 24, 40 } };
    int checked = 0;
    for (const auto &[height, width] : expected) {
        if (widths.count(height)) {
            EXPECT_EQ(widths[height], width) << height;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST(QLineTypeComboBox, EntriesAndSignals)
{
    QLineTypeComboBox box;
    ASSERT_EQ(box.count(), 5);
    EXPECT_EQ(box.currentText(), "Solid");
    EXPECT_EQ(box.currentLineType(), Qt::SolidLine);
    box.setCurrentLineType(Qt::NoPen);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentLineType(), Qt::NoPen);
    std::vector<Qt::PenStyle> activated;
    std::vector<Qt::PenStyle> highlighted;
    QObject::connect(&box, QOverload<Qt::PenStyle>::of(&QLineTypeComboBox::activated),
        [&](Qt::PenStyle s) { activated.push_back(s); });
    QObject::connect(&box, QOverload<Qt::PenStyle>::of(&QLineTypeComboBox::highlighted),
        [&](Qt::PenStyle s) { highlighted.push_back(s); });
    emit box.QComboBox::activated(2);
    emit box.QComboBox::highlighted(1);
    EXPECT_EQ(activated, std::vector<Qt::PenStyle>({ Qt::DotLine }));
    EXPECT_EQ(highlighted, std::vector<Qt::PenStyle>({ Qt::DashLine }));
    box.addItem("no data");
    EXPECT_EQ(box.lineTypeAt(5), Qt::NoPen);
}

TEST(QToolBarComboBox, FontFollowsTheHeight)
{
    QWidget parent;
    QToolBarComboBox box(&parent);
    box.addItem("one");
    box.resize(120, 30);
    parent.show();
    EXPECT_EQ(box.font().pixelSize(), 19);
    EXPECT_EQ(box.iconSize(), QSize(30, 30));
    const int maximum = box.maximumWidth();
    box.setMaximumWidth(500);
    box.resize(200, 30);
    EXPECT_EQ(box.maximumWidth(), 500);
    EXPECT_NE(maximum, QWIDGETSIZE_MAX);
}

TEST(QTimeOffsetComboBox, TextsToSeconds)
{
    const struct
    {
        const char *text;
        double seconds;
    } cases[] = {
        { "5.5", 19800 },
        { "UTC+01:30", 5400 },
        { "utc-03:30", -12600 },
        { "-00:30", -1800 },
        { "1:2:3", 0 },
        { "", 0 },
        { "abc", 0 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(QTimeOffsetComboBox::offsetSecondsFromText(c.text), c.seconds) << c.text;
}

TEST(QTimeOffsetComboBox, ShowsListEntriesOrTypedOffsets)
{
    QTimeOffsetComboBox box(false, 0.0, nullptr);
    ASSERT_GT(box.count(), 0);
    EXPECT_EQ(box.currentData().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(box.offsetSeconds(), 0.0);
    box.setOffsetSeconds(1234);
    EXPECT_EQ(box.currentText(), "+00:20");
    box.setShowUtc(true);
    EXPECT_EQ(box.currentText(), "UTC+00:20");
    box.setOffsetSeconds(-7200);
    const int entry = box.findData(-7200.0);
    if (entry >= 0)
        EXPECT_EQ(box.currentIndex(), entry);
    else
        EXPECT_EQ(box.currentText(), "UTC-02:00");
    EXPECT_DOUBLE_EQ(box.offsetSeconds(), -7200.0);
}

TEST(QTableWidgetEx, RowOperations)
{
    QTableWidgetEx table(
        nullptr, QTableWidgetEx::AutoResizeColumns | QTableWidgetEx::KeepSelectionColors);
    table.setColumnCount(2);
    table.setRowCount(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            table.setItem(r, c, new QTableWidgetItem(QString::number(r * 2 + c)));
    table.selectRows({ 3, 1 });
    EXPECT_EQ(table.selectedRows(), std::vector<int>({ 1, 3 }));
    table.selectionModel()->select(table.model()->index(0, 0), QItemSelectionModel::Select);
    EXPECT_EQ(table.selectedRows(), std::vector<int>({ 1, 3 }));
    table.saveSelection();
    table.selectRows({});
    EXPECT_TRUE(table.selectedRows().empty());
    table.restoreSelection();
    EXPECT_EQ(table.selectedRows(), std::vector<int>({ 1, 3 }));

    QSignalSpy changed(&table, &QTableWidget::itemSelectionChanged);
    table.blockSignals(true);
    table.removeAllRows();
    EXPECT_TRUE(table.signalsBlocked());
    table.blockSignals(false);
    table.setRowCount(2);
    table.selectSingleRow(1);
    changed.clear();
    table.removeAllRows();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(table.signalsBlocked());
}

// Every cell of each named row is selected, nothing else, the current cell is cleared, and the
// table reports one change of selection however many rows are named.
TEST(QTableWidgetEx, SelectRowsSelectsEveryCellOfTheRowsInOneChange)
{
    QTableWidgetEx table;
    table.setColumnCount(3);
    table.setRowCount(8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            table.setItem(r, c, new QTableWidgetItem(QString::number(r * 3 + c)));
    // A cell that is not enabled (a line in use) is never reported as selected.
    table.item(5, 1)->setFlags(table.item(5, 1)->flags() & ~Qt::ItemIsEnabled);
    table.setCurrentCell(7, 2);
    table.selectionModel()->select(table.model()->index(0, 0), QItemSelectionModel::Select);
    QSignalSpy changed(&table, &QTableWidget::itemSelectionChanged);

    table.selectRows({ 6, 1, 2, 5, 2, 12, -1 });
    EXPECT_EQ(changed.count(), 1);
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex &index : table.selectionModel()->selectedIndexes())
        cells.insert({ index.row(), index.column() });
    const std::set<std::pair<int, int>> expected { { 1, 0 }, { 1, 1 }, { 1, 2 }, { 2, 0 },
        { 2, 1 }, { 2, 2 }, { 5, 0 }, { 5, 2 }, { 6, 0 }, { 6, 1 }, { 6, 2 } };
    EXPECT_EQ(cells, expected);
    EXPECT_FALSE(table.selectionModel()->currentIndex().isValid());
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(table.selectionModel()->isSelected(table.model()->index(r, c)),
                r == 1 || r == 2 || r == 5 || r == 6)
                << r << "," << c;

    table.selectRows({});
    EXPECT_TRUE(table.selectionModel()->selectedIndexes().isEmpty());
}

TEST(QWidgetDialog, ButtonsAndVeto)
{
    QTemporaryDir dir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    {
        QWidgetDialog dialog(
            "Test", new QLineEdit, nullptr, QWidgetDialog::Close | QWidgetDialog::SaveAs);
        auto *box = dialog.findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->buttons().size(), 2);
        QPushButton *saveAs = box->button(QDialogButtonBox::SaveAll);
        ASSERT_NE(saveAs, nullptr);
        EXPECT_EQ(saveAs->text(), "Save As...");
        dialog.show();
        saveAs->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.saveAsRequested());
    }
    {
        QWidgetDialog dialog(
            "Test", new QLineEdit, nullptr, QWidgetDialog::Ok | QWidgetDialog::Revert);
        dialog.setGeometryKey("TestDriverDialog");
        QObject::connect(&dialog, &QWidgetDialog::onAccept, [](bool *go) { *go = false; });
        QSignalSpy reverted(&dialog, &QWidgetDialog::onRevertBtn);
        dialog.show();
        auto *box = dialog.findChild<QDialogButtonBox *>();
        box->button(QDialogButtonBox::Reset)->click();
        EXPECT_EQ(reverted.count(), 1);
        box->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(QSettings().contains("TestDriverDialog/geometry"));
        dialog.setGeometry(40, 50, 333, 222);
        dialog.reject();
        EXPECT_TRUE(QSettings().contains("TestDriverDialog/geometry"));
    }
    QWidgetDialog again("Test", new QLineEdit, nullptr, QWidgetDialog::Ok);
    again.setGeometryKey("TestDriverDialog");
    EXPECT_EQ(again.size(), QSize(333, 222));
}
