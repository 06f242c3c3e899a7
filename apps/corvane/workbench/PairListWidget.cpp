/*
 * Lists the line pairs of all transducers in one table, each with a two-coloured icon that matches
 * the file list. Redraw counts the pairs, sizes the table and then fills it row by row from the
 * project, which may be null and then leaves just the headers. Nothing of the project is kept, so
 * a change to it appears after the next Redraw.
 */
#include "workbench/PairListWidget.h"

#include "project/ProjectData.h"
#include "project/Transducer.h"
#include "util/widgets/WidgetUtils.h"
#include "widgets/colors/ColorHelpers.h"
#include "workbench/LineColors.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace {

// A circle whose left half has the colour of line A and whose right half that of line B.
QIcon twoColourCircle(const QColor &left, const QColor &right, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline, which is centred on the edge, inside the
    // pixmap: with size 28 the circle runs from 0.5 to 27.5 and its pen from 0 to 28.
    const QRectF circle(0.5, 0.5, size - 1.0, size - 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(left);
    // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 90 and sweeping 180 passes through the left side; starting at 270 passes through
    // the right.
    painter.drawPie(circle, 90 * 16, 180 * 16);
    painter.setBrush(right);
    painter.drawPie(circle, 270 * 16, 180 * 16);
    // Drawn last, without a fill, so the outline lies over both halves and does not cover their
    // colours.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    return QIcon(pixmap);
}

} // namespace

PairListWidget::PairListWidget(QWidget *parent)
    : QTableWidget(parent)
{
    Tvl::Util::installColumnResizer(this);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
}

PairListWidget::~PairListWidget() = default;

void PairListWidget::Redraw(const ProjectData *project)
{
    {
        const QSignalBlocker blocker(this);
        clear();
        setRowCount(0);
        int rows = 0;
        // The rows are counted beforehand because setItem needs a cell inside the table's present
        // size.
        if (project)
            for (const auto &transducer : project->transducers)
                rows += static_cast<int>(transducer->pairs.size());
        setRowCount(rows);
        setColumnCount(5);
        const QString delta(QChar(916));
        setHorizontalHeaderLabels({ tr("Pair"), delta + tr("Heading"), delta + tr("Speed"),
            tr("Overlap [%]"), tr("Type") });
        setSelectionBehavior(QAbstractItemView::SelectRows);
        int row = 0;
        const int iconSize = std::max(verticalHeader()->defaultSectionSize() - 2, 4);
        // Gives the loop an empty list for a null project. It has to be a named object of the same
        // type, as a list of unique pointers cannot be copied.
        static const std::vector<std::unique_ptr<Transducer>> none;
        for (const auto &transducer : project ? project->transducers : none) {
            for (const sLinePair &pair : transducer->pairs) {
                auto *name = new QTableWidgetItem(pair.strName);
                name->setIcon(twoColourCircle(
                    lineColor(pair.nFileA), lineColor(pair.nFileB), iconSize));
                const QString values[] = { QString::number(pair.dHeadingDiff, 'f', 1),
                    QString::number(pair.dSpeedDiff, 'f', 1),
                    QString::number(pair.dOverlap, 'f', 1) };
                auto *type = new QTableWidgetItem(pair.typeText());
                // Stays invalid for the remaining pair types, whose cell keeps the table's own
                // colours.
                QColor background;
                if (pair.nType == PairTiltedPitch || pair.nType == PairRollPitch
                    || pair.nType == PairHeading || pair.nType == PairTiltedRoll)
                    background = QColor(173, 255, 47);
                else if (pair.nType == PairLatency)
                    background = QColor(0, 255, 255);
                if (background.isValid()) {
                    type->setBackground(background);
                    type->setForeground(Tvl::Colors::invertedColor(background));
                }
                QTableWidgetItem *cells[] = { name, new QTableWidgetItem(values[0]),
                    new QTableWidgetItem(values[1]), new QTableWidgetItem(values[2]), type };
                for (int column = 0; column < 5; ++column) {
                    cells[column]->setTextAlignment(Qt::AlignCenter);
                    setItem(row, column, cells[column]);
                }
                // Counts on across transducers: after one with three pairs, the next begins at row
                // 3.
                ++row;
            }
        }
    }
    // Sent after the inner block has ended, when the table's signals are no longer blocked.
    Tvl::Util::sendResizeEvent(this);
}
