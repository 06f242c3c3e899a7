#pragma once

#include <QMap>
#include <QPair>

// How the wire lengths follow the boom: wire wraps on the top sheave as the boom turns.
struct WireLengthCorrectionSettings
{
    static constexpr int MethodNone = 0;
    static constexpr int MethodSheave = 1; // from the top sheave's diameter
    static constexpr int MethodTable = 2; // user table by boom angle

    int method = MethodSheave;
    // Boom angle in degrees to (front, back) correction in metres.
    QMap<double, QPair<double, double>> table;

    // (front, back) for boom angle a, the closed calibration's boom angle and the top sheave's
    // diameter, all angles in degrees.
    QPair<double, double> correctionFor(double angle, double referenceAngle, double diameter) const;
};
