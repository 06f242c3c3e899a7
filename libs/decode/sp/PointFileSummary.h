#pragma once

#include "math/PolyLine3D.h"

#include <QString>

namespace Tvl::Sp {

// What a point file records about itself after its header.
struct PointFileSummary
{
    Math::PolyLine3D outline;
    int value = 0;
    QString text;
};

} // namespace Tvl::Sp
