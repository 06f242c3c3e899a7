#include "drivers/WireCranePos/WireCraneSettings.h"

WireCraneSettings::~WireCraneSettings() = default;

void WireCraneSettings::fromMap(const QVariantMap &map)
{
    laserSystemId = map.value(QStringLiteral("LaserSystemID")).toInt();
    topLocationId = map.value(QStringLiteral("TopLocationID")).toInt();
    wireLengthObservationId = map.value(QStringLiteral("WireLengthObsID")).toInt();
}

QVariantMap WireCraneSettings::toMap() const
{
    return { { QStringLiteral("LaserSystemID"), laserSystemId },
        { QStringLiteral("TopLocationID"), topLocationId },
        { QStringLiteral("WireLengthObsID"), wireLengthObservationId } };
}
