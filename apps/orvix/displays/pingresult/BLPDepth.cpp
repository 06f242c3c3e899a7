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
    createItemsOf<QCPItemLine>(plot, penWidth);
    for (QCPAbstractItem *item : {m_items.first, m_items.second}) {
        auto *line = static_cast<QCPItemLine *>(item);
        for (QCPItemPosition *p : {line->start, line->end}) {
            p->setTypeX(QCPItemPosition::ptViewportRatio);
            p->setTypeY(QCPItemPosition::ptPlotCoords);
        }
    }
    return m_items;
}

void BLPDepth::updateItems(const QPointF &reference, bool lowerHot, bool upperHot, bool shift,
    bool ctrl, Tvl::View::TvlPlot *)
{
    if (!m_items.first || !m_items.second)
        return;
    const double limits[] = {min, max};
    QCPAbstractItem *items[] = {m_items.first, m_items.second};
    for (int i = 0; i < 2; ++i) {
        auto *line = static_cast<QCPItemLine *>(items[i]);
        line->start->setCoords(0.0, reference.y() - limits[i]);
        line->end->setCoords(1.0, reference.y() - limits[i]);
    }
    highlightAndColour(lowerHot, upperHot, shift, ctrl);
}

} // namespace Blocking
