#pragma once

#include "math/RotationDef.h"

#include <QDateTime>
#include <QString>

#include <vector>

// What an earlier text report advised: one angle set per transducer, in report order.
struct ReportHistoryEntry
{
    QString path;
    bool hasAdvisedAngles = false;
    // The first raw file's date at midnight; null when the report does not tell it.
    QDateTime reportDate;
    std::vector<Tvl::Math::sRotationDef> advisedAngles;
};

// Reads a text report back; a file that cannot be read or is no calibration report gives an
// entry without advised angles.
ReportHistoryEntry readAsciiReport(const QString &path);
