#pragma once

#include "math/Point3D.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::Data {
struct PingBeam;
}

namespace Tvl::Filter {

// A group of soundings that object detection found together.
struct BeamPointGroup
{
    qint32 type = 1; // 1 or 2
    Math::Point3D position;
    double height = 0.0;
    std::vector<Data::PingBeam *> beams; // not owned
};

} // namespace Tvl::Filter
