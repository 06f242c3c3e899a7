#include "math/PlotXY.h"

#include "math/PolyLine3D.h"

namespace Tvl::Math {

void PlotXY::setFromPolyLine(const PolyLine3D &polyline, bool closed)
{
    x.clear();
    y.clear();
    const int count = static_cast<int>(polyline.count()) + (closed ? 1 : 0);
    x.reserve(count);
    y.reserve(count);
    for (const Point3D &p : polyline.points()) {
        x.append(p.x);
        y.append(p.y);
    }
    if (closed && !polyline.isEmpty()) {
        x.append(polyline.at(0).x);
        y.append(polyline.at(0).y);
    }
}

} // namespace Tvl::Math
