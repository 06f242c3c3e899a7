#pragma once

#include <QVariantMap>

// What the wire crane driver keeps in its device's settings map.
class WireCraneSettings
{
public:
    virtual ~WireCraneSettings();

    // A missing key reads 0.
    void fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    // Offered and stored for the cable detection; the worker takes every detection.
    qint32 laserSystemId = 0;
    qint32 topLocationId = 0;
    // 0: none chosen.
    qint32 wireLengthObservationId = 0;
};
