#pragma once

#include "displays/pingresult/BlockLimitPair.h"

namespace Blocking {

// Across-track limits: vertical lines over the view's height at min and max from the reference.
class BLPCorridor : public BlockLimitPair
{
public:
    BLPCorridor();

    int parameter() const override { return 3; }
    QString displayName() const override { return QStringLiteral("Across Track"); }
    void drag(const QPointF &reference, const QPointF &mouse, double savedMin, double savedMax,
        bool upper, bool shift, bool ctrl) override;
    Items createItems(QCustomPlot *plot, int penWidth) override;
    void placeItem(QCPAbstractItem *item, const QPointF &reference, double limit,
        Tvl::View::TvlPlot *plot) override;
    Qt::CursorShape cursorShape() const override { return Qt::SizeHorCursor; }
};

} // namespace Blocking
