#pragma once

#include "grid/GridLayerDefinition.h"

#include <QString>

// A grid file to create or to switch to.
struct GridSetup
{
    QString name;
    QString path;
    double cellSize = 1.0;
    Tvl::Grid::GridLayerDefinitionList layers;
};
