#pragma once

#include "tvlgeo/geoid/BinaryGridReader.h"

namespace Tvl::TvlGeo {

// QINSy binary geoid: float header and heights, north row first; projected when the edges lie
// outside geographic limits.
class QpsBin : public BinaryGridReader
{
public:
    QString extension() const override;
    QString description() const override;
    bool needsCrs() const override;

protected:
    Layout layout() const override;
    bool readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows) override;
    double value(const char *bytes) const override;
};

} // namespace Tvl::TvlGeo
