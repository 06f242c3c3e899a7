/*
 * Converts the tide file settings to and from the device's key-value map and turns an update rate
 * into a timer interval.
 */
#include "drivers/TideFile/TideFileSettings.h"

#include <cmath>

TideFileSettings::~TideFileSettings() = default;

void TideFileSettings::fromSettingsMap(const QVariantMap &map)
{
    *this = TideFileSettings();
    if (map.contains(QStringLiteral("UpdateFrequency")))
        updateFrequency = map.value(QStringLiteral("UpdateFrequency")).toDouble();
    if (map.contains(QStringLiteral("FormatID")))
        formatId = map.value(QStringLiteral("FormatID")).toInt();
    if (map.contains(QStringLiteral("FileName")))
        fileName = map.value(QStringLiteral("FileName")).toString();
    if (map.contains(QStringLiteral("UTCTimeOffset")))
        utcTimeOffset = map.value(QStringLiteral("UTCTimeOffset")).toInt();
}

QVariantMap TideFileSettings::toSettingsMap() const
{
    // All four keys are written, even those still at their defaults.
    return { { QStringLiteral("UpdateFrequency"), updateFrequency },
        { QStringLiteral("FormatID"), formatId }, { QStringLiteral("FileName"), fileName },
        { QStringLiteral("UTCTimeOffset"), utcTimeOffset } };
}

int TideFileSettings::updateIntervalMs(double updateFrequency)
{
    // NaN fails the comparison and so becomes 1.0 too.
    const double rate = updateFrequency > 1.0 ? updateFrequency : 1.0;
    // The fraction is cut: 3 Hz gives 333 ms. Above 1000 Hz the cut leaves 0, which is raised to 1
    // ms.
    return std::max(1, int(std::trunc(1000.0 / rate)));
}
