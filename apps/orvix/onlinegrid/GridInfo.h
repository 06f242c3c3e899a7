#pragma once

#include "grid/GridLayerDefinition.h"
#include "math/Point3D.h"

#include <QString>

#include <cstdint>

// What the dialogs read of the online grid or of another grid file.
struct GridInfo
{
    bool isOnlineGrid = false;
    bool fileExists = false;
    double cellSize = 0.0;
    Tvl::Math::Point3D centre;
    QString path; // only when the file exists
    int64_t size = 0;
    Tvl::Grid::GridLayerDefinitionList layers;
};
