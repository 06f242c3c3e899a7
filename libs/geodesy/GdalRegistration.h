#pragma once

namespace Tvl::GDALWrapper {

// Registers GDAL's drivers once per process. Two registrations at once crash inside GDAL, and
// readers and exporters run on worker threads, so every user goes through here.
void registerGdalDrivers();

} // namespace Tvl::GDALWrapper
