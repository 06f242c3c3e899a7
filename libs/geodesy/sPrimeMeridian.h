#pragma once

#include <QString>

#include <cstdint>

namespace Tvl {
namespace GDALWrapper {

struct sPrimeMeridian
{
    QString name;
    int32_t code = 0; // EPSG prime-meridian code
    double longitude = 0.0; // degrees east of Greenwich
};

} // namespace GDALWrapper
} // namespace Tvl
