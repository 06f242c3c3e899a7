#pragma once

#include <QtGlobal>

class QSettings;

namespace Tvl::OrvixShared {

// How fixes are made: by hand, from outside, by time or by distance.
struct FixSettings
{
    static constexpr qint32 MethodManual = 0;
    static constexpr qint32 MethodExternal = 1;
    static constexpr qint32 MethodTime = 2;
    static constexpr qint32 MethodDistanceSailed = 3;
    static constexpr qint32 MethodDistanceAlong = 4;

    qint32 method = MethodManual;
    double interval = 60.0; // seconds for the time method, metres for the distance methods
    qint32 increment = 1;
    qint32 externalFixSystemId = 0;
    bool beepOnFix = false;
    bool createGeoLocator = false;
    bool resetOnNextFix = false;
    qint32 nextFixNumber = 1;

    // Reads the keys of the current group, the defaults as fallback.
    void load(QSettings &settings);
    void save(QSettings &settings) const;

    bool operator==(const FixSettings &other) const;
    bool operator!=(const FixSettings &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
