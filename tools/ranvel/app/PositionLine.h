#pragma once

#include <QString>

// A "Pos" line from the acquisition program on standard input:
// "Pos,number,time,latitude,longitude,height" (degrees, metres).
struct PositionLine
{
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;

    // False for any other line (fewer than six fields, or no exact "Pos"); a field that is no
    // number reads 0.
    static bool parse(const QString &line, PositionLine &position);
};
