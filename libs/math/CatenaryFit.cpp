#include "math/CatenaryFit.h"

#include "math/BSplineCurve.h"

namespace Tvl::Math {

CatenaryFit::CatenaryFit() = default;

CatenaryFit::~CatenaryFit() = default;

void CatenaryFit::setPoints(const PolyLine3D &points)
{
    m_samples.clear();
    m_samples.reserve(3 * points.count());
    for (const Point3D &p : points.points()) {
        m_samples.push_back(p.x);
        m_samples.push_back(p.y);
        m_samples.push_back(p.z);
    }
}

bool CatenaryFit::fit(int degree, int controlPointCount)
{
    if (m_samples.empty())
        return false;
    m_curve.reset();
    auto curve = std::make_unique<BSplineCurve>(m_samples, degree, controlPointCount);
    if (!curve->isValid())
        return false;
    m_curve = std::move(curve);
    return true;
}

PolyLine3D CatenaryFit::evaluate(int n) const
{
    PolyLine3D line;
    if (!m_curve)
        return line;
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? double(i) / (n - 1) : 0.0;
        const auto p = m_curve->position(t);
        line.addPoint(Point3D(p[0], p[1], p[2]));
    }
    return line;
}

} // namespace Tvl::Math
