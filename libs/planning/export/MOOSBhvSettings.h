#pragma once

#include <QVariantMap>

namespace Tvl::Planning {

// The MOOS-IvP behaviour file's own export settings, carried in the export
// settings' specific map under the field names.
struct MOOSBhvSettings
{
    enum CoordinateSystem
    {
        NoCoorConv = 1,
        AutoUTM = 2,
        LocalTrueGrid = 3
    };
    enum MissionEnd
    {
        ReturnToFirst = 1,
        ReturnToReference = 2,
        EndAtLast = 3
    };

    int coordinateCRS = NoCoorConv;
    bool RefPointSameAsfirstWayPoint = false;
    double RefPosLatitude = 0.0;
    double RefPosLongitude = 0.0;
    double Speed = 2.0;
    double CaptureRadius = 3.0;
    double SlipRadius = 15.0;
    double Lead = 10.0;
    double LeadDamper = 2.0;
    int missionEndAction = ReturnToReference;

    // Defaults for the keys the map lacks; texts convert as they read.
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

} // namespace Tvl::Planning
