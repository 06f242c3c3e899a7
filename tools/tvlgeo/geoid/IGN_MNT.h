#pragma once

#include "tvlgeo/geoid/TextGridReader.h"

namespace Tvl::TvlGeo {

// IGN France MNT grid: one header line of twelve fields, then heights north row first.
class IGN_MNT : public TextGridReader
{
public:
    QString extension() const override;
    QString description() const override;
    GeoidReadResult read(const GeoidConversionSettings &settings, QTextStreamEx &input,
        Util::IProgress *progress) override;
};

} // namespace Tvl::TvlGeo
