#pragma once

#include <QString>

#include <cstdint>

namespace Tvl {
namespace GDALWrapper {

// One projection the suite offers and which PROJ.4 parameters it takes.
struct sProjectionInfo
{
    // One bit per PROJ.4 parameter.
    enum Parameter : uint16_t
    {
        FalseEasting = 1, // x_0
        FalseNorthing = 2, // y_0
        LatitudeOfOrigin = 4, // lat_0
        CentralMeridian = 8, // lon_0
        StandardParallel2 = 16, // lat_2
        StandardParallel1 = 32, // lat_1
        Alpha = 64, // alpha
        Gamma = 128, // gamma
        ScaleFactor = 256, // k_0
        Zone = 512, // zone
        LatitudeOfTrueScale = 1024, // lat_ts
        CentreLongitude = 2048 // lonc
    };

    QString name;
    uint16_t parameterFlags = 0;
};

} // namespace GDALWrapper
} // namespace Tvl
