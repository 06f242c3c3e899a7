/*
 * Supplies the distance kind of limit pair by overriding the base class's hooks for dragging,
 * creating and placing the items.
 */
#pragma once

#include "displays/pingresult/BlockLimitPair.h"

namespace Blocking {

// Slant-range limits: circles of radius min and max about the reference.
class BLPRange : public BlockLimitPair
{
public:
    BLPRange();

    // The same number that createBlockLimitPairDefs stores as the kind of a pair made from a
    // system's rangeGate.
    int parameter() const override { return 2; }
    QString displayName() const override { return QStringLiteral("Slant Range"); }
    void drag(const QPointF &reference, const QPointF &mouse, double savedMin, double savedMax,
        bool upper, bool shift, bool ctrl) override;
    Items createItems(QCustomPlot *plot, int penWidth) override;
    void placeItem(QCPAbstractItem *item, const QPointF &reference, double limit,
        Tvl::View::TvlPlot *plot) override;
    Qt::CursorShape cursorShape() const override { return Qt::SizeAllCursor; }
};

} // namespace Blocking
