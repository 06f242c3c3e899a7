#include "math/GeoTransformDummy.h"

#include "math/Point3D.h"

namespace Tvl::Math {

GeoTransformDummy::GeoTransformDummy(
    double heightOffset, double scaleFactor, double gridConvergence)
    : m_heightOffset(heightOffset)
    , m_scaleFactor(scaleFactor)
    , m_gridConvergence(gridConvergence)
{ }

std::unique_ptr<IGeoTransform> GeoTransformDummy::clone() const
{
    return std::make_unique<GeoTransformDummy>(*this);
}

void GeoTransformDummy::setScaleAndConvergence(double scaleFactor, double gridConvergence)
{
    m_scaleFactor = scaleFactor;
    m_gridConvergence = gridConvergence;
}

double GeoTransformDummy::gridConvergence(const Point3D *, bool)
{
    return m_gridConvergence;
}

void GeoTransformDummy::scaleFactors(double &scaleX, double &scaleY, const Point3D *)
{
    scaleX = m_scaleFactor;
    scaleY = m_scaleFactor;
}

double GeoTransformDummy::scaleFactor(const Point3D *)
{
    return m_scaleFactor;
}

double GeoTransformDummy::linearUnits() const
{
    return 1.0;
}

bool GeoTransformDummy::transform(Point3D &point)
{
    point.z += m_heightOffset;
    return true;
}

bool GeoTransformDummy::inverseTransform(Point3D &point)
{
    // The inverse of transform, so that a round trip returns the point.
    point.z -= m_heightOffset;
    return true;
}

} // namespace Tvl::Math
