#pragma once

#include <QVariantMap>
#include <QtGlobal>

// Settings of the time output, kept in the device's detailed settings.
class TimeSetup
{
public:
    TimeSetup() = default;
    TimeSetup(const TimeSetup &) = default;
    TimeSetup &operator=(const TimeSetup &) = default;
    virtual ~TimeSetup();

    QVariantMap writeToMap() const;
    // False, changing nothing, without "LocationID"; missing keys read as 0.
    bool readFromMap(const QVariantMap &map);

    bool operator==(const TimeSetup &other) const;
    bool operator!=(const TimeSetup &other) const { return !(*this == other); }

    // Stored and read back; the output does not depend on it.
    qint32 LocationID = 0;
    // Stored and read back; the output does not depend on it.
    bool OnlySendWhenRecording = false;
    // Milliseconds after the whole second; negative before it.
    qint32 OutputDelay = 100;
    // Ticks per second; 0 means 1.
    double OutputRate = 1.0;
    qint32 UsedMessageID = 10115;
};
