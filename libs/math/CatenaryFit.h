#pragma once

#include "math/PolyLine3D.h"

#include <memory>
#include <vector>

namespace Tvl::Math {

class BSplineCurve;

// A least-squares B-spline through 3-D points, sampled at evenly spaced parameters.
class CatenaryFit
{
public:
    CatenaryFit();
    virtual ~CatenaryFit();

    void setPoints(const PolyLine3D &points);
    // False without points or when 1 <= degree < control points <= points does not hold.
    bool fit(int degree, int controlPointCount);
    // n points at t = i / (n - 1); n = 1 gives the start. Empty without a curve.
    PolyLine3D evaluate(int n) const;

private:
    std::vector<double> m_samples;
    std::unique_ptr<BSplineCurve> m_curve;
};

} // namespace Tvl::Math
