#pragma once

#include <QString>

namespace Tvl {
namespace GDALWrapper {

// The linear unit of a reference system.
struct sCrsUnit
{
    double toMetre = 0.0;
    // The unit's name, or its PROJ.4 id, as the caller asked.
    QString name;
};

} // namespace GDALWrapper
} // namespace Tvl
