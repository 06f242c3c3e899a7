#include "widgets/forms/QTableWidgetEx.h"

#include "widgets/detail/UtilStandIns.h"

#include <algorithm>

namespace Tvl::Widgets {

QTableWidgetEx::QTableWidgetEx(QWidget *parent, int flags)
    : QTableWidget(parent)
{
    applyTableFlags(this, flags);
}

void QTableWidgetEx::applyTableFlags(QWidget *widget, int flags)
{
    if (!widget)
        return;
    if (flags & AutoResizeColumns)
        detail::installColumnResizer(widget);
    if (flags & KeepSelectionColors)
        detail::keepSelectionColors(widget);
}

void QTableWidgetEx::removeAllRows()
{
    const bool blockedHere = !signalsBlocked();
    if (blockedHere)
        blockSignals(true);
    setUpdatesEnabled(false);
    while (rowCount() > 0)
        removeRow(rowCount() - 1);
    setUpdatesEnabled(true);
    if (blockedHere)
        blockSignals(false);
}

std::vector<int> QTableWidgetEx::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows(0))
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void QTableWidgetEx::selectRows(const std::vector<int> &rows)
{
    selectionModel()->clear();
    for (const int row : rows) {
        for (int column = 0; column < columnCount(); ++column)
            selectionModel()->select(model()->index(row, column), QItemSelectionModel::Select);
    }
}

void QTableWidgetEx::selectSingleRow(int row)
{
    selectRows({ row });
}

void QTableWidgetEx::saveSelection()
{
    m_savedSelection = selectionModel()->selection();
}

void QTableWidgetEx::restoreSelection()
{
    selectionModel()->select(m_savedSelection, QItemSelectionModel::Select);
}

} // namespace Tvl::Widgets
