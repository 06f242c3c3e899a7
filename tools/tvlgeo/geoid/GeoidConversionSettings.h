#pragma once

#include "math/CRSDef.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace Tvl::TvlGeo {

// One geoid conversion as the dialog sets it up; steps are always in degrees here.
struct GeoidConversionSettings
{
    std::uint32_t formatKind = 0;
    QString inputFile;
    Math::CRSDef inputCrs;
    bool heightsAboveEllipsoid = true;
    double noDataValue = 0.0;
    QVariantMap asciiFormat;
    // 0 as the input, 1 custom latitude step, 2 custom latitude and longitude steps.
    std::uint32_t spacingMode = 0;
    double latSpacing = 0.0;
    double lonSpacing = 0.0;
    bool createCheckFile = false;
    QString outputFile;
};

} // namespace Tvl::TvlGeo
