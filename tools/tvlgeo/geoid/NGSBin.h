#pragma once

#include "tvlgeo/geoid/BinaryGridReader.h"

namespace Tvl::TvlGeo {

// NGS binary geoid grid, little-endian: header of edges, steps and counts, float heights.
class NGSBin : public BinaryGridReader
{
public:
    QString extension() const override;
    QString description() const override;

protected:
    Layout layout() const override;
    bool readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows) override;
    double value(const char *bytes) const override;
};

} // namespace Tvl::TvlGeo
