#pragma once

#include <QVariantMap>

namespace Display {

// The line indicator's four settings, stored in the display set and sent with each request.
struct sLineIndicatorSettings
{
    // The set-up dialog's limits; a stored value outside them is brought inside on reading.
    static constexpr double minTimeRange = 5.0;
    static constexpr double maxTimeRange = 600.0;
    static constexpr double minHorRange = 1.0;
    static constexpr double maxHorRange = 100.0;

    double timeRange = 45.0;
    double horRange = 10.0;
    int precision = 2;
    int vehicleOpacity = 200;

    void writeTo(QVariantMap &map) const;
    // Absent keys keep the field.
    void readFrom(const QVariantMap &map);
};

} // namespace Display
