#include "chartview/sChartViewWidgetSetup.h"

#include <tuple>

bool sChartViewWidgetSetup::operator==(const sChartViewWidgetSetup &o) const
{
    const auto tie = [](const sChartViewWidgetSetup &s) {
        return std::tie(s.layers, s.VehicleTracking, s.TrackVehicleID, s.TrackLocationID,
            s.OrientationVehicleID, s.hiddenVehicles, s.VehicleTrackingMode,
            s.VehicleTrackingTolerance, s.VehicleColor, s.BadPosColor, s.ShowTrack, s.TrackColor,
            s.TrackPenWidth, s.TrackLength, s.ShowCMGArrow, s.ShowRangeMarkerToSOL,
            s.ShowMarkersBetweenVehicles, s.Orientation, s.OrientationTolerance,
            s.ChartViewOrientationOffset, s.DredgeSettings_DrawOutline,
            s.DredgeSettings_DrawDigPoint, s.DredgeSettings_DrawBlade, s.coverage, s.zoomToolBar);
    };
    return tie(*this) == tie(o);
}
