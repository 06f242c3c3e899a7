#include "geodesy/GdalDatasetPtr.h"

#include "geodesy/GdalErrorScope.h"

#include <gdal_priv.h>

namespace Tvl {
namespace GDALWrapper {

void GdalDatasetCloser::operator()(GDALDataset *dataset) const
{
    GDALClose(GDALDataset::ToHandle(dataset));
}

GdalDatasetPtr openGdalReadOnly(const QString &name, QString *error)
{
    // The opener may be the first GDAL user of the process; registering again is harmless.
    GDALAllRegister();
    GdalErrorScope errors;
    GdalDatasetPtr dataset(
        GDALDataset::FromHandle(GDALOpen(name.toUtf8().constData(), GA_ReadOnly)));
    if (!dataset && error != nullptr)
        *error = errors.lastError();
    return dataset;
}

} // namespace GDALWrapper
} // namespace Tvl
