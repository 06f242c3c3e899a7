/*
 * Opens GDAL datasets read-only into an owning pointer that closes them, registering the drivers
 * first because GDALOpen can only use registered ones.
 */
#include "geodesy/GdalDatasetPtr.h"

#include "geodesy/GdalErrorScope.h"
#include "geodesy/GdalRegistration.h"

#include <gdal_priv.h>


namespace Tvl {
namespace GDALWrapper {

void GdalDatasetCloser::operator()(GDALDataset *dataset) const
{
    GDALClose(GDALDataset::ToHandle(dataset));
}

GdalDatasetPtr openGdalReadOnly(const QString &name, QString *error)
{
    registerGdalDrivers();
    // Must be in place before the open, or its failure message is missed.
    GdalErrorScope errors;
    GdalDatasetPtr dataset(
        GDALDataset::FromHandle(GDALOpen(name.toUtf8().constData(), GA_ReadOnly)));
    if (!dataset && error != nullptr)
        *error = errors.lastError();
    return dataset;
}

} // namespace GDALWrapper
} // namespace Tvl
