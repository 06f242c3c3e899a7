/*
 * Gathers the extent and mean of survey points in one pass, summing in double so that large
 * northings keep their decimals.
 */
#include "detection/CloudStats.h"

#include <algorithm>

namespace Tvl::Gantrel {

CloudStats computeCloudStats(const SurveyPointList &points)
{
    CloudStats s;
    double sx = 0.0, sy = 0.0, sz = 0.0;
    for (const Math::Point3D &p : points) {
        const double x = p.x, y = p.y, z = p.z;
        sx += x;
        sy += y;
        sz += z;
        s.minX = std::min(s.minX, x);
        s.minY = std::min(s.minY, y);
        s.minZ = std::min(s.minZ, z);
        s.maxX = std::max(s.maxX, x);
        s.maxY = std::max(s.maxY, y);
        s.maxZ = std::max(s.maxZ, z);
    }
    s.count = static_cast<int>(points.size());
    // An empty list would divide by zero; its means stay 0 instead.
    if (s.count > 0) {
        s.meanX = sx / s.count;
        s.meanY = sy / s.count;
        s.meanZ = sz / s.count;
    }
    return s;
}

} // namespace Tvl::Gantrel
