#include "math/IGeoTransform.h"

namespace Tvl::Math {

IGeoTransform::~IGeoTransform() = default;

double IGeoTransform::geodeticDistance(const Point3D &, const Point3D &, bool)
{
    return 0.0;
}

} // namespace Tvl::Math
