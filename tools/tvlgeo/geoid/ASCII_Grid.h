#pragma once

#include "tvlgeo/geoid/ASCII_Base.h"

namespace Tvl::TvlGeo {

// A complete regular grid of longitude, latitude, height in any row and column order.
class ASCII_Grid : public ASCII_Base
{
public:
    QString extension() const override;
    QString description() const override;
    bool isGridded() const override;
};

} // namespace Tvl::TvlGeo
