#include "geodesy/GdalDatasetPtr.h"

#include "geodesy/GdalErrorScope.h"

#include <gdal_priv.h>

#include <mutex>

namespace Tvl {
namespace GDALWrapper {

void GdalDatasetCloser::operator()(GDALDataset *dataset) const
{
    GDALClose(GDALDataset::ToHandle(dataset));
}

GdalDatasetPtr openGdalReadOnly(const QString &name, QString *error)
{
    // The opener may be the first GDAL user of the process. Readers run on worker threads, and
    // two registrations at once crash inside GDAL, so they register once between them.
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    GdalErrorScope errors;
    GdalDatasetPtr dataset(
        GDALDataset::FromHandle(GDALOpen(name.toUtf8().constData(), GA_ReadOnly)));
    if (!dataset && error != nullptr)
        *error = errors.lastError();
    return dataset;
}

} // namespace GDALWrapper
} // namespace Tvl
