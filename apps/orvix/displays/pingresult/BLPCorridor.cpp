/*
 * Turns the mouse's x distance from the reference into an across-track limit and draws each limit
 * as a vertical line, while the base class moves the band and builds the items.
 */
#include "displays/pingresult/BLPCorridor.h"

#include <qcustomplot.h>

namespace Blocking {

BLPCorridor::BLPCorridor()
    : BlockLimitPair(-50.0, 50.0)
{
}

void BLPCorridor::drag(const QPointF &reference, const QPointF &mouse, double savedMin,
    double savedMax, bool upper, bool shift, bool ctrl)
{
    linearDrag(mouse.x() - reference.x(), savedMin, savedMax, upper, shift, ctrl);
}

BlockLimitPair::Items BLPCorridor::createItems(QCustomPlot *plot, int penWidth)
{
    return createLines(plot, penWidth, QCPItemPosition::ptPlotCoords, QCPItemPosition::ptViewportRatio);
}

void BLPCorridor::placeItem(
    QCPAbstractItem *item, const QPointF &reference, double limit, Tvl::View::TvlPlot *)
{
    auto *line = static_cast<QCPItemLine *>(item);
    // The y values are viewport ratios, so 0 to 1 spans the view's height at any zoom. Reference x
    // 100 with limit -50 gives x 50.
    line->start->setCoords(reference.x() + limit, 0.0);
    line->end->setCoords(reference.x() + limit, 1.0);
}

} // namespace Blocking
