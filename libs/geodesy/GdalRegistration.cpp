/*
 * Runs GDAL's driver registration through call_once, so simultaneous first callers wait until it
 * has finished.
 */
#include "geodesy/GdalRegistration.h"

#include <gdal.h>

#include <mutex>

namespace Tvl::GDALWrapper {

void registerGdalDrivers()
{
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
}

} // namespace Tvl::GDALWrapper
