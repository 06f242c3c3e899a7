/*
 * Keeps a point tester and a bounding rectangle for each polygon, so that callers can rule out a
 * whole area with meets before they test single points with contains.
 */
#include "grid/export/SelectionPolygons.h"

#include "math/PolyLine3D.h"

namespace Tvl::Grid::Export {

SelectionPolygons::SelectionPolygons(const QList<Math::PolyLine3D> &polygons)
{
    for (const Math::PolyLine3D &polygon : polygons) {
        m_polygons.emplace_back(polygon, false);
        m_bounds.push_back(polygon.boundingRect());
    }
}

bool SelectionPolygons::contains(double x, double y) const
{
    if (m_polygons.empty()) {
        return true;
    }
    // The polygons act as a union: lying in one is enough, and overlaps do no harm.
    for (const Math::PointInPolygon &polygon : m_polygons) {
        if (polygon.contains(x, y)) {
            return true;
        }
    }
    return false;
}

Math::Rect2D SelectionPolygons::bounds() const
{
    Math::Rect2D rect;
    if (m_bounds.empty()) {
        rect.setUnbounded();
        return rect;
    }
    for (const Math::Rect2D &bound : m_bounds) {
        rect.unite(bound);
    }
    return rect;
}

// True may still mean that no polygon reaches rect, as only bounding rectangles are compared;
// false rules it out.
bool SelectionPolygons::meets(const Math::Rect2D &rect) const
{
    if (m_bounds.empty()) {
        return true;
    }
    for (const Math::Rect2D &bound : m_bounds) {
        if (bound.intersects(rect)) {
            return true;
        }
    }
    return false;
}

} // namespace Tvl::Grid::Export
