/*
 * Uses the mouse's straight-line distance from the reference as the limit and draws each limit as
 * an ellipse with equal half-axes in plot units.
 */
#include "displays/pingresult/BLPRange.h"

#include <qcustomplot.h>

#include <cmath>

namespace Blocking {

BLPRange::BLPRange()
    : BlockLimitPair(0.1, 30.0)
{
}

void BLPRange::drag(const QPointF &reference, const QPointF &mouse, double savedMin,
    double savedMax, bool upper, bool shift, bool ctrl)
{
    const QPointF d = mouse - reference;
    // Moving a saved band of 5 to 10 by its upper limit to distance 3 shifts both by -7. The min
    // of -2 then becomes 0 while max stays 3.
    linearDrag(std::hypot(d.x(), d.y()), savedMin, savedMax, upper, shift, ctrl);
    // A band moved inwards stops at the reference.
    if ((shift || ctrl) && min <= 0.0)
        min = 0.0;
}

BlockLimitPair::Items BLPRange::createItems(QCustomPlot *plot, int penWidth)
{
    return createItemsOf<QCPItemEllipse>(plot, penWidth);
}

void BLPRange::placeItem(
    QCPAbstractItem *item, const QPointF &reference, double limit, Tvl::View::TvlPlot *)
{
    auto *ellipse = static_cast<QCPItemEllipse *>(item);
    ellipse->topLeft->setCoords(reference.x() - limit, reference.y() + limit);
    ellipse->bottomRight->setCoords(reference.x() + limit, reference.y() - limit);
}

} // namespace Blocking
