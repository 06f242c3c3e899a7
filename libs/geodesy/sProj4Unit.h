#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// A linear unit a PROJ.4 definition may name in "+units=".
struct sProj4Unit
{
    QString proj4Id;
    QString name;
    double toMetre = 0.0;
};

} // namespace GDALWrapper
} // namespace Tvl
