#pragma once

#include "tvlgeo/geoid/TextGridReader.h"

namespace Tvl::TvlGeo {

// ICGEM grid file: keyword header, then longitude, latitude, height lines north row first.
class ICGEMGdf : public TextGridReader
{
public:
    QString extension() const override;
    QString description() const override;
    GeoidReadResult read(const GeoidConversionSettings &settings, QTextStreamEx &input,
        Util::IProgress *progress) override;
};

} // namespace Tvl::TvlGeo
