#include "areas/AreaDivider.h"

#include "math/OrientedBox2D.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QDateTime>

#include <cmath>

Tvl::Math::OrientedBox2D AreaDivider::enclosingBox(const Tvl::Math::PolyLine3D &polygon, int mode)
{
    Tvl::Math::OrientedBox2D box;
    if (mode != BestFit) {
        box.setFromRect(polygon.boundingRect());
        return box;
    }
    Tvl::Math::PolyLine3D points = polygon;
    if (points.isClosed())
        points.removeLast();
    points.removeDuplicatePoints(6);
    box.fitToLine(points, true);
    // Rows run across the long side; the heading stays in the forward half.
    box.orderSides(true);
    const double heading = box.heading();
    if (heading > 90.0 && heading < 270.0)
        box.setHeading(std::fmod(heading + 180.0, 360.0));
    return box;
}

int AreaDivider::divide(
    Tvl::Util::TvlGeometryCollection &areas, int32_t areaId, int rows, int columns, int mode, bool dropEmpty)
{
    const Tvl::Util::GeometryEntry *found = areas.findById(areaId);
    if (!found || rows < 1 || columns < 1)
        return 0;
    const Tvl::Util::GeometryEntry area = *found; // adding may move the list's entries
    const Tvl::Math::OrientedBox2D box = enclosingBox(area.line, mode);
    int added = 0;
    for (const Tvl::Math::OrientedBox2D::Cell &cell : box.split(rows, columns)) {
        Tvl::Math::PolyLine3D corners = cell.box.toPolyLine();
        // The corners carry the float noise of sines and cosines; the clipping cuts to whole
        // millimetres towards zero, which would turn 10 - 1e-15 into a sliver of a neighbour.
        for (auto &p : corners.points()) {
            p.x = std::round(p.x * 1e6) / 1e6;
            p.y = std::round(p.y * 1e6) / 1e6;
            p.z = 0.0;
        }
        if (dropEmpty) {
            Tvl::Math::PolyLine3D piece = area.line.count() >= 3 ? area.line.clipPolygon(corners) : Tvl::Math::PolyLine3D();
            if (piece.isClosed())
                piece.removeLast();
            if (piece.count() <= 2)
                continue;
        }
        Tvl::Util::GeometryEntry entry;
        entry.line = corners;
        entry.name = QStringLiteral("Split %1R%2C%3").arg(area.name).arg(cell.row + 1).arg(cell.column + 1);
        entry.selected = true;
        entry.color = QColor(Qt::white);
        entry.time = QDateTime::currentDateTimeUtc();
        areas.add(entry, true, false);
        ++added;
    }
    return added;
}
