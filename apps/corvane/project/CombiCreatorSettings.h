#pragma once

#include "math/OrientedBox2D.h"

#include <cstdint>

class QSettings;

// Thresholds by which survey lines are paired and combined, and the object area of laser
// calibrations (the default box means none).
struct CombiCreatorSettings
{
    int32_t MinRPOverlap = 80;
    int32_t MinHdgOverlap = 25;
    int32_t MaxHdgOverlap = 60;
    double HeadingMargin = 30.0;
    double SpeedMargin = 1.0;
    bool AutoRollCalArea = true;
    double ForcedRollCalAreaPercentage = 50.0;
    Tvl::Math::OrientedBox2D ObjectArea;

    bool operator==(const CombiCreatorSettings &other) const;
    bool operator!=(const CombiCreatorSettings &other) const { return !(*this == other); }
    bool isOverlapDefault() const;
    bool hasObjectArea() const;
    void reset() { *this = CombiCreatorSettings(); }

    void load(QSettings &settings);
    void save(QSettings &settings) const;
};
