#pragma once

#include <QByteArray>
#include <QMetaType>

// One received water-level observation.
struct sTideInput
{
    double rxTime = 0.0; // reception, seconds since 1970 (system clock)
    double time = 0.0; // the sentence's own UTC time; 0 when it has none valid
    double height = 0.0;
    double offset = 0.0;
    int mode = 0; // position mode

    double waterLevel() const { return height - offset; }

    // "$TVLTID,date,time,height,offset,mode,x,y": false for any other datagram and for one
    // whose date or time does not read. Numbers that do not read count as 0.
    static bool parse(const QByteArray &datagram, double rxTime, sTideInput &tide);
};

Q_DECLARE_METATYPE(sTideInput)
