#pragma once

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "math/Rect2D.h"

namespace BoulderDetect {

// One closed contour line of a partition, with what the candidate search compares.
struct ContourRing
{
    // The line stays in the partition's contour collection.
    explicit ContourRing(const Tvl::Math::PolyLine3D &line);

    bool used = false;
    // The z of the last vertex: the contour's level.
    double level = 0.0;
    double area = 0.0;
    Tvl::Math::Rect2D bounds;
    Tvl::Math::OrientedBox2D box;
    const Tvl::Math::PolyLine3D *contour = nullptr;
};

} // namespace BoulderDetect
