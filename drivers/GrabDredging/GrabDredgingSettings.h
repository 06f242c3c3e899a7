#pragma once

#include "GrabDefinitionList.h"
#include "WireLengthCorrectionSettings.h"

#include <QSet>
#include <QVariantMap>

// The crane a grab hangs from: its two winches and their wire-length observations, the top
// sheave and an optional back sheave, the calibration reference, the wire-length correction,
// the grabs, and which panels the online widget shows. Kept in the device's settings map.
struct GrabDredgingSettings
{
    static constexpr int WinchUnused = 0;
    static constexpr int WinchHoisting = 1;
    static constexpr int WinchOpenClose = 2;

    int frontWinchMode = WinchUnused;
    int frontWinchLocation = 0;
    int frontWireObservation = 0;
    int backWinchMode = WinchUnused;
    int backWinchLocation = 0;
    int backWireObservation = 0;
    bool frontSheaveUsed = false; // kept only
    int frontSheaveLocation = 0;
    double frontSheaveDiameter = 0.75;
    bool backSheaveUsed = false;
    // Equal to the front sheave's location while no back sheave is used.
    int backSheaveLocation = 0;
    double backSheaveDiameter = 0.75; // kept only
    Dredging::GrabDefinitionList grabDefinitions;
    int grabShellVehicleId = 0;
    // Its height is the reference of a closed calibration; 0: the operator types it.
    int calibrationLocation = 0;
    bool showGrabSelection = true;
    bool showGrabOrientation = true;
    bool showInfoGroup = true;
    bool showCalibrateGroup = true;
    WireLengthCorrectionSettings correction;

    // All defaults first; false, with the defaults, without "WinchFrontMode".
    bool readFromMap(const QVariantMap &map);
    QVariantMap writeToMap() const;

    // 0..7 for the pair of winch modes; the grab computation goes by it.
    int computationCase() const;
    bool frontIsHoisting() const { return frontWinchMode == WinchHoisting; }
    bool backIsHoisting() const { return backWinchMode == WinchHoisting; }
    bool hasOpenCloseWire() const
    {
        return frontWinchMode == WinchOpenClose || backWinchMode == WinchOpenClose;
    }

    // Panels 1 grab selection, 2 orientation, 3 actual values, 4 calibration.
    QSet<int> visiblePanels() const;
    void setVisiblePanels(const QSet<int> &panels);

    QPair<double, double> correctionFor(double angle, double referenceAngle, double diameter) const
    {
        return correction.correctionFor(angle, referenceAngle, diameter);
    }
};
