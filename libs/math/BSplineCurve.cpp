#include "math/BSplineCurve.h"

#include <Eigen/Dense>

#include <algorithm>

namespace Tvl::Math {

BSplineCurve::BSplineCurve(const std::vector<double> &samples, int degree, int controlPointCount)
    : m_degree(degree)
{
    const int sampleCount = static_cast<int>(samples.size() / 3);
    if (degree < 1 || controlPointCount <= degree || controlPointCount > sampleCount)
        return;
    // Open uniform knots: degree + 1 at each end, the rest evenly between.
    const int knotCount = controlPointCount + degree + 1;
    const int inner = controlPointCount - degree;
    m_knots.resize(knotCount);
    for (int i = 0; i < knotCount; ++i) {
        if (i <= degree)
            m_knots[i] = 0.0;
        else if (i >= controlPointCount)
            m_knots[i] = 1.0;
        else
            m_knots[i] = double(i - degree) / inner;
    }
    Eigen::MatrixXd design(sampleCount, controlPointCount);
    Eigen::MatrixXd targets(sampleCount, 3);
    for (int s = 0; s < sampleCount; ++s) {
        const double t = sampleCount > 1 ? double(s) / (sampleCount - 1) : 0.0;
        const std::vector<double> b = basis(t);
        for (int c = 0; c < controlPointCount; ++c)
            design(s, c) = b[c];
        for (int d = 0; d < 3; ++d)
            targets(s, d) = samples[3 * s + d];
    }
    const Eigen::MatrixXd solution = design.colPivHouseholderQr().solve(targets);
    m_controls.resize(controlPointCount);
    for (int c = 0; c < controlPointCount; ++c)
        for (int d = 0; d < 3; ++d)
            m_controls[c][d] = solution(c, d);
}

std::vector<double> BSplineCurve::basis(double t) const
{
    const int n = static_cast<int>(m_knots.size()) - m_degree - 1;
    t = std::clamp(t, 0.0, 1.0);
    // Degree 0: the one span holding t; t = 1 belongs to the last non-empty span.
    std::vector<double> b(m_knots.size() - 1, 0.0);
    int span = m_degree;
    while (span + 1 < n && t >= m_knots[span + 1])
        ++span;
    b[span] = 1.0;
    for (int p = 1; p <= m_degree; ++p) {
        for (int i = 0; i + p < static_cast<int>(m_knots.size()) - 1; ++i) {
            double value = 0.0;
            const double left = m_knots[i + p] - m_knots[i];
            const double right = m_knots[i + p + 1] - m_knots[i + 1];
            if (left > 0.0)
                value += (t - m_knots[i]) / left * b[i];
            if (right > 0.0)
                value += (m_knots[i + p + 1] - t) / right * b[i + 1];
            b[i] = value;
        }
    }
    b.resize(n);
    return b;
}

std::array<double, 3> BSplineCurve::position(double t) const
{
    std::array<double, 3> result { 0.0, 0.0, 0.0 };
    const std::vector<double> b = basis(t);
    for (size_t c = 0; c < m_controls.size(); ++c)
        for (int d = 0; d < 3; ++d)
            result[d] += b[c] * m_controls[c][d];
    return result;
}

} // namespace Tvl::Math
