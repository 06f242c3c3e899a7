#pragma once

#include "math/Point3D.h"

namespace Tvl::Math {

// A vertical section through an origin along a grid bearing: where grid positions lie
// across it, and which grid position lies at a place in it.
class AcrossCalculator
{
public:
    AcrossCalculator() = default;
    AcrossCalculator(double x0, double y0, double angleDeg);

    // Metres from the origin, positive to the right of a viewer looking along the bearing.
    double across(double easting, double northing) const;
    // a metres along bearing + 90 degrees, then b metres along the bearing; height 0.
    Point3D pointAt(double a, double b) const;

    double x0() const { return m_x0; }
    double y0() const { return m_y0; }
    double angle() const { return m_angle; }

private:
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_angle = 0.0;
    double m_sin = 0.0;
    double m_cos = 1.0;
};

} // namespace Tvl::Math
