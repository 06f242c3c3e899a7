#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Tvl {
namespace GDALWrapper {

// Points GDAL at the suite's data folder ("gdal-data" beside the program), registers the
// drivers and builds the driver tables once. Called on the main thread at start-up, before
// other threads use GDAL. Returns whether the folder GDAL now uses exists.
bool initGdalData();

// The current "GDAL_DATA" configuration value; empty when unset.
QString gdalDataFolder();

// Hands each non-empty line of a comma-separated table in the data folder, split at its
// commas, with at least minFields fields to row. A missing table gives no rows and true;
// false only when it exists but cannot be read.
bool readGdalDataTable(const QString &fileName, int minFields,
    const std::function<void(const QStringList &fields)> &row);

} // namespace GDALWrapper
} // namespace Tvl
