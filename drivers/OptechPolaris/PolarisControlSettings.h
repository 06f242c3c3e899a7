#pragma once

#include <QVariantMap>

// The Polaris scan parameters the operator chooses online; they travel as a
// map between the online widget and the worker.
class PolarisControlSettings
{
public:
    // Preset numbers of the scan-area choices; 6 is the operator's own values.
    static constexpr int userDefinedPreset = 6;

    PolarisControlSettings() = default;
    PolarisControlSettings(const PolarisControlSettings &) = default;
    PolarisControlSettings &operator=(const PolarisControlSettings &) = default;
    virtual ~PolarisControlSettings();

    QVariantMap toMap() const;
    // False, changing nothing, for a map without "PulseRate"; otherwise the
    // defaults first, and missing keys read as 0.
    bool fromMap(const QVariantMap &map);

    // The vertical (galvo) speed value for the scanner: 860 over half the
    // vertical width, cut, times the point density share, cut. Equal vertical
    // angles have no width: the answer is then 0, and such settings are not
    // valid for a scan (hasVerticalExtent).
    int computeGalvoSpeed() const;
    bool hasVerticalExtent() const;

    // The first of presets 1 to 5 whose angles both match exactly, else 6.
    int horizontalPreset() const;
    int verticalPreset() const;
    // Presets 1, 6 and unknown numbers give the full field, -45 to 75.
    void applyVerticalPreset(int preset);

    int pulseRate = 500;
    int scanResolution = 60;
    int scanMode = 0;
    int returnMode = 0;
    double horStartAngle = 0.0;
    double horStopAngle = 0.0;
    double horSpeed = 0.0;
    double verStartAngle = -45.0;
    double verStopAngle = 75.0;
    int attenuator = 0;
};
