#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace Tvl {
namespace GDALWrapper {

// GDAL's drivers of one kind as registered at construction, for an export dialog's format
// choice. The internal drivers "MEM" and "VRT" are never listed.
class ExportDriverList
{
public:
    // Short names of every driver of the kind, in registry order.
    const QStringList &driverNames() const { return m_driverNames; }
    // Long name to short name of the drivers that can export, by long name.
    const QMap<QString, QString> &exportFormats() const { return m_exportFormats; }

protected:
    // capability: "DCAP_RASTER" or "DCAP_VECTOR"; exportCapability the flag that makes a
    // driver an exporter; allowed limits the exporters when not empty.
    ExportDriverList(
        const char *capability, const char *exportCapability, const QStringList &allowed);

    QStringList m_driverNames;
    QMap<QString, QString> m_exportFormats;
};

} // namespace GDALWrapper
} // namespace Tvl
