#pragma once

#include "displays/pingresult/BlockLimitPair.h"

namespace Blocking {

// Depth limits: horizontal lines across the view at min and max below the reference.
class BLPDepth : public BlockLimitPair
{
public:
    BLPDepth();

    int parameter() const override { return 1; }
    QString displayName() const override { return QStringLiteral("Depth"); }
    void drag(const QPointF &reference, const QPointF &mouse, double savedMin, double savedMax,
        bool upper, bool shift, bool ctrl) override;
    Items createItems(QCustomPlot *plot, int penWidth) override;
    void placeItem(QCPAbstractItem *item, const QPointF &reference, double limit,
        Tvl::View::TvlPlot *plot) override;
    Qt::CursorShape cursorShape() const override { return Qt::SizeVerCursor; }
};

} // namespace Blocking
