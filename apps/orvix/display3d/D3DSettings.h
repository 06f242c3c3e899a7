#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <set>
#include <utility>

// Every user choice of the acquisition 3-D display, stored with the display set.
class D3DSettings
{
public:
    D3DSettings();

    QVariantMap toVariantMap() const;
    // False and the defaults when the map holds no settings ("TrackingItemID" missing).
    bool fromVariantMap(const QVariantMap &map);
    void reset();

    bool operator==(const D3DSettings &other) const;
    bool operator!=(const D3DSettings &other) const;

    std::set<int> hiddenVehicles;
    // > 0 a vehicle id, < 0 the negated id of an echo-sounder system, 0 none.
    int trackingItemId = 0;
    bool trackingEnabled = true;
    double zScale = 1.0;
    bool showZScaleSlider = false;
    bool showPointSizeSlider = true;
    int maxAge = 60; // seconds
    std::set<int> disabledSystems;
    int pointSize = 3;
    bool showRejectedPoints = false;
    bool shading = true;
    int maxPointsInBuffer = 500000;
    bool showBeamFan = true;
    QColor beamFanColor = Qt::black;
    int beamFanDrawInterval = 5;
    QString colorMap = QStringLiteral("Default");
    int colorMode = 0;
    bool colorMapInverted = false;
    QColor underflowColor = Qt::blue;
    QColor overflowColor = Qt::red;
    std::pair<double, double> bathyRange {-30.0, 30.0};
    std::pair<double, double> intensityRange {0.0, 1000.0};
    std::pair<double, double> qualityRange {0.0, 100.0};
};
