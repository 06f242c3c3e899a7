/*
 * Fills the slice view's settings record with its start values and compares two records field by
 * field. The plain bool and int members have no initialisers, so a new field needs a line in both
 * setDefaults and operator==.
 */
#include "appwidgets/SliceViewSettings.h"

namespace Tvl::AppWidgets {

SliceViewSettings::SliceViewSettings()
{
    setDefaults();
}

// Also overwrites the three view colours, so whoever resets a record in use must copy those in
// again.
void SliceViewSettings::setDefaults()
{
    UseDistinctColors = false;
    ShowRejectedPoints = false;
    ShowGridMean = false;
    GridMeanColor = QColor(0xFF, 0xFF, 0xFF);
    GridMeanLineWidth = 2;
    ShowGridRef = false;
    GridRefColor = QColor(0xFF, 0xFF, 0x00);
    GridRefLineWidth = 2;
    AutoZoom = true;
    PointSize = 3;
    BackgroundColor = QColor(0x00, 0x00, 0x00);
    RejectionColor = QColor(0xFF, 0x00, 0xFF);
    MeasureCursorColor = QColor(0xFF, 0xFF, 0xFF);
    HeightChangeColor = QColor(0x00, 0x00, 0xFF);
}

bool SliceViewSettings::operator==(const SliceViewSettings &other) const
{
    // QColor equality includes the colour spec, so an HSV colour differs from the same shade in
    // RGB.
    return UseDistinctColors == other.UseDistinctColors
        && ShowRejectedPoints == other.ShowRejectedPoints && ShowGridMean == other.ShowGridMean
        && GridMeanColor == other.GridMeanColor && GridMeanLineWidth == other.GridMeanLineWidth
        && ShowGridRef == other.ShowGridRef && GridRefColor == other.GridRefColor
        && GridRefLineWidth == other.GridRefLineWidth && AutoZoom == other.AutoZoom
        && PointSize == other.PointSize && BackgroundColor == other.BackgroundColor
        && RejectionColor == other.RejectionColor
        && MeasureCursorColor == other.MeasureCursorColor
        && HeightChangeColor == other.HeightChangeColor;
}

} // namespace Tvl::AppWidgets
