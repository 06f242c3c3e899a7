#pragma once

#include "geodesy/export/ExportDriverList.h"

namespace Tvl {
namespace GDALWrapper {

// Vector drivers; those of the suite's vector formats that can create a dataset export.
class VectorExportDrivers : public ExportDriverList
{
public:
    VectorExportDrivers();
};

} // namespace GDALWrapper
} // namespace Tvl
