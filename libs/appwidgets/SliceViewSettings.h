#pragma once

#include <QColor>

namespace Tvl::AppWidgets {

// What the slice view draws and how. The three view colours (background,
// rejection, measure cursor) are copied in from the view colours by whoever
// holds the record.
struct SliceViewSettings
{
    SliceViewSettings();

    void setDefaults();

    bool operator==(const SliceViewSettings &other) const;
    bool operator!=(const SliceViewSettings &other) const { return !(*this == other); }

    bool UseDistinctColors;
    bool ShowRejectedPoints;
    bool ShowGridMean;
    QColor GridMeanColor;
    int GridMeanLineWidth;
    bool ShowGridRef;
    QColor GridRefColor;
    int GridRefLineWidth;
    bool AutoZoom;
    int PointSize;
    QColor BackgroundColor;
    QColor RejectionColor;
    QColor MeasureCursorColor;
    QColor HeightChangeColor;
};

} // namespace Tvl::AppWidgets
