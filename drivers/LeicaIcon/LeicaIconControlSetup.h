#pragma once

#include <QByteArray>
#include <QVariantMap>

// How often the iCON guidance system is asked for its record.
class LeicaIconControlSetup
{
public:
    virtual ~LeicaIconControlSetup();

    // False, with the rate unchanged, when the map has no "RequestRate".
    bool fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    // Milliseconds between requests, cut to whole ones; 0 for no polling.
    static int requestIntervalMs(double rate);
    // The fixed eleven-byte request.
    static QByteArray requestMessage();

    // Hz; 0 switches polling off.
    double requestRate = 10.0;
};
