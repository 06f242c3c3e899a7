/*
 * Fills a plain text grid for output drivers. It starts with no rows; setRowCountCleared sizes and
 * empties it, then setCellText makes cells as they are first written.
 */
#include "acquisition/widgets/output/OutputMessageTable.h"

#include "util/TimeConversion.h"

#include <QDateTime>
#include <QHeaderView>

namespace Tvl::OrvixShared {

OutputMessageTable::OutputMessageTable(const QStringList &columnTitles, QWidget *parent)
    : QTableWidget(0, columnTitles.size(), parent)
{
    setHorizontalHeaderLabels(columnTitles);
    horizontalHeader()->setVisible(false);
    // Hiding a header doesn't switch off its sizing, so the last column still stretches.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

OutputMessageTable::~OutputMessageTable() = default;

void OutputMessageTable::setRowCountCleared(int rows)
{
    // Changing the row count keeps the items of the rows that remain, so old texts would show
    // through without this.
    clearContents();
    setRowCount(rows);
}

void OutputMessageTable::setCellText(int row, int column, const QString &text)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setTextAlignment(Qt::AlignCenter);
        // The table owns its items.
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString OutputMessageTable::cellText(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    // A cell never written has no item and reads as an empty string.
    return cell ? cell->text() : QString();
}

QString OutputMessageTable::timeText(double secondsSince1970)
{
    // The date is dropped: 3661.5 gives "01:01:01.500", and so does the same time a day later.
    return Util::qDateTimeFromSeconds(secondsSince1970)
        .toUTC()
        .toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace Tvl::OrvixShared
