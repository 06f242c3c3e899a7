#include "math/AcrossCalculator.h"

#include <cmath>

namespace Tvl::Math {

AcrossCalculator::AcrossCalculator(double x0, double y0, double angleDeg)
    : m_x0(x0)
    , m_y0(y0)
    , m_angle(angleDeg)
    , m_sin(std::sin(angleDeg * 0.017453292519943295))
    , m_cos(std::cos(angleDeg * 0.017453292519943295))
{ }

double AcrossCalculator::across(double easting, double northing) const
{
    return (easting - m_x0) * m_cos - (northing - m_y0) * m_sin;
}

Point3D AcrossCalculator::pointAt(double a, double b) const
{
    Point3D p = Point3D::polarPoint(Point3D(m_x0, m_y0, 0.0), a, m_angle + 90.0);
    p = Point3D::polarPoint(p, b, m_angle);
    p.z = 0.0;
    return p;
}

} // namespace Tvl::Math
