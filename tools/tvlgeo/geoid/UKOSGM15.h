#pragma once

#include "tvlgeo/geoid/IGeoidReader.h"

namespace Tvl::TvlGeo {

// OSGM15 as it comes with OSTN15: comma-separated points on a 1 km raster of the ETRS89
// transverse Mercator grid, resampled here onto a regular latitude/longitude grid.
class UKOSGM15 : public IGeoidReader
{
public:
    bool needsCrs() const override;
    QString extension() const override;
    QString description() const override;
    GeoidReadResult read(const GeoidConversionSettings &settings, QTextStreamEx &input,
        Util::IProgress *progress) override;
};

} // namespace Tvl::TvlGeo
