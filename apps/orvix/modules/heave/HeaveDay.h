#pragma once

#include <QString>

// The day file a delayed heave value belongs to: its name and the moment (UTC seconds,
// like the record times) at which the next day's file takes over.
struct HeaveDay
{
    QString fileName;
    double end = 0.0;

    // With localDays the day is the system zone's date at that moment, taken with the zone's
    // offset of that moment, so that values after a daylight-saving change still land in
    // the right file; otherwise the UTC date. The vehicle name is made safe for a file name.
    static HeaveDay of(double time, bool localDays, const QString &vehicleName);
    // Path separators and other characters a file name may not hold become "_".
    static QString safeName(const QString &name);
};
