/*
 * Shows cursor position, grid statistics and display modes in the status bar. Callers push values
 * in and each setter formats them straight into labels, so nothing but the label text is
 * remembered. The chart and cursor setters share one label, where the latest call wins.
 */
#include "workbench/CVStatusBar.h"

#include <QLabel>

#include <cfloat>

namespace {

QLabel *permanentLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // Stays hidden until setModes() has something to show.
    label->hide();
    return label;
}

} // namespace

CVStatusBar::CVStatusBar(QWidget *parent)
    : QSplitStatusBar(parent, 3)
    , m_cursor(new QLabel(QStringLiteral(" Cursor Info"), this))
    , m_statistics(new QLabel(tr(" No Grid Data       "), this))
    , m_mode(permanentLabel(tr("TILTED"), this))
    , m_height(permanentLabel(tr("POS HGT"), this))
    , m_grid(permanentLabel(tr("GRID"), this))
{
    setObjectName(QStringLiteral("statusBar"));
    addField(m_cursor, 2);
    addField(m_statistics, 1);
    addPermanentWidget(m_mode, 0);
    addPermanentWidget(m_height, 0);
    addPermanentWidget(m_grid, 0);
}

CVStatusBar::~CVStatusBar() = default;

void CVStatusBar::setChartViewLabel(QPointF pos, double dMean, double dMin, double dMax,
    double d95ConfLevel, int nHitCount, double dMeanSDev, double dAvgError)
{
    // Span is maximum minus minimum. The last two values are scaled by 100 for display in cm, so
    // 0.05 reads 5.000.
    m_statistics->setText(QString::asprintf(
        "Mean: %6.2f  Span: %6.2f  95%%Conf: %5.2f  Count: %3d  AvgSDEV: %6.3f cm  AvgERROR: %6.3f cm",
        dMean, dMax - dMin, d95ConfLevel, nHitCount, dMeanSDev * 100.0, dAvgError * 100.0));
    // DBL_MAX in x marks a missing position; the previous cursor text then stays.
    if (pos.x() != DBL_MAX)
        m_cursor->setText(QString::asprintf("Easting: %10.2f  Northing: %10.2f", pos.x(), pos.y()));
}

void CVStatusBar::setCursorLabel(QPointF pos)
{
    m_cursor->setText(QString::asprintf("Along: %10.2f  Height: %10.2f", pos.x(), pos.y()));
}

void CVStatusBar::setModes(
    bool bTiltedSector, bool bLatLon, bool bHeightFromSensors, bool bLaser, double dCellSize)
{
    // Laser takes precedence over tilted when both are set.
    m_mode->setVisible(bTiltedSector || bLaser);
    m_mode->setText(bLaser ? tr("LASER") : tr("TILTED"));
    // The cell size is rounded to a whole number: 2.4 gives GRID[2].
    m_grid->setText((bLatLon ? tr("LOCAL GRID") : tr("GRID")) + QStringLiteral("[")
        + QString::number(dCellSize, 'f', 0) + QStringLiteral("]"));
    m_grid->show();
    m_height->setText(bHeightFromSensors ? tr("SENSOR HGT") : tr("POS HGT"));
    m_height->show();
}

void CVStatusBar::hideInfoLabel()
{
    m_statistics->hide();
}

void CVStatusBar::showInfoLabel()
{
    m_statistics->show();
}
