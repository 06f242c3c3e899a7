#pragma once

#include <QString>
#include <QVariantMap>

// The tide table a device reads and the time zone of its times.
class TideFileSettings
{
public:
    virtual ~TideFileSettings();

    // Resets first, then reads the keys that are there.
    void fromSettingsMap(const QVariantMap &map);
    QVariantMap toSettingsMap() const;

    // Rates of 1 Hz and below (and nonsense) give one value a second.
    static int updateIntervalMs(double updateFrequency);

    double updateFrequency = 1.0;
    QString fileName;
    // Stored, but the file's extension decides the format.
    int formatId = 0;
    // Seconds the file's times are ahead of UTC.
    int utcTimeOffset = 0;
};
