#pragma once

#include <array>
#include <cmath>

// The placement built from plain rotation matrices, independent of the
// quaternions of the code under test: Rz(-heading) * Rx(pitch) * Ry(roll).
namespace TransformTestMath {

using M3 = std::array<std::array<double, 3>, 3>;

inline M3 mul(const M3 &a, const M3 &b)
{
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

inline M3 placement(double headingDeg, double pitchDeg, double rollDeg)
{
    const double d = M_PI / 180.0;
    const double h = -headingDeg * d, p = pitchDeg * d, r = rollDeg * d;
    const M3 rz = {{{std::cos(h), -std::sin(h), 0}, {std::sin(h), std::cos(h), 0}, {0, 0, 1}}};
    const M3 rx = {{{1, 0, 0}, {0, std::cos(p), -std::sin(p)}, {0, std::sin(p), std::cos(p)}}};
    const M3 ry = {{{std::cos(r), 0, std::sin(r)}, {0, 1, 0}, {-std::sin(r), 0, std::cos(r)}}};
    return mul(rz, mul(rx, ry));
}

// r * v + shift.
inline std::array<double, 3> apply(const M3 &r, const std::array<double, 3> &shift, const std::array<double, 3> &v)
{
    std::array<double, 3> w = shift;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            w[i] += r[i][k] * v[k];
    return w;
}

} // namespace TransformTestMath
