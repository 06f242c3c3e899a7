#pragma once

#include <QString>

#include <memory>

class GDALDataset;

namespace Tvl {
namespace GDALWrapper {

struct GdalDatasetCloser
{
    void operator()(GDALDataset *dataset) const;
};

// An open dataset, closed when the pointer goes.
using GdalDatasetPtr = std::unique_ptr<GDALDataset, GdalDatasetCloser>;

// Opens a file or a description text (UTF-8) read-only; null with GDAL's message in error
// (when given) on failure.
GdalDatasetPtr openGdalReadOnly(const QString &name, QString *error = nullptr);

} // namespace GDALWrapper
} // namespace Tvl
