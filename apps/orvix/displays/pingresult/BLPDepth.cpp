/*
 * Measures limits downwards on a plot whose y axis is height, so drag and placeItem both subtract
 * from the reference's y.
 */
#include "displays/pingresult/BLPDepth.h"

#include <qcustomplot.h>

namespace Blocking {

BLPDepth::BLPDepth()
    : BlockLimitPair(0.1, 30.0)
{
}

void BLPDepth::drag(const QPointF &reference, const QPointF &mouse, double savedMin,
    double savedMax, bool upper, bool shift, bool ctrl)
{
    linearDrag(reference.y() - mouse.y(), savedMin, savedMax, upper, shift, ctrl);
}

BlockLimitPair::Items BLPDepth::createItems(QCustomPlot *plot, int penWidth)
{
    return createLines(plot, penWidth, QCPItemPosition::ptViewportRatio, QCPItemPosition::ptPlotCoords);
}

void BLPDepth::placeItem(
    QCPAbstractItem *item, const QPointF &reference, double limit, Tvl::View::TvlPlot *)
{
    auto *line = static_cast<QCPItemLine *>(item);
    // Reference y -2 with limit 30 puts the line at y -32. The x values 0 and 1 are viewport
    // ratios, so the line crosses the whole view.
    line->start->setCoords(0.0, reference.y() - limit);
    line->end->setCoords(1.0, reference.y() - limit);
}

} // namespace Blocking
