#pragma once

#include "tvlgeo/geoid/BinaryGridReader.h"

namespace Tvl::TvlGeo {

// Hydromagic geoid grid: doubles header, float heights south row first.
class HydromagicGeo : public BinaryGridReader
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
