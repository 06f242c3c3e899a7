#pragma once

#include "tvlgeo/geoid/TextGridReader.h"

namespace Tvl::TvlGeo {

// International Service for the Geoid grid: keyword header, then cell-centre heights north
// row first.
class ISG : public TextGridReader
{
public:
    QString extension() const override;
    QString description() const override;
    GeoidReadResult read(const GeoidConversionSettings &settings, QTextStreamEx &input,
        Util::IProgress *progress) override;
};

} // namespace Tvl::TvlGeo
