#pragma once

#include "displays/pingresult/BlockLimitPair.h"

namespace Blocking {

// Sector limits: rays from the reference at min and max degrees from straight down,
// positive towards +x.
class BLPSector : public BlockLimitPair
{
public:
    BLPSector();

    int parameter() const override { return 4; }
    QString displayName() const override { return QStringLiteral("Sector"); }
    void drag(const QPointF &reference, const QPointF &mouse, double savedMin, double savedMax,
        bool upper, bool shift, bool ctrl) override;
    Items createItems(QCustomPlot *plot, int penWidth) override;
    void placeItem(QCPAbstractItem *item, const QPointF &reference, double limit,
        Tvl::View::TvlPlot *plot) override;
    Qt::CursorShape cursorShape() const override { return Qt::SizeAllCursor; }

    // The angle of a point seen from the reference: 0 straight below, positive towards +x.
    static double angleOf(const QPointF &reference, const QPointF &point);
};

} // namespace Blocking
