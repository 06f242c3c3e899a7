#pragma once

#include "tvlgeo/geoid/ASCII_Base.h"

namespace Tvl::TvlGeo {

// Scattered points or river lines in the input CRS, regridded after reading.
class ASCII_Points : public ASCII_Base
{
public:
    QString extension() const override;
    QString description() const override;
    bool isGridded() const override;
};

} // namespace Tvl::TvlGeo
