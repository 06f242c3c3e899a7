/*
 * Shows colour stops as table rows, with the value as text in column 0 and a colour editor widget
 * in column 1. Filling goes through setColorMap() and fillRow() with signals blocked; user changes
 * end in announce(), which rebuilds the map from the rows and emits it. One mode box sets the
 * blend flag for all stops together.
 */
#include "view/colorwidgets/WidgetColorStopList.h"

#include "ui_WidgetColorStopList.h"
#include "util/widgets/AppCursor.h"
#include "util/widgets/WidgetUtils.h"
#include "view/colorwidgets/ColorWidgetResources.h"
#include "view/colorwidgets/WidgetColorStopEditor.h"
#include "widgets/combos/QColorComboBox.h"

#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace Tvl::View {

namespace {

// Two decimals are also the precision of the map, since colorMap() parses this text: 1.237 is
// shown and returned as 1.24.
QString valueText(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

WidgetColorStopList::WidgetColorStopList(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetColorStopList>())
{
    registerColorWidgetResources();
    ui->setupUi(this);
    // The bool stored with each entry is what isSmoothed() reads and what setColorMap() searches
    // for.
    ui->cmbColorMode->addItem(tr("Single Color Levels"), false);
    ui->cmbColorMode->addItem(tr("Smoothed Color Levels"), true);
    ui->cmbColorMode->setCurrentIndex(1);
    QHeaderView *header = ui->tableSegments->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->tableSegments->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Util::keepSelectionColors(this);

    connect(ui->cmbColorMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &WidgetColorStopList::onColorModeChanged);
    connect(ui->tableSegments, &QTableWidget::cellChanged, this, &WidgetColorStopList::onCellChanged);
    connect(ui->btnInsert, &QToolButton::clicked, this, &WidgetColorStopList::insertStop);
    connect(ui->btnRemove, &QToolButton::clicked, this, &WidgetColorStopList::removeStops);
    connect(ui->btnExplore, &QToolButton::clicked, this, &WidgetColorStopList::exploreButtonPressed);
    connect(ui->btnInvertOrder, &QToolButton::clicked, this, &WidgetColorStopList::invertButtonPressed);
}

WidgetColorStopList::~WidgetColorStopList() = default;

bool WidgetColorStopList::isSmoothed() const
{
    return ui->cmbColorMode->currentData().toBool();
}

void WidgetColorStopList::setColorMap(const ColorMap &map)
{
    AppUtil::setWaitCursor();
    {
        const QSignalBlocker blocker(ui->cmbColorMode);
        // The mode is set before the rows are filled because isSmoothed() is asked again below.
        ui->cmbColorMode->setCurrentIndex(ui->cmbColorMode->findData(map.stops.isMostlyBlended()));
    }
    // New rows should not offer the colours of earlier maps.
    Widgets::QColorComboBox::clearUserColors();
    {
        const QSignalBlocker blocker(ui->tableSegments);
        ui->tableSegments->setRowCount(0);
        ColorStopList stops = map.stops;
        stops.sortDescending();
        ui->tableSegments->setRowCount(static_cast<int>(stops.size()));
        for (int r = 0; r < static_cast<int>(stops.size()); ++r)
            fillRow(r, stops[r]);
        // In single-colour mode the lowest stop's colour can't be edited.
        if (!isSmoothed() && !stops.empty())
            editorAt(static_cast<int>(stops.size()) - 1)->setEnabled(false);
    }
    AppUtil::restoreCursor();
}

// The row must exist and the caller must have blocked the table's signals, or setItem() would set
// off onCellChanged() before the row has its editor. The table takes ownership of the item and the
// editor.
void WidgetColorStopList::fillRow(int row, const ColorStop &stop)
{
    qDebug() << "fillrow" << row << ui->tableSegments->rowCount();
    ui->tableSegments->setItem(row, 0, new QTableWidgetItem(valueText(stop.value)));
    auto *editor = new WidgetColorStopEditor(this);
    ui->tableSegments->setCellWidget(row, 1, editor);
    connect(editor, &WidgetColorStopEditor::modifiedColor, this, &WidgetColorStopList::announce);
    // Setting the first colour isn't a user change; without the blocker it would announce a map in
    // the middle of filling.
    const QSignalBlocker blocker(editor);
    editor->setColor(stop.color);
}

WidgetColorStopEditor *WidgetColorStopList::editorAt(int row) const
{
    return qobject_cast<WidgetColorStopEditor *>(ui->tableSegments->cellWidget(row, 1));
}

ColorMap WidgetColorStopList::colorMap() const
{
    ColorStopList stops;
    const bool blend = isSmoothed();
    for (int r = 0; r < ui->tableSegments->rowCount(); ++r) {
        const QTableWidgetItem *item = ui->tableSegments->item(r, 0);
        // A row without an item hasn't been filled yet, so the map ends there.
        if (!item)
            break;
        const WidgetColorStopEditor *editor = editorAt(r);
        stops.addStop(item->text().toDouble(), editor ? editor->color() : QColor(), blend);
    }
    ColorMap map;
    map.stops = stops;
    return map;
}

void WidgetColorStopList::announce()
{
    emit modified(colorMap());
}

void WidgetColorStopList::onColorModeChanged()
{
    // Refilling the table brings the last row's editor into the state that fits the new mode.
    setColorMap(colorMap());
    announce();
}

void WidgetColorStopList::onCellChanged(int row, int column)
{
    if (column != 0)
        return;
    QTableWidgetItem *item = ui->tableSegments->item(row, 0);
    if (!item)
        return;
    {
        // Rewriting the text would raise cellChanged again and come back here. Text that isn't a
        // number parses as 0 and becomes "0.00".
        const QSignalBlocker blocker(ui->tableSegments);
        item->setText(valueText(item->text().toDouble()));
    }
    announce();
}

QList<int> WidgetColorStopList::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : ui->tableSegments->selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

void WidgetColorStopList::insertStop()
{
    const QList<int> selected = selectedRows();
    // The new row goes above the last selected one, or to the end without a selection.
    const int a = selected.isEmpty() ? ui->tableSegments->rowCount() : selected.last();
    const ColorStopList stops = colorMap().stops;
    const int n = static_cast<int>(stops.size());
    ColorStop stop;
    if (a < n) {
        stop = stops[a];
        // The new stop copies the colour of the row it pushes down and takes the middle value.
        // With 30, 20, 10 and row 1 selected it gets 25; above row 0 it gets 31, and appended at
        // the end 9. In an empty table it is a default stop.
        stop.value = a == 0 ? stops[0].value + 1.0 : (stops[a].value + stops[a - 1].value) / 2.0;
    } else if (n > 0) {
        stop = stops[n - 1];
        stop.value -= 1.0;
    }
    {
        const QSignalBlocker blocker(ui->tableSegments);
        ui->tableSegments->insertRow(a);
        fillRow(a, stop);
    }
    if (!selected.isEmpty())
        ui->tableSegments->selectRow(a);
    announce();
}

void WidgetColorStopList::removeStops()
{
    const QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    QList<int> sorted = selected;
    // The selection model gives no sorted order. Removing from the bottom up keeps the remaining
    // row numbers valid: for rows 1 and 3, removing 1 first would turn 3 into 2.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    for (int row : sorted)
        ui->tableSegments->removeRow(row);
    const int rows = ui->tableSegments->rowCount();
    // The selection stays near the removed place, limited to the last row left, so that repeated
    // removing works.
    if (rows > 0)
        ui->tableSegments->selectRow(std::min(selected.last(), rows - 1));
    announce();
}

} // namespace Tvl::View
