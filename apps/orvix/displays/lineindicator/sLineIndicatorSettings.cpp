#include "displays/lineindicator/sLineIndicatorSettings.h"

#include <algorithm>
#include <cmath>

namespace Display {

namespace {

const QString keyTimeRange = QStringLiteral("TimeRange");
const QString keyHorRange = QStringLiteral("HorRange");
const QString keyPrecision = QStringLiteral("Precision");
const QString keyOpacity = QStringLiteral("VehicleOpacity");

// A damaged or hand-edited set may hold 0 or no number; the drawing divides by the range.
double readRange(const QVariant &value, double current, double lo, double hi)
{
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return current;
    return std::clamp(v, lo, hi);
}

} // namespace

void sLineIndicatorSettings::writeTo(QVariantMap &map) const
{
    map[keyTimeRange] = timeRange;
    map[keyHorRange] = horRange;
    map[keyPrecision] = precision;
    map[keyOpacity] = vehicleOpacity;
}

void sLineIndicatorSettings::readFrom(const QVariantMap &map)
{
    if (map.contains(keyTimeRange))
        timeRange = readRange(map.value(keyTimeRange), timeRange, minTimeRange, maxTimeRange);
    if (map.contains(keyHorRange))
        horRange = readRange(map.value(keyHorRange), horRange, minHorRange, maxHorRange);
    if (map.contains(keyPrecision))
        precision = map.value(keyPrecision).toInt();
    if (map.contains(keyOpacity))
        vehicleOpacity = map.value(keyOpacity).toInt();
}

} // namespace Display
