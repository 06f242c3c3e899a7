#pragma once

#include "acquisition/items/ClockSyncStatus.h"

#include <QString>

// What the clock synchronisation window shows for one status, apart from plot and log.
struct ClockSyncTexts
{
    QString status;
    QString orvixTime;
    QString windowsTime;
    QString clockDifference;
    QString windowsSync;
    QString precision;
    QString lastCorrection;
    QString age;
    // Plot and log are shown only while the clock is synchronised to something.
    bool synchronising = false;
    bool canSetWindowsClock = false;

    // now: process clock, windowsNow: system clock, both seconds since 1970 UTC;
    // secondsSinceStartup: the counter time the status's adjustment seconds refer to.
    static ClockSyncTexts of(const Tvl::OrvixShared::ClockSyncStatus &status, double now,
        double windowsNow, double secondsSinceStartup, bool isAdmin);
    // " 2 msec in front", " 1 msec behind": milliseconds rounded half up, then toward zero.
    static QString difference(double windowsNow, double now);
    // "yyyy-MM-dd hh:mm:ss.zzz" in UTC.
    static QString dateTime(double seconds);
};
