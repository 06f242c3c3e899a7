#include "widgets/grid/GridCtrl.h"

#include "widgets/combos/QColorComboBox.h"
#include "widgets/detail/UtilStandIns.h"
#include "widgets/grid/GridCtrlModel.h"
#include "widgets/grid/TvlDelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <limits>

namespace Tvl::Widgets {

GridCtrl::GridCtrl(QWidget *parent)
    : QTableView(parent)
    , m_model(std::make_unique<GridCtrlModel>())
    , m_delegate(std::make_unique<TvlDelegate>())
{
    setModel(m_model.get());
    setItemDelegate(m_delegate.get());
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        QOverload<>::of(&GridCtrl::selectionChanged));
    detail::keepSelectionColors(this);
}

GridCtrl::~GridCtrl()
{
    // The view lets go of the model while the delegate still serves it.
    setModel(nullptr);
}

void GridCtrl::clearTable()
{
    m_model->reset(0, 0, QStringList());
}

void GridCtrl::resetTable(int rows, const QStringList &labels)
{
    m_model->reset(rows, labels.size(), labels);
}

int GridCtrl::rowCount() const
{
    return m_model->rowCount();
}

int GridCtrl::columnCount() const
{
    return m_model->columnCount();
}

void GridCtrl::setCellComboBox(int row, int col, const QVariant &value, const QStringList &texts,
    const std::vector<QVariant> &data, bool readOnly)
{
    setCellComboBox(row, col, value, texts, data, {}, readOnly);
}

void GridCtrl::setCellComboBox(int row, int col, const QVariant &value, const QStringList &texts,
    const std::vector<QVariant> &data, const std::vector<QIcon> &icons, bool readOnly)
{
    GridCtrlCell *cell = m_model->cellAt(row, col);
    if (!cell)
        return;
    cell->kind = ComboBox;
    const bool known = std::find(data.begin(), data.end(), value) != data.end();
    cell->value = (!known && !data.empty()) ? data.front() : value;
    cell->readOnly = readOnly;
    cell->itemTexts = texts;
    cell->itemData = data;
    cell->itemIcons = icons;
    QComboBox sizing(this);
    sizing.addItems(texts);
    cell->widthHint = sizing.sizeHint().width();
}

void GridCtrl::setCellColorComboBox(
    int row, int col, const QColor &color, bool readOnly, bool allowTransparent)
{
    GridCtrlCell *cell = m_model->cellAt(row, col);
    if (!cell)
        return;
    cell->kind = ColorComboBox;
    cell->value = color;
    cell->readOnly = readOnly;
    cell->allowTransparent = allowTransparent;
    cell->itemTexts.clear();
    cell->itemData.clear();
    cell->itemIcons.clear();
    QColorComboBox sizing(this);
    sizing.setStandardColors(true);
    cell->widthHint = sizing.sizeHint().width();
}

void GridCtrl::setCellText(int row, int col, const QString &text, bool readOnly)
{
    GridCtrlCell *cell = m_model->cellAt(row, col);
    if (!cell)
        return;
    cell->kind = Text;
    cell->value = text;
    cell->readOnly = readOnly;
    cell->itemTexts.clear();
    cell->itemData.clear();
}

void GridCtrl::setCellDouble(int row, int col, double value, bool readOnly, int decimals,
    double step, double minimum, double maximum)
{
    GridCtrlCell *cell = m_model->cellAt(row, col);
    if (!cell)
        return;
    cell->kind = Double;
    cell->value = value;
    cell->readOnly = readOnly;
    cell->decimals = decimals;
    cell->step = step;
    cell->minimum = minimum;
    cell->maximum = maximum;
    cell->itemTexts.clear();
    cell->itemData.clear();
}

void GridCtrl::setCellInt(
    int row, int col, int value, bool readOnly, int step, int minimum, int maximum)
{
    GridCtrlCell *cell = m_model->cellAt(row, col);
    if (!cell)
        return;
    cell->kind = Int;
    cell->value = value;
    cell->readOnly = readOnly;
    cell->step = step;
    cell->minimum = minimum;
    cell->maximum = maximum;
    cell->itemTexts.clear();
    cell->itemData.clear();
}

void GridCtrl::setCellBool(int row, int col, const QString &falseText, const QString &trueText,
    bool checked, bool readOnly)
{
    GridCtrlCell *cell = m_model->cellAt(row, col);
    if (!cell)
        return;
    cell->kind = Bool;
    cell->value = checked;
    cell->readOnly = readOnly;
    cell->itemTexts = QStringList { falseText, trueText };
    cell->itemData = { QVariant(false), QVariant(true) };
}

void GridCtrl::setCell(int row, int col, int kind, const QVariant &value, bool readOnly,
    const QStringList &texts, const std::vector<QVariant> &data)
{
    switch (kind) {
    case ComboBox:
        setCellComboBox(row, col, value, texts, data, readOnly);
        break;
    case ColorComboBox:
        setCellColorComboBox(row, col, value.value<QColor>(), readOnly, false);
        break;
    case Text:
        setCellText(row, col, value.toString(), readOnly);
        break;
    case Double:
        setCellDouble(row, col, value.toDouble(), readOnly, 3, 1.0,
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
        break;
    case Int:
        setCellInt(row, col, value.toInt(), readOnly, 1, std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max());
        break;
    case Bool:
        if (texts.size() >= 2)
            setCellBool(row, col, texts.first(), texts.last(), value.toBool(), readOnly);
        else
            setCellBool(row, col, tr("False"), tr("True"), value.toBool(), readOnly);
        break;
    default:
        break;
    }
}

void GridCtrl::setCellIcon(int row, int col, const QIcon &icon)
{
    if (GridCtrlCell *cell = m_model->cellAt(row, col))
        cell->icon = icon;
}

QIcon GridCtrl::cellIcon(int row, int col) const
{
    const GridCtrlCell *cell = m_model->cellAt(row, col);
    return cell ? cell->icon : QIcon();
}

void GridCtrl::setCellColor(int row, int col, const QColor &color)
{
    if (GridCtrlCell *cell = m_model->cellAt(row, col)) {
        cell->background = color;
        cell->hasBackground = true;
    }
}

void GridCtrl::setCellToolTip(int row, int col, const QString &toolTip)
{
    if (GridCtrlCell *cell = m_model->cellAt(row, col))
        cell->toolTip = toolTip;
}

QVariant GridCtrl::cellData(int row, int col) const
{
    const GridCtrlCell *cell = m_model->cellAt(row, col);
    return cell ? cell->value : QVariant();
}

QString GridCtrl::cellText(int row, int col) const
{
    return m_model->data(m_model->index(row, col), Qt::DisplayRole).toString();
}

int GridCtrl::cellKind(int row, int col) const
{
    const GridCtrlCell *cell = m_model->cellAt(row, col);
    return cell ? cell->kind : -1;
}

bool GridCtrl::isCellReadOnly(int row, int col) const
{
    const GridCtrlCell *cell = m_model->cellAt(row, col);
    return cell ? cell->readOnly : true;
}

void GridCtrl::setCellUserData(int row, int col, const QVariant &data)
{
    m_model->setData(m_model->index(row, col), data, Qt::UserRole);
}

QVariant GridCtrl::cellUserData(int row, int col) const
{
    return m_model->data(m_model->index(row, col), Qt::UserRole);
}

void GridCtrl::resetCellToFirstItem(int row, int col)
{
    GridCtrlCell *cell = m_model->cellAt(row, col);
    if (!cell || cell->itemData.empty())
        return;
    cell->value = cell->itemData.front();
    refreshRow(row);
}

void GridCtrl::dataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    const int row = topLeft.row();
    const int col = bottomRight.column();
    emit cellEdited(row, col, cellData(row, col));
}

void GridCtrl::refreshRow(int row)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    dataChanged(m_model->index(row, 0), m_model->index(row, columnCount() - 1));
}

void GridCtrl::refreshAll()
{
    if (rowCount() == 0 || columnCount() == 0)
        return;
    dataChanged(m_model->index(0, 0), m_model->index(rowCount() - 1, columnCount() - 1));
}

int GridCtrl::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.last().row();
}

std::vector<int> GridCtrl::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        if (std::find(rows.begin(), rows.end(), index.row()) == rows.end())
            rows.push_back(index.row());
    }
    return rows;
}

bool GridCtrl::moveSelectedRowUp()
{
    const int r = selectedRow();
    if (r <= 0)
        return false;
    if (!m_model->swapRows(r, r - 1))
        return false;
    selectRow(r - 1);
    return true;
}

bool GridCtrl::moveSelectedRowDown()
{
    const int r = selectedRow();
    if (r == -1 || r + 1 == rowCount())
        return false;
    if (!m_model->swapRows(r, r + 1))
        return false;
    selectRow(r + 1);
    return true;
}

bool GridCtrl::duplicateSelectedRow()
{
    const int r = selectedRow();
    if (r == -1)
        return false;
    if (!m_model->duplicateRow(r))
        return false;
    selectRow(r);
    return true;
}

bool GridCtrl::removeSelectedRow()
{
    const int r = selectedRow();
    if (r == -1)
        return false;
    return m_model->removeRows(r, 1);
}

} // namespace Tvl::Widgets
