#include "tvlgeo/geoid/NRCanadaByn.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Tvl::TvlGeo {

QString NRCanadaByn::extension() const
{
    return QStringLiteral("byn");
}

QString NRCanadaByn::description() const
{
    return QStringLiteral("National Resources Canada byn file");
}

BinaryGridReader::Layout NRCanadaByn::layout() const
{
    return { 80, 81, 2, QStringLiteral("File is too small, can not be a BYN file"),
        QStringLiteral("Invalid BYN Header, file format is not compatible"),
        QStringLiteral("Reading NR Canada BYN File...") };
}

int NRCanadaByn::valueSize() const
{
    return m_valueSize;
}

bool NRCanadaByn::readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows)
{
    const char *h = header.constData();
    // 0 reads the same in both orders.
    m_bigEndian = number<std::int16_t>(h, 48) == 0;
    const bool big = m_bigEndian;
    const std::int32_t south = number<std::int32_t>(h, 0, big);
    const std::int32_t north = number<std::int32_t>(h, 4, big);
    const std::int32_t west = number<std::int32_t>(h, 8, big);
    const std::int32_t east = number<std::int32_t>(h, 12, big);
    const std::int16_t nsSpacing = number<std::int16_t>(h, 16, big);
    const std::int16_t ewSpacing = number<std::int16_t>(h, 18, big);
    m_factor = number<double>(h, 24, big);
    m_valueSize = number<std::int16_t>(h, 32, big);
    const bool scaled = number<std::int16_t>(h, 50, big) == 1;
    // A factor of 0 would turn every height into infinity.
    if (nsSpacing == 0 || ewSpacing == 0 || (m_valueSize != 2 && m_valueSize != 4)
        || m_factor == 0.0 || !std::isfinite(m_factor))
        return false;

    const std::int64_t rowCount
        = std::abs(std::int64_t(north - std::int64_t(south)) / nsSpacing) + 1;
    const std::int64_t columns = std::abs(std::int64_t(east - std::int64_t(west)) / ewSpacing) + 1;
    if (rowCount > std::numeric_limits<std::int32_t>::max()
        || columns > std::numeric_limits<std::int32_t>::max())
        return false;
    GtxGrid &grid = *result.grid;
    const double unit = scaled ? 3600.0 * 1000.0 : 3600.0;
    grid.rowCount = std::int32_t(rowCount);
    grid.columnCount = std::int32_t(columns);
    grid.latOrigin = south / unit;
    grid.lonOrigin = west / unit;
    grid.latStep = nsSpacing / unit;
    grid.lonStep = ewSpacing / unit;
    grid.northFirst = true;
    m_nullRaw = m_valueSize == 2 ? 32767.0 : m_factor * 9999.0;
    grid.nullValue = m_nullRaw;
    rows = { grid.latOrigin + (grid.rowCount - 1) * grid.latStep, -grid.latStep, grid.lonOrigin };
    return true;
}

double NRCanadaByn::value(const char *bytes) const
{
    const double raw = m_valueSize == 2 ? double(number<std::int16_t>(bytes, 0, m_bigEndian))
                                        : double(number<std::int32_t>(bytes, 0, m_bigEndian));
    return raw == m_nullRaw ? raw : raw * (1.0 / m_factor);
}

} // namespace Tvl::TvlGeo
