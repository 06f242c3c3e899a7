#pragma once

#include <array>
#include <vector>

namespace Tvl::Math {

// A 3-D B-spline with an open uniform knot vector over [0, 1], fitted by least squares to
// samples taken at evenly spaced parameters.
class BSplineCurve
{
public:
    // samples: x, y, z per point. Empty (invalid) when the counts do not allow a fit.
    BSplineCurve(const std::vector<double> &samples, int degree, int controlPointCount);

    bool isValid() const { return !m_controls.empty(); }
    std::array<double, 3> position(double t) const;
    const std::vector<std::array<double, 3>> &controls() const { return m_controls; }

private:
    // Basis values of every control point at t.
    std::vector<double> basis(double t) const;

    int m_degree;
    std::vector<double> m_knots;
    std::vector<std::array<double, 3>> m_controls;
};

} // namespace Tvl::Math
