#pragma once

#include "math/OrientedBox2D.h"
#include "math/RTree2D.h"

#include <cstdint>

namespace Tvl::Sp {

// The orientation of a footprint, packed: the first axis and the two half sizes as floats, and
// which signs the second axis has against the first one turned by a quarter.
struct sRotation
{
    float axisX = 0.0f;
    float axisY = 0.0f;
    float halfSize2 = 0.0f; // along the second axis
    float halfSize1 = 0.0f; // along the first axis
    bool m_bDir2XInv = false;
    bool m_bDir2YInv = false;
};

// One value of a spatial tree: a ping of a point file (system, byte offset and length of its
// record) or, in the project's file tree, a whole file (file id, 0, point count).
struct sRecord
{
    uint32_t systemId = 0;
    uint64_t position = 0;
    uint32_t size = 0;
    sRotation m_Rotation;

    // The rotation of the footprint; box becomes the bounds of its four corners.
    static sRecord fromFootprint(const Math::OrientedBox2D &footprint, Math::Bounds2D &box);
    // The footprint again, centred in the box.
    Math::OrientedBox2D footprint(const Math::Bounds2D &box) const;
};

// A tree value: the box and its record.
struct SpatialValue
{
    Math::Bounds2D box {};
    sRecord record;
};

} // namespace Tvl::Sp
