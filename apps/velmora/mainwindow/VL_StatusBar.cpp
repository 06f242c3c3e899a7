/*
 * Turns the trajectory point under the mouse into two texts, one with coordinates and one with the
 * record's time, status and corrections, and puts them into the status bar's labels. The texts
 * come from functions that use only their arguments; showCursorInfo joins them to the labels.
 */
#include "mainwindow/VL_StatusBar.h"

#include "data/traject/Position.h"
#include "util/TimeConversion.h"

#include <QDateTime>
#include <QLabel>

#include <cfloat>
#include <cmath>

namespace {

constexpr quint32 FlagErrorEstimates = 0x40;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

VL_StatusBar::VL_StatusBar(QWidget *parent)
    : QSplitStatusBar(parent, 3)
    , cursor_(new QLabel(QStringLiteral(" Cursor Info"), this))
    , record_(new QLabel(QStringLiteral("       "), this))
    , file_(new QLabel(QStringLiteral(" No File Selected      "), this))
{
    setObjectName(QStringLiteral("VL_StatusBar"));
    addField(cursor_, 2);
    addField(record_, 2);
    addField(file_, 2);
}

// A point takes precedence over the cursor and is shown with its shifts added: x = 100 and dx =
// 0.5 give "X:100.500". Without a point the raw cursor is shown, its second value named Z in the
// height plot.
QString VL_StatusBar::coordinateText(
    const Tvl::Traject::Position *p, const QPointF &cursor, bool heightPlot)
{
    if (p != nullptr) {
        return QStringLiteral("X:") + fixed(p->x + p->dx, 3) + QStringLiteral(", Y:")
            + fixed(p->y + p->dy, 3) + QStringLiteral(", Z:") + fixed(double(p->z + p->dz), 3);
    }
    // DBL_MAX in either coordinate means there is no cursor position.
    if (cursor.x() != DBL_MAX && cursor.y() != DBL_MAX) {
        return QStringLiteral("X:") + fixed(cursor.x(), 3)
            + (heightPlot ? QStringLiteral(", Z:") : QStringLiteral(", Y:")) + fixed(cursor.y(), 3);
    }
    return QStringLiteral(" ");
}

QString VL_StatusBar::recordText(const Tvl::Traject::Position *p, const QString &sectionName)
{
    if (p == nullptr)
        return tr("<not selected>");
    QString text
        = Tvl::Util::qDateTimeFromSeconds(p->time).toString(QStringLiteral("HH:mm:ss.zzz"));
    text += QStringLiteral(", ") + tr("Status:");
    // The accepted flag wins over a reject code; a point with neither is reported as unknown.
    if ((p->flags & Tvl::Traject::Position::FlagAccepted) != 0)
        text += tr("Accepted");
    else if (p->rejectCode != 0)
        text += tr("Rejected");
    else
        text += tr("Unknown");
    text += QStringLiteral(", ") + tr("QI:") + QString::number(p->quality);
    if ((p->flags & FlagErrorEstimates) != 0) {
        // The two horizontal errors are combined as a length: 0.3 and 0.4 give 0.500.
        const double xy = std::sqrt(double(p->sigmaX) * p->sigmaX + double(p->sigmaY) * p->sigmaY);
        text += QStringLiteral(", XY Error:") + fixed(xy, 3) + QStringLiteral(", Z Error:")
            + fixed(double(p->sigmaZ), 3);
    }
    // One shift other than zero is enough to print both, as in "1.50,0.00".
    if (p->dx != 0.0 || p->dy != 0.0)
        text += QStringLiteral(", ") + tr("XY Shift:") + fixed(p->dx, 2) + QLatin1Char(',')
            + fixed(p->dy, 2);
    if (p->dz != 0.0f)
        text += QStringLiteral(", ") + tr("Z Shift:") + fixed(double(p->dz), 3);
    return text + QLatin1Char(' ') + sectionName;
}

QString VL_StatusBar::cursorText() const
{
    return cursor_->text();
}

QString VL_StatusBar::recordFieldText() const
{
    return record_->text();
}

void VL_StatusBar::showCursorInfo(const Tvl::Traject::Position *position, const QPointF &cursor,
    bool heightPlot, const QString &sectionName)
{
    cursor_->setText(coordinateText(position, cursor, heightPlot));
    record_->setText(recordText(position, sectionName));
}
