#pragma once

#include "util/areas/TvlGeometryCollection.h"

#include <QString>

namespace Tvl::AppWidgets {

// What a grid export can offer: the caller's grid, areas and which choices it shows.
struct GridExportContext
{
    // Bits of visibleOptions.
    static constexpr int AlternativeCellSize = 1;
    static constexpr int InspectionArea = 2;
    static constexpr int SurveyBoundary = 4;
    static constexpr int SelectedAreas = 8;

    QString defaultFolder;
    double projectCellSize = 1.0;
    bool inspectionAreaAvailable = false;
    Util::TvlGeometryCollection areas;
    // Empty when the survey has no boundary.
    QString surveyBoundaryDescription;
    bool referenceLayerAvailable = false;
    bool intensityLayerAvailable = false;
    // The attribute the chart view shows, 0 none.
    int activeChartViewAttribute = 0;
    int visibleOptions = 255;
};

} // namespace Tvl::AppWidgets
