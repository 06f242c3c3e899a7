#pragma once

#include "data/results/VehicleOffsetPosition.h"

#include <QString>
#include <QVariantMap>

#include <array>

// What the crane looked like when the grab was calibrated closed or opened.
struct GrabCalibrationSet
{
    // Front winch, back winch, top sheave, back sheave, calibration location.
    static constexpr int PositionCount = 5;

    std::array<Tvl::Data::VehicleOffsetPosition, PositionCount> positions {};
    double referenceHeight = 0.0; // closed set only
    double tipDistance = 0.0; // lower sheave block down to the shell tips
    double frontWireLength = 0.0; // as measured, before offsets and correction
    double backWireLength = 0.0;
    double boomAngle = 0.0; // degrees
    double time = 0.0; // clock seconds since 1970; 0: never captured

    bool isCaptured() const { return time != 0.0; }

    // Keys are the prefix followed by "RefHeight", ..., "_Position<k>LocationID", ...
    void writeTo(QVariantMap &map, const QString &prefix) const;
    // Starts from an empty set; a missing key reads as 0.
    void readFrom(const QVariantMap &map, const QString &prefix);
};
