#pragma once

#include "math/PointInPolygon.h"
#include "math/Rect2D.h"

#include <QList>

#include <vector>

namespace Tvl::Math {
class PolyLine3D;
}

namespace Tvl::Grid::Export {

// The selection polygons of one export run, prepared for point tests. Without polygons every
// point is inside.
class SelectionPolygons
{
public:
    SelectionPolygons() = default;
    explicit SelectionPolygons(const QList<Math::PolyLine3D> &polygons);

    bool isEmpty() const { return m_polygons.empty(); }
    bool contains(double x, double y) const;
    // The union of the polygons' bounding rectangles; unbounded without polygons.
    Math::Rect2D bounds() const;
    bool meets(const Math::Rect2D &rect) const;

private:
    std::vector<Math::PointInPolygon> m_polygons;
    std::vector<Math::Rect2D> m_bounds;
};

} // namespace Tvl::Grid::Export
