#pragma once

#include "math/PolyLine3D.h"
#include "math/StationedLine.h"

#include <QString>

#include <cstdint>

namespace Tvl::Planning {

// One line of the line plan: its id, name and stationed geometry.
struct PlannedLine
{
    // The geometry's vertices as an open line.
    Math::PolyLine3D polyline() const;
    QString geometryName() const;
    void setGeometryName(const QString &name);

    // 0 for a new line.
    int32_t id = 0;
    uint8_t flags = 1;
    QString name;
    Math::StationedLine geometry;
};

} // namespace Tvl::Planning
