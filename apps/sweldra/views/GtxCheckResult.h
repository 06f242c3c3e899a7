#pragma once

#include <QString>

// What the check of the chosen GTX files found before a reference import.
struct GtxCheckResult
{
    QString message;
    bool hasGtx = false;
    bool noCrs = false;
    bool tooManyPartitions = false;
};
