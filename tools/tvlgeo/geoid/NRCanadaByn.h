#pragma once

#include "tvlgeo/geoid/BinaryGridReader.h"

namespace Tvl::TvlGeo {

// NRCan BYN grid: arc-second header, scaled 2- or 4-byte heights north row first.
class NRCanadaByn : public BinaryGridReader
{
public:
    QString extension() const override;
    QString description() const override;

protected:
    Layout layout() const override;
    bool readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows) override;
    double value(const char *bytes) const override;
    int valueSize() const override;

private:
    bool m_bigEndian = false;
    int m_valueSize = 2;
    double m_factor = 1.0;
    double m_nullRaw = 32767.0;
};

} // namespace Tvl::TvlGeo
