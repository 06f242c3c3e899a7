#pragma once

#include <QString>

#include <cstdint>

namespace Tvl {
namespace GDALWrapper {

// A reference ellipsoid: what to show, what to write after "+ellps=" and the two numbers by
// which it is recognised again.
struct sEllipsoid
{
    enum Origin : int32_t
    {
        FromDefinition = 0,
        FromEpsgFile = 1,
        BuiltIn = 2
    };

    int32_t code = 0; // EPSG ellipsoid code, 0 when unknown
    double semiMajor = 0.0;
    double inverseFlattening = 0.0; // 0 for a sphere
    QString proj4Id;
    QString name;
    int32_t origin = FromDefinition;
};

} // namespace GDALWrapper
} // namespace Tvl
