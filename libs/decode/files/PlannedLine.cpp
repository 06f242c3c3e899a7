#include "decode/files/PlannedLine.h"

#include <cmath>

namespace Tvl::Decode {

namespace {

double gridBearing(const Math::Point3D &from, const Math::Point3D &to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    const double bearing = std::atan2(dx, dy);
    return bearing < 0.0 ? bearing + 2.0 * M_PI : bearing;
}

} // namespace

void PlannedLine::setVertices(const Math::PolyLine3D &line, double startChainage)
{
    vertices.clear();
    chainages.clear();
    bearingRadians = 0.0;
    totalLength = 0.0;
    if (line.count() < 2)
        return;
    vertices = line;
    chainages.reserve(line.count());
    chainages.push_back(startChainage);
    for (uint32_t i = 1; i < line.count(); ++i) {
        totalLength += std::hypot(line.at(i).x - line.at(i - 1).x, line.at(i).y - line.at(i - 1).y);
        chainages.push_back(startChainage + totalLength);
    }
    bearingRadians = gridBearing(line.at(0), line.at(line.count() - 1));
}

} // namespace Tvl::Decode
