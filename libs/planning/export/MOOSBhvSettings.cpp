#include "planning/export/MOOSBhvSettings.h"

namespace Tvl::Planning {

namespace {

void take(const QVariantMap &map, const char *key, int &value)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it != map.constEnd())
        value = it->toInt();
}

void take(const QVariantMap &map, const char *key, bool &value)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it != map.constEnd())
        value = it->toBool();
}

void take(const QVariantMap &map, const char *key, double &value)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it != map.constEnd())
        value = it->toDouble();
}

} // namespace

void MOOSBhvSettings::fromMap(const QVariantMap &map)
{
    *this = MOOSBhvSettings();
    take(map, "coordinateCRS", coordinateCRS);
    take(map, "RefPointSameAsfirstWayPoint", RefPointSameAsfirstWayPoint);
    take(map, "RefPosLatitude", RefPosLatitude);
    take(map, "RefPosLongitude", RefPosLongitude);
    take(map, "Speed", Speed);
    take(map, "CaptureRadius", CaptureRadius);
    take(map, "SlipRadius", SlipRadius);
    take(map, "Lead", Lead);
    take(map, "LeadDamper", LeadDamper);
    take(map, "missionEndAction", missionEndAction);
}

QVariantMap MOOSBhvSettings::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("coordinateCRS"), coordinateCRS);
    map.insert(QStringLiteral("RefPointSameAsfirstWayPoint"), RefPointSameAsfirstWayPoint);
    map.insert(QStringLiteral("RefPosLatitude"), RefPosLatitude);
    map.insert(QStringLiteral("RefPosLongitude"), RefPosLongitude);
    map.insert(QStringLiteral("Speed"), Speed);
    map.insert(QStringLiteral("CaptureRadius"), CaptureRadius);
    map.insert(QStringLiteral("SlipRadius"), SlipRadius);
    map.insert(QStringLiteral("Lead"), Lead);
    map.insert(QStringLiteral("LeadDamper"), LeadDamper);
    map.insert(QStringLiteral("missionEndAction"), missionEndAction);
    return map;
}

} // namespace Tvl::Planning
