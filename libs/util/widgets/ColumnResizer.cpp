#include "util/widgets/ColumnResizer.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace Tvl::Util {

namespace {

// During a resize the header still has its old width: the view's new one, less the row header
// and the scroll bar beside the columns.
int columnsWidth(const QTableView &table)
{
    int width = table.contentsRect().width();
    if (!table.verticalHeader()->isHidden())
        width -= table.verticalHeader()->width();
    if (table.verticalScrollBar()->isVisible())
        width -= table.verticalScrollBar()->width();
    return width;
}

} // namespace

ColumnResizer::ColumnResizer(QObject *parent)
    : QObject(parent)
{
    if (parent)
        parent->installEventFilter(this);
}

ColumnResizer::~ColumnResizer() = default;

bool ColumnResizer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
        resizeColumns(qobject_cast<QTableView *>(parent()));
        return false;
    case QEvent::User:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void ColumnResizer::resizeColumns(QTableView *table)
{
    if (!table || !table->model())
        return;
    const int count = table->model()->columnCount(table->rootIndex());
    if (count == 0)
        return;
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    const int width = columnsWidth(*table);
    table->resizeColumnsToContents();
    if (count == 1) {
        // Sizing to contents took the stretch away until the next layout.
        header->resizeSections(QHeaderView::Stretch);
        return;
    }
    header->setSectionResizeMode(QHeaderView::Fixed);
    table->resizeColumnsToContents();
    int used = 0;
    for (int column = 0; column < count; ++column)
        used += table->columnWidth(column);
    const int extra = (width - used) / count;
    // Only a worthwhile spare is spread; a few pixels go to the last column alone.
    int others = 0;
    for (int column = 0; column < count - 1; ++column) {
        if (extra > count)
            table->setColumnWidth(column, table->columnWidth(column) + extra);
        others += table->columnWidth(column);
    }
    // The header stretches its last section only when it lays out again, so the
    // last column is given the rest at once.
    const int last = count - 1;
    table->setColumnWidth(last, qMax(width - others, header->minimumSectionSize()));
    header->setStretchLastSection(true);
}

} // namespace Tvl::Util
