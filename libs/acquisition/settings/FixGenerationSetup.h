#pragma once

#include <QtGlobal>

class QSettings;

namespace Tvl::OrvixShared {

// How fixes are made: by hand, from outside, by time or by distance.
struct FixGenerationSetup
{
    static constexpr qint32 MethodManual = 0;
    static constexpr qint32 MethodExternal = 1;
    static constexpr qint32 MethodTime = 2;
    static constexpr qint32 MethodDistanceSailed = 3;
    static constexpr qint32 MethodDistanceAlong = 4;

    qint32 FixMethod = MethodManual;
    double FixInterval = 60.0; // seconds for the time method, metres for the distance methods
    qint32 FixIncrement = 1;
    qint32 ExternalFixSystemID = 0;
    bool BeepOnFix = false;
    bool CreateGeoLocator = false;
    bool ResetOnNextFix = false;
    qint32 NextFixNumber = 1;

    static FixGenerationSetup defaults() { return {}; }
    // Reads the keys of the current group, the defaults as fallback.
    void load(QSettings &settings);
    void save(QSettings &settings) const;

    bool operator==(const FixGenerationSetup &other) const;
    bool operator!=(const FixGenerationSetup &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
