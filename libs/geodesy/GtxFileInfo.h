#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// The header of a geoid grid in the GTX format and, when asked, statistics of its values.
// Everything stays false, empty or 0 when the header could not be read.
struct GtxFileInfo
{
    bool valid = false;
    QString fileName; // without folder
    double lowerLeftLatitude = 0.0; // degrees
    double lowerLeftLongitude = 0.0; // degrees
    double deltaLatitude = 0.0; // degrees
    double deltaLongitude = 0.0; // degrees
    qint32 rows = 0;
    qint32 columns = 0;
    qint32 headerSize = 0;
    float noDataValue = 0.0f;
    // Share of values that are not missing, in percent; not finite for a grid of no cells.
    double coveragePercent = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
};

// Reads a GTX file's header (big-endian). With statistics every value after the header is
// read; the missing-value mark and values beyond +/-1000 count as missing.
GtxFileInfo readGtxFileInfo(const QString &path, bool withStatistics);
// The header alone, also of a file that holds nothing beyond it (a grid whose values were never
// written, as GDAL leaves a new one).
GtxFileInfo readGtxHeaderOnly(const QString &path);

} // namespace GDALWrapper
} // namespace Tvl
