#pragma once

#include <QColor>
#include <QVariantMap>

namespace Display {

// What the ping result display draws and how; plain data stored in the display set.
struct sPingResultSettings
{
    // 0 top view, 1 aft view.
    int viewMode = 1;
    bool relative = false;
    int fpPointSize = 4;
    QColor fpColor1 = QColor(0, 0, 255);
    QColor fpColor2 = QColor(0, 255, 0);
    QColor fpColor3 = QColor(0, 128, 0);
    QColor fpColor4 = QColor(0, 255, 255);
    // Never stored.
    QColor rejectedColor = QColor(255, 0, 255);
    // Kept for the set file only; nothing draws from it.
    bool drawLine = false;
    bool drawRejectedBeams = true;
    bool drawTpu = false;
    bool trackData = true;
    bool drawGridMean = true;
    QColor gridMeanColor = QColor(255, 255, 0);
    int gridMeanLineSize = 2;
    int gridLayerId1 = 0;
    bool drawGridRef = false;
    QColor gridRefColor = QColor(0, 255, 0);
    int gridRefLineSize = 2;
    int gridLayerId2 = 0;
    bool showBlockingLimits = true;
    bool editBlockingLimits = true;
    bool altitudeLabelShow = true;
    // Qt alignment flags.
    unsigned int altitudeLabelPlacement = 66;
    int altitudeLabelSystemId = 0;
    int altitudeLabelFontSize = 36;
    int altitudeLabelPrecision = 1;
    QColor altitudeColor = QColor(160, 160, 164);

    void writeTo(QVariantMap &map) const;
    // A missing key keeps the field, except the few with a default of their own.
    void readFrom(const QVariantMap &map);

    bool operator==(const sPingResultSettings &other) const;
    bool operator!=(const sPingResultSettings &other) const { return !(*this == other); }
};

} // namespace Display
