#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// Points GDAL at the suite's data folder ("gdal-data" beside the program), registers the
// drivers and builds the driver tables once. Called on the main thread at start-up, before
// other threads use GDAL. Returns whether the folder GDAL now uses exists.
bool initGdalData();

// The current "GDAL_DATA" configuration value; empty when unset.
QString gdalDataFolder();

} // namespace GDALWrapper
} // namespace Tvl
