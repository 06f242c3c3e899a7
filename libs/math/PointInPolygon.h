#pragma once

#include "math/OrientedBox2D.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <cstdint>
#include <vector>

namespace Tvl::Math {

class PolyLine3D;

// A polygon prepared once for many even-odd point tests in x, y. The ring is
// always closed, repeated points are dropped, and a bounding rectangle or a
// fitted box rejects far points before the edges are looked at.
//
// Points on the outline are decided by strict comparisons: of a square, the
// right and top edges are inside and the left and bottom ones outside, so two
// polygons that share an edge never both claim a point on it.
class PointInPolygon
{
public:
    PointInPolygon() = default;
    explicit PointInPolygon(const PolyLine3D &line, bool useBox = false);

    void setPolygon(const PolyLine3D &line, bool useBox);
    // Keeps the storage for the next polygon.
    void clear();

    // False for every point with fewer than three prepared vertices.
    bool contains(double x, double y) const;
    bool containsPoint(const Point3D &point) const;
    // An empty line is contained.
    bool containsAll(const PolyLine3D &line) const;
    bool containsRect(const Rect2D &rect) const;

    // Entry k prepared from line k.
    static void buildList(
        std::vector<PointInPolygon> &list, const std::vector<PolyLine3D> &lines, bool useBox);
    static std::vector<PointInPolygon> makeList(const std::vector<PolyLine3D> &lines, bool useBox);

    // A small fixed ring of 125 vertices on grid coordinates, for checks and
    // benchmarks.
    void setTestPolygon();

    int32_t count() const { return m_count; }
    bool usesBox() const { return m_useBox; }
    const Rect2D &bounds() const { return m_bounds; }

private:
    int32_t m_count = 0;
    std::vector<double> m_x;
    std::vector<double> m_y;
    // Per edge, the edge line as x = y * multiple + constant.
    std::vector<double> m_constant;
    std::vector<double> m_multiple;
    Rect2D m_bounds;
    OrientedBox2D m_box;
    bool m_useBox = false;
};

} // namespace Tvl::Math
