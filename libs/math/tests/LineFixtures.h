#pragma once

#include "math/PolyLine3D.h"

#include <cmath>
#include <initializer_list>
#include <vector>

// Small helpers for tests that build lines and compare rings.
namespace LineFixtures {

inline Tvl::Math::PolyLine3D lineOf(std::initializer_list<Tvl::Math::Point3D> points)
{
    Tvl::Math::PolyLine3D line;
    for (const Tvl::Math::Point3D &p : points)
        line.addPoint(p);
    return line;
}

// The same ring in x, y whatever its start vertex and direction; a closing
// vertex on either side is left out.
inline bool sameRing(
    std::vector<Tvl::Math::Point3D> a, std::vector<Tvl::Math::Point3D> b, double tolerance)
{
    const auto dropClosing = [](std::vector<Tvl::Math::Point3D> &ring) {
        if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
            ring.pop_back();
    };
    dropClosing(a);
    dropClosing(b);
    if (a.size() != b.size() || a.empty())
        return false;
    const long n = long(a.size());
    for (int direction : { 1, -1 }) {
        for (long shift = 0; shift < n; ++shift) {
            bool all = true;
            for (long i = 0; i < n && all; ++i) {
                const Tvl::Math::Point3D &p = a[size_t(((shift + direction * i) % n + n) % n)];
                const Tvl::Math::Point3D &q = b[size_t(i)];
                all = std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
            }
            if (all)
                return true;
        }
    }
    return false;
}

inline bool sameRing(
    const Tvl::Math::PolyLine3D &a, const Tvl::Math::PolyLine3D &b, double tolerance)
{
    return sameRing(a.points(), b.points(), tolerance);
}

} // namespace LineFixtures
