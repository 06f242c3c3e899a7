#pragma once

#include "tvlgeo/geoid/TextGridReader.h"

namespace Tvl::TvlGeo {

// OSGM15 GRI text grid: a six-number header line, then heights north row first.
class UK_GRI : public TextGridReader
{
public:
    QString extension() const override;
    QString description() const override;
    GeoidReadResult read(const GeoidConversionSettings &settings, QTextStreamEx &input,
        Util::IProgress *progress) override;
};

} // namespace Tvl::TvlGeo
