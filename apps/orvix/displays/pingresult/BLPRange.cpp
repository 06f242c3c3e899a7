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
    linearDrag(std::hypot(d.x(), d.y()), savedMin, savedMax, upper, shift, ctrl);
    // A band moved inwards stops at the reference.
    if ((shift || ctrl) && min <= 0.0)
        min = 0.0;
}

BlockLimitPair::Items BLPRange::createItems(QCustomPlot *plot, int penWidth)
{
    return createItemsOf<QCPItemEllipse>(plot, penWidth);
}

void BLPRange::updateItems(const QPointF &reference, bool lowerHot, bool upperHot, bool shift,
    bool ctrl, Tvl::View::TvlPlot *)
{
    if (!m_items.first || !m_items.second)
        return;
    const double limits[] = {min, max};
    QCPAbstractItem *items[] = {m_items.first, m_items.second};
    for (int i = 0; i < 2; ++i) {
        auto *ellipse = static_cast<QCPItemEllipse *>(items[i]);
        const double r = limits[i];
        ellipse->topLeft->setCoords(reference.x() - r, reference.y() + r);
        ellipse->bottomRight->setCoords(reference.x() + r, reference.y() - r);
    }
    highlightAndColour(lowerHot, upperHot, shift, ctrl);
}

} // namespace Blocking
