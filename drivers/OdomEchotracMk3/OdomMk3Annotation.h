#pragma once

#include "OdomMk3Settings.h"

#include <QString>

// What is known when a fix is annotated.
struct OdomMk3FixContext
{
    qint32 fixNumber = 0;
    // Seconds since 1970 UTC.
    double fixTime = 0.0;
    bool startOfLine = false;
    bool endOfLine = false;
    QString plannedLineName;
    QString logFileName;
    double easting = 0.0;
    double northing = 0.0;
};

// The line printed on the roll for a fix; empty when nothing beyond the fix
// word would be printed. Dates and numbers are in English whatever the
// system's locale.
QString odomMk3AnnotationText(const OdomMk3Settings &settings, const OdomMk3FixContext &fix);
