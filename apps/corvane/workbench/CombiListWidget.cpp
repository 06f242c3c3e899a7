/*
 * Fills a read-only table with one row per combination, rebuilt from the project on every Redraw;
 * no reference to the project is kept, so a change there shows up only after another call.
 */
#include "workbench/CombiListWidget.h"

#include "project/ProjectData.h"
#include "util/widgets/WidgetUtils.h"

#include <QSignalBlocker>

namespace {

QString pairText(const sLinePair &pair)
{
    // File indices count from 0 but are shown from 1: files 0 and 1 read as "1 - 2".
    return QString::number(pair.nFileA + 1) + QStringLiteral(" - ") + QString::number(pair.nFileB + 1);
}

} // namespace

CombiListWidget::CombiListWidget(QWidget *parent)
    : QTableWidget(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    Tvl::Util::installColumnResizer(this);
}

CombiListWidget::~CombiListWidget() = default;

void CombiListWidget::Redraw(const ProjectData &project)
{
    {
        const QSignalBlocker blocker(this);
        // This drops the header texts too, so they are set again below, after the column count
        // they depend on.
        clear();
        setRowCount(0);
        setColumnCount(4);
        setHorizontalHeaderLabels({ tr("Combi"), tr("Roll"), tr("Pitch"), tr("Hdg") });
        setSelectionBehavior(QAbstractItemView::SelectRows);
        const bool several = project.transducerCount() >= 2;
        for (const auto &transducer : project.transducers) {
            // Numbering restarts for each transducer, which is why the name is put in front once
            // there are several.
            int b = 1;
            for (const CalCombi &combi : transducer->combinations) {
                const int row = rowCount();
                insertRow(row);
                const QString label = several
                    ? transducer->name + QStringLiteral(" - ") + QString::number(b)
                    : QString::number(b);
                const QString cells[] = { label, pairText(combi.rollPair),
                    pairText(combi.pitchPair), pairText(combi.headingPair) };
                for (int column = 0; column < 4; ++column) {
                    auto *item = new QTableWidgetItem(cells[column]);
                    item->setTextAlignment(Qt::AlignCenter);
                    setItem(row, column, item);
                }
                ++b;
            }
        }
    }
    // Sent after the blocker's scope has ended, so the table's signals work again by then.
    Tvl::Util::sendResizeEvent(this);
}
