#pragma once

#include "math/Point3D.h"

#include <QtGlobal>

namespace Tvl::Anchors {

// Where a tug's roller was last seen; time 0 until its first position.
struct TugPosition
{
    qint32 index = 0;
    Math::Point3D rollerPosition;
    double time = 0.0;
};

} // namespace Tvl::Anchors
