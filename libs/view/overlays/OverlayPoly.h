#pragma once

#include "view/overlays/OverlayItem.h"

#include <QPolygonF>

namespace Tvl::View {

// A polygon (last point equal to the first) or polyline in world coordinates.
class OverlayPoly : public OverlayItem
{
public:
    explicit OverlayPoly(const QPolygonF &polygon = {});

    void setPolygon(const QPolygonF &polygon);
    const QPolygonF &polygon() const { return m_polygon; }
    bool isClosed() const;
    // Fits the bounds once; later calls keep them.
    void updateBounds();

    Math::OrientedBox2D bounds() const override { return m_bounds; }
    void draw(QPainter *painter) override;
    bool hasGeometry() const override { return !m_polygon.isEmpty(); }

private:
    QPolygonF m_polygon;
    Math::OrientedBox2D m_bounds;
};

} // namespace Tvl::View
