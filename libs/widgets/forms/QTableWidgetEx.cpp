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
    // Runs of neighbouring rows as one range each: one selection change, whatever the count.
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    for (const int row : rows)
        if (row >= 0 && row < rowCount())
            sorted.push_back(row);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QItemSelection selection;
    const int lastColumn = columnCount() - 1;
    for (size_t i = 0; lastColumn >= 0 && i < sorted.size();) {
        size_t end = i + 1;
        while (end < sorted.size() && sorted[end] == sorted[end - 1] + 1)
            ++end;
        selection.select(model()->index(sorted[i], 0), model()->index(sorted[end - 1], lastColumn));
        i = end;
    }
    selectionModel()->clearCurrentIndex();
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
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
