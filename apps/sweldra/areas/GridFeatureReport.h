#pragma once

#include "areas/GridFeatureMarker.h"

#include <QString>

// The table of found markers the main window puts on the clipboard.
class GridFeatureReport
{
public:
    static QString markerTable(const GridFeatureResult &result, bool combineAdjacent);
};
