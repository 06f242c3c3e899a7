#pragma once

#include "FlowCalibrationPoint.h"

#include <QList>
#include <QString>

// What the calibration points give for the flow meter: offset and scale from both end
// positions, or the offset alone from one.
struct FlowCalibration
{
    bool full = false; // both ends measured: the scale factor is new too
    double offset = 0.0;
    double scale = 1.0;
    double minimumMean = 0.0; // full: the smaller group mean; else the one mean
    double maximumMean = 0.0; // full: the larger group mean
    double usedLength = 0.0; // offset only: the length the mean stands for
    bool usedMaximum = false; // offset only: usedLength is DGMax
    bool valid = false; // there were points

    // Cylinder limits of the shape in use; the configured and extra scale factors count for
    // the offset alone.
    static FlowCalibration compute(const QList<FlowCalibrationPoint> &points, double dgMin,
        double dgMax, double extraScale, double configuredScale);

    // The question put to the operator before it is applied.
    QString question(double configuredOffset, double configuredScale) const;
};
