#pragma once

#include <QString>

namespace LogFileNameFormat {

// The values a log file name is made from.
struct NameContext
{
    unsigned int sequenceNumber = 0;
    // Seconds since 1970 UTC.
    double startTime = 0.0;
    double creationTime = 0.0;
    QString vehicleName;
    QString plannedLineName;
};

} // namespace LogFileNameFormat
