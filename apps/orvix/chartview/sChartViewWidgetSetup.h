#pragma once

#include "chartview/ZoomToolBarSetup.h"
#include "chartview/sCoverageSettings.h"
#include "view/LayerSettingsList.h"

#include <QColor>

#include <set>

// Everything the user sets for one chart display; fields are named after their settings keys.
struct sChartViewWidgetSetup
{
    Tvl::View::LayerSettingsList layers;
    bool VehicleTracking = true;
    int TrackVehicleID = 0;
    int TrackLocationID = 0;
    int OrientationVehicleID = 0;
    std::set<int> hiddenVehicles;
    int VehicleTrackingMode = 2; // 1 re-centre, 2 forward looking
    int VehicleTrackingTolerance = 50; // percent
    QColor VehicleColor = Qt::blue;
    QColor BadPosColor = Qt::red;
    bool ShowTrack = true;
    QColor TrackColor = Qt::black; // transparent: the vehicle outline's colour
    int TrackPenWidth = 2;
    int TrackLength = 60; // seconds
    bool ShowCMGArrow = false;
    bool ShowRangeMarkerToSOL = false;
    bool ShowMarkersBetweenVehicles = false;
    int Orientation = 1; // 0 north, 1 heading, 2 course, 3 line bearing
    double OrientationTolerance = 10.0;
    double ChartViewOrientationOffset = 0.0;
    bool DredgeSettings_DrawOutline = true;
    bool DredgeSettings_DrawDigPoint = false;
    bool DredgeSettings_DrawBlade = false;
    sCoverageSettings coverage;
    ZoomToolBarSetup zoomToolBar;

    bool operator==(const sChartViewWidgetSetup &other) const;
    bool operator!=(const sChartViewWidgetSetup &other) const { return !(*this == other); }
};
