#pragma once

#include "tvlgeo/geoid/BinaryGridReader.h"

namespace Tvl::TvlGeo {

// Trimble geoid grid file: 146-byte header, scaled float heights.
class TrimbleGGF : public BinaryGridReader
{
public:
    QString extension() const override;
    QString description() const override;

protected:
    Layout layout() const override;
    bool readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows) override;
    double value(const char *bytes) const override;

private:
    double m_scale = 1.0;
    double m_nullValue = 0.0;
};

} // namespace Tvl::TvlGeo
