#pragma once

#include "math/PolyLine3D.h"

#include <initializer_list>

namespace Tvl::Testing {

inline Math::PolyLine3D lineOf(std::initializer_list<Math::Point3D> points)
{
    Math::PolyLine3D line;
    for (const Math::Point3D &p : points)
        line.addPoint(p);
    return line;
}

} // namespace Tvl::Testing
