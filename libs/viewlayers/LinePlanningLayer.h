#pragma once

#include <QColor>
#include <QVariantMap>

namespace Tvl::ViewLayers {

// The chart view's layer of planned lines; so far only its colours, widths and switches,
// which the layer's settings page edits.
class LinePlanningLayer
{
public:
    struct Colors
    {
        QColor mainLineColor = Qt::magenta;
        QColor otherLinesColor = Qt::black;
        QColor transitLineColor = QColor(QStringLiteral("orange"));
        QColor recordingAreaColor = QColor(255, 0, 0, 175);
        int mainLineWidth = 3;
        int otherLinesWidth = 0;
        bool showOtherLines = true;
        bool showMainLineLabel = true;
        int mainLineLabelFontHeight = 12;
        bool showOtherLabels = true;
        int otherLinesLabelFontHeight = 12;
        bool showOffTrackBox = true;
        double maxOffTrack = 5.0;
        bool showRunInOut = true;
        double runInOutLength = 25.0;

        // Resets first; false, keeping the defaults, without "MainLineColor".
        bool fromSettings(const QVariantMap &map);
        QVariantMap toSettings() const;
    };
};

} // namespace Tvl::ViewLayers
