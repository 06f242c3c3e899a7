/*
 * Paints a polygon or polyline given in world coordinates, with an optional marker on its points.
 * The bounds are a cached value: setPolygon empties them, and updateBounds has to run afterwards
 * to fit them to the new points. draw works from the points and does not read the bounds.
 */
#include "view/overlays/OverlayPoly.h"

#include "math/PolyLine3D.h"

#include <QPainter>

#include <algorithm>

namespace Tvl::View {

OverlayPoly::OverlayPoly(const QPolygonF &polygon)
    : m_polygon(polygon)
{ }

void OverlayPoly::setPolygon(const QPolygonF &polygon)
{
    m_polygon = polygon;
    m_bounds.clear();
}

bool OverlayPoly::isClosed() const
{
    // A single point is not closed, while two equal points are.
    return m_polygon.size() > 1 && m_polygon.first() == m_polygon.last();
}

void OverlayPoly::updateBounds()
{
    if (!m_bounds.isNull() || m_polygon.isEmpty())
        return;
    Math::PolyLine3D line;
    for (const QPointF &p : m_polygon)
        line.addPoint(Math::Point3D(p.x(), p.y(), 0.0));
    m_bounds.fitToLine(line, true);
}

void OverlayPoly::draw(QPainter *painter)
{
    if (!m_bVisible || !painter)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen = m_pen;
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(m_brush);
    if (pen.style() != Qt::NoPen) {
        if (isClosed())
            painter->drawPolygon(m_polygon, Qt::OddEvenFill);
        else
            painter->drawPolyline(m_polygon);
    }
    if (m_marker.first != 0) {
        // A square of fixed pixel size, whatever the zoom.
        const QRectF mapped = painter->worldTransform().inverted().mapRect(
            QRectF(0.0, 0.0, m_marker.second, m_marker.second));
        // The inverted transform turns pixels into world units: at 4 pixels a unit, a marker of 8
        // gets a side of 2. Only the size of the mapped rectangle is used, so its translation
        // drops out.
        const double side = std::max(mapped.width(), mapped.height());
        QPen markerPen = pen;
        markerPen.setWidth(0);
        markerPen.setCosmetic(true);
        markerPen.setStyle(Qt::SolidLine);
        painter->setPen(markerPen);
        for (const QPointF &p : m_polygon)
            painter->drawRect(QRectF(p.x() - side / 2, p.y() - side / 2, side, side));
    }
    painter->restore();
}

} // namespace Tvl::View
