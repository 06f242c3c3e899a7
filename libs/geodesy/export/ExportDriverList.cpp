/*
 * Walks GDAL's driver registry once, in the constructor, and sorts what passes the capability
 * check into a list of short names and a map for the format choice.
 */
#include "geodesy/export/ExportDriverList.h"

#include "geodesy/GdalDrivers.h"
#include "geodesy/GdalRegistration.h"

#include <cpl_string.h>
#include <gdal_priv.h>

namespace Tvl {
namespace GDALWrapper {

ExportDriverList::ExportDriverList(
    const char *capability, const char *exportCapability, const QStringList &allowed)
{
    // Has to come first, since the loop sees only the drivers registered by then.
    Tvl::GDALWrapper::registerGdalDrivers();
    GDALDriverManager *manager = GetGDALDriverManager();
    const int count = manager->GetDriverCount();
    for (int i = 0; i < count; ++i) {
        GDALDriver *driver = manager->GetDriver(i);
        const QString name = QString::fromUtf8(driver->GetDescription());
        if (isInternalDriver(name))
            continue;
        char **metadata = driver->GetMetadata();
        if (!CSLFetchBoolean(metadata, capability, FALSE))
            continue;
        m_driverNames << name;
        // A driver that allowed leaves out still stays in m_driverNames. Should two exporters
        // share a long name, the later one replaces the earlier.
        if (CSLFetchBoolean(metadata, exportCapability, FALSE)
            && (allowed.isEmpty() || allowed.contains(name)))
            m_exportFormats.insert(QString::fromUtf8(GDALGetDriverLongName(driver)), name);
    }
}

} // namespace GDALWrapper
} // namespace Tvl
