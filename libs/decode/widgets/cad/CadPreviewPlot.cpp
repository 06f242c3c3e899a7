/*
 * Shows drawing objects as curves in plan view and keeps one metre the same length on both axes.
 * Equalizing hangs on the signal sent before each replot, so range changes from zooming, dragging
 * or resizing are put right when the plot is next drawn. Curves carry their id and layer as
 * dynamic properties, which the selection handler and the owner of the plot read back.
 */
#include "decode/widgets/cad/CadPreviewPlot.h"

#include "math/PolyLine3D.h"

#include <cmath>

namespace Tvl::SharedWidgets {

CadPreviewPlot::CadPreviewPlot(QWidget *parent)
    : QCustomPlot(parent)
{
    xAxis->setNumberFormat(QStringLiteral("f"));
    xAxis->setNumberPrecision(1);
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(1);
    xAxis2->setVisible(true);
    xAxis2->setTickLabels(false);
    yAxis2->setVisible(true);
    yAxis2->setTickLabels(false);
    // The top and right axes follow the bottom and left ones; qOverload picks one of several
    // signatures of the same name.
    connect(xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), xAxis2,
        qOverload<const QCPRange &>(&QCPAxis::setRange));
    connect(yAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), yAxis2,
        qOverload<const QCPRange &>(&QCPAxis::setRange));
    // A metre is a metre both ways, also after a resize or a zoom.
    connect(this, &QCustomPlot::beforeReplot, this, &CadPreviewPlot::equalizeAspect);
    connect(this, &QCustomPlot::selectionChangedByUser, this,
        &CadPreviewPlot::onSelectionChangedByUser);
}

void CadPreviewPlot::setViewInteractions(bool rangeDrag, bool rangeZoom, bool selectPlottables)
{
    setInteraction(QCP::iRangeDrag, rangeDrag);
    setInteraction(QCP::iRangeZoom, rangeZoom);
    setInteraction(QCP::iSelectPlottables, selectPlottables);
}

void CadPreviewPlot::setMultiSelect(bool on)
{
    setInteraction(QCP::iMultiSelect, on);
}

void CadPreviewPlot::setBackgroundColor(const QColor &colour)
{
    setBackground(QBrush(colour));
}

QCPCurve *CadPreviewPlot::addLine(const Math::PolyLine3D &line, const QString &name,
    const QString &layer, int id, const QColor &colour)
{
    auto *curve = new QCPCurve(xAxis, yAxis); // the plot owns it
    QVector<double> x;
    QVector<double> y;
    x.reserve(static_cast<int>(line.count()));
    y.reserve(static_cast<int>(line.count()));
    for (const Math::Point3D &point : line.points()) {
        x.append(point.x);
        y.append(point.y);
    }
    // Without explicit parameters QCPCurve numbers the points in order, so the line is joined as
    // given even where x runs backwards.
    curve->setData(x, y);
    curve->setLineStyle(QCPCurve::lsLine);
    curve->setSelectable(QCP::stWhole);
    curve->setPen(QPen(colour, 4));
    QColor fill = colour;
    fill.setAlpha(80);
    curve->selectionDecorator()->setPen(QPen(colour, 6));
    curve->selectionDecorator()->setBrush(QBrush(fill));
    curve->setName(name);
    curve->setProperty("TVL_ID", id);
    curve->setProperty("TVL_Layer", layer);
    return curve;
}

// The index counts curves only: with a curve, another plottable and a curve, index 1 is the last
// one. The null past the end lets callers loop until it comes.
QCPCurve *CadPreviewPlot::curveAt(int index) const
{
    // QCustomPlot's plottable lookup is not const.
    auto *self = const_cast<CadPreviewPlot *>(this);
    int found = 0;
    for (int i = 0; i < plottableCount(); ++i) {
        if (auto *curve = qobject_cast<QCPCurve *>(self->plottable(i))) {
            if (found++ == index)
                return curve;
        }
    }
    return nullptr;
}

bool CadPreviewPlot::isCurveSelected(const QCPCurve *curve)
{
    return curve && curve->selected();
}

void CadPreviewPlot::setCurveSelected(QCPCurve *curve, bool selected)
{
    if (!curve)
        return;
    // Selecting by code does not send selectionChangedByUser, so this does not come back through
    // onSelectionChangedByUser(). Redrawing is left to the caller.
    curve->setSelection(
        selected ? QCPDataSelection(curve->data()->dataRange()) : QCPDataSelection());
}

void CadPreviewPlot::zoomAllWithMargin(double marginPercent)
{
    if (plottableCount() == 0)
        return;
    rescaleAxes();
    if (marginPercent != 0.0) {
        for (QCPAxis *axis : { xAxis, yAxis }) {
            // A range of 0 to 200 with 5 percent gives a margin of 10, so -10 to 210.
            const double margin = axis->range().size() * marginPercent / 100.0;
            axis->setRange(axis->range().lower - margin, axis->range().upper + margin);
        }
    }
    equalizeAspect();
    replot(QCustomPlot::rpQueuedReplot);
}

void CadPreviewPlot::onSelectionChangedByUser()
{
    const QList<QCPAbstractPlottable *> chosen = selectedPlottables();
    if (chosen.isEmpty()) {
        emit OnSelectionChanged(-1, QString(), -1);
        return;
    }
    const QCPAbstractPlottable *first = chosen.first();
    const QVariant type = first->property("TVL_TYPE");
    const QVariant id = first->property("TVL_ID");
    emit OnSelectionChanged(
        type.isValid() ? type.toInt() : -1, first->name(), id.isValid() ? id.toInt() : -1);
}

void CadPreviewPlot::equalizeAspect()
{
    const QRect rect = axisRect()->rect();
    // A plot without any visible area would divide by zero below.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Units per pixel: 0 to 100 on both axes over 200 by 100 pixels gives 0.5 and 1, so x grows to
    // 200 units about 50, from -50 to 150.
    const double ux = xAxis->range().size() / rect.width();
    const double uy = yAxis->range().size() / rect.height();
    if (std::abs(ux - uy) < 1e-10)
        return;
    // Widen the axis that shows less per pixel, about its centre.
    if (ux > uy)
        yAxis->setRange(yAxis->range().center(), rect.height() * ux, Qt::AlignCenter);
    else
        xAxis->setRange(xAxis->range().center(), rect.width() * uy, Qt::AlignCenter);
}

} // namespace Tvl::SharedWidgets
