#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

// Neighbouring cells that broke one condition: cell centres with their mean height as z.
struct GridFeatureMarker
{
    Tvl::Math::PolyLine3D cells;
    Tvl::Math::Point3D medianCell;
    double radius = 0.0;
    double score = 0.0;
    QString name;
    int32_t conditionIndex = 0;
    QColor color;
};

// One list per condition, largest score first.
using GridFeatureResult = std::vector<std::vector<GridFeatureMarker>>;
