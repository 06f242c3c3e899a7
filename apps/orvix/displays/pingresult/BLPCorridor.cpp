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
    createItemsOf<QCPItemLine>(plot, penWidth);
    for (QCPAbstractItem *item : {m_items.first, m_items.second}) {
        auto *line = static_cast<QCPItemLine *>(item);
        for (QCPItemPosition *p : {line->start, line->end}) {
            p->setTypeX(QCPItemPosition::ptPlotCoords);
            p->setTypeY(QCPItemPosition::ptViewportRatio);
        }
    }
    return m_items;
}

void BLPCorridor::updateItems(const QPointF &reference, bool lowerHot, bool upperHot, bool shift,
    bool ctrl, Tvl::View::TvlPlot *)
{
    if (!m_items.first || !m_items.second)
        return;
    const double limits[] = {min, max};
    QCPAbstractItem *items[] = {m_items.first, m_items.second};
    for (int i = 0; i < 2; ++i) {
        auto *line = static_cast<QCPItemLine *>(items[i]);
        line->start->setCoords(reference.x() + limits[i], 0.0);
        line->end->setCoords(reference.x() + limits[i], 1.0);
    }
    highlightAndColour(lowerHot, upperHot, shift, ctrl);
}

} // namespace Blocking
