#include "shell/StatusBar.h"

#include "editing/dialogs/FootprintInfo.h"
#include "grid/cells/Cell.h"
#include "widgets/bars/QColorLabel.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>

#include <cfloat>

namespace {

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : Tvl::Widgets::QSplitStatusBar(parent, 3)
{
    m_line = new Tvl::Widgets::QColorLabel(this);
    m_line->setObjectName(QStringLiteral("SelectedLineLabel"));
    m_line->setText(tr("<no line selected>"));
    m_line->setSwatchVisible(false);
    m_cursor = new QLabel(tr(" Cursor Info"), this);
    m_cursor->setObjectName(QStringLiteral("CursorLabel"));
    m_grid = new QLabel(tr(" No Grid Data       "), this);
    m_grid->setObjectName(QStringLiteral("GridLabel"));
    m_cellSize = new QLabel(tr("Cell Size: XX"), this);
    m_cellSize->setObjectName(QStringLiteral("CellSizeLabel"));
    m_cellSize->setFrameShape(QFrame::Panel);
    m_cellSize->setFrameShadow(QFrame::Sunken);
    addField(m_cursor, 2);
    addField(m_grid, 1);
    addField(m_line, 1);
    addPermanentWidget(m_cellSize, 0);
}

void StatusBar::setCellSize(double cellSize, bool hasReference, bool hasCorrectedConfidence,
    bool hasIntensity, int activeAttribute)
{
    QString text = tr("Cell Size: ") + number(cellSize);
    if (hasIntensity)
        text += QStringLiteral(",") + tr("I");
    if (hasReference)
        text += QStringLiteral(",") + tr("Ref");
    if (hasCorrectedConfidence)
        text += QStringLiteral(",") + tr("CC");
    m_cellSize->setText(text);
    m_activeAttribute = activeAttribute;
}

void StatusBar::setGridShown(bool shown)
{
    if (shown == m_gridShown)
        return;
    m_gridShown = shown;
    m_grid->setText(shown ? QString() : tr("No Grid Data"));
}

void StatusBar::setSelectedLine(const QString &text, int id, const QColor &color)
{
    m_line->setSwatchVisible(id != -1);
    if (id != -1)
        m_line->setColor(color);
    m_line->setText(text);
}

QString StatusBar::positionText(
    double x, double y, double offset, double chainage, const QString &lineName)
{
    QString text = QStringLiteral("E: ") + number(x) + QStringLiteral("   N: ") + number(y);
    if (offset != DBL_MAX && chainage != DBL_MAX)
        text += QStringLiteral(", Line:") + lineName + QStringLiteral(" ") + QChar(0x0394)
            + QStringLiteral("X:") + number(offset) + QStringLiteral(" MP:") + number(chainage);
    return text;
}

QString StatusBar::cellText(const Tvl::Grid::Cell *cell, const Tvl::Grid::Cell *reference,
    const Tvl::Grid::Cell *corrected, const Tvl::Grid::Cell *intensity, int activeAttribute)
{
    if (!cell || (cell->count() == 0 && cell->rejectedCount() == 0))
        return tr("No Grid Data");
    const int mask = cell->attributeMask();
    if (cell->count() == 0)
        return (mask & 32) ? tr("Rejected:") + QString::number(cell->rejectedCount()) : QString();
    QString text = tr("Mean:") + number(cell->mean());
    if (reference && reference->count() > 0) {
        if (activeAttribute == 10)
            text += tr("  Diff(M):") + number(cell->mean() - reference->mean());
        else if (activeAttribute == 13)
            text += tr("  Diff(S):") + number(cell->maximum() - reference->mean());
        else if (activeAttribute == 14)
            text += tr("  Diff(D):") + number(cell->minimum() - reference->mean());
    }
    if (mask & 2)
        text += tr("  Min:") + number(cell->minimum());
    if (mask & 4)
        text += tr("  Max:") + number(cell->maximum());
    if (mask & 16)
        text += tr("  Count:") + QString::number(cell->count());
    if (mask & 32)
        text += tr("  Rejected:") + QString::number(cell->rejectedCount());
    if (mask & 8)
        text += tr("  95%Conf:") + number(1.96 * cell->standardDeviation());
    if (corrected)
        text += tr("  Cor 95%Conf:") + number(1.96 * corrected->standardDeviation());
    if (intensity && intensity->count() > 0)
        text += tr("  I:") + number(intensity->mean());
    return text;
}

void StatusBar::showCursorInfo(double x, double y, double offset, double chainage,
    const QString &lineName, const Tvl::Grid::Cell *cell, const Tvl::Grid::Cell *reference,
    const Tvl::Grid::Cell *corrected, const Tvl::Grid::Cell *intensity)
{
    m_cursor->setText(positionText(x, y, offset, chainage, lineName));
    m_grid->setText(cellText(cell, reference, corrected, intensity, m_activeAttribute));
}

void StatusBar::showFootprintInfo(const Tvl::Data::PingBeam *footprint, const QString &filePath,
    const Tvl::Grid::Cell *cell, const Tvl::Grid::Cell *reference, const Tvl::Grid::Cell *corrected,
    const Tvl::Grid::Cell *intensity)
{
    m_cursor->setText(footprint
            ? formatFootprintInfo(QFileInfo(filePath).completeBaseName(), *footprint, true)
            : QString());
    m_grid->setText(cellText(cell, reference, corrected, intensity, m_activeAttribute));
}

QString StatusBar::cursorText() const
{
    return m_cursor->text();
}

QString StatusBar::gridText() const
{
    return m_grid->text();
}

QString StatusBar::cellSizeText() const
{
    return m_cellSize->text();
}

void StatusBar::HideHint()
{
    m_line->setText(QString());
}

void StatusBar::onProgressShown()
{
    m_swatchWasVisible = m_line->isSwatchVisible();
    m_line->hide();
}

void StatusBar::onProgressHidden()
{
    m_line->show();
    m_line->setSwatchVisible(m_swatchWasVisible);
}
