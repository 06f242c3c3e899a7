#include "tvlgeo/geoid/TrimbleGGF.h"

#include <cmath>

namespace Tvl::TvlGeo {

QString TrimbleGGF::extension() const
{
    return QStringLiteral("ggf");
}

QString TrimbleGGF::description() const
{
    return QStringLiteral("Trimble Geoid File");
}

BinaryGridReader::Layout TrimbleGGF::layout() const
{
    return { 146, 147, 4, QStringLiteral("File is too small, can not be a GGF file"),
        QStringLiteral("Invalid GGF Header, file format is not compatible"),
        QStringLiteral("Reading Trimble GGF File...") };
}

bool TrimbleGGF::readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows)
{
    const char *h = header.constData();
    if (qstrncmp(h + 2, "TNL GRID FILE", 14) != 0)
        return false;
    GtxGrid &grid = *result.grid;
    grid.latOrigin = number<double>(h, 48);
    grid.lonOrigin = number<double>(h, 64);
    grid.latStep = number<double>(h, 80);
    grid.lonStep = number<double>(h, 88);
    grid.rowCount = number<std::int32_t>(h, 96);
    grid.columnCount = number<std::int32_t>(h, 100);
    grid.nullValue = number<double>(h, 120);
    m_nullValue = grid.nullValue;
    m_scale = number<double>(h, 128);
    if (m_scale == 0.0)
        m_scale = 1.0;
    grid.northFirst = (h[142] & 0x02) != 0;
    const double firstLatitude
        = grid.northFirst ? grid.latOrigin + (grid.rowCount - 1) * grid.latStep : grid.latOrigin;
    rows = { firstLatitude, grid.northFirst ? -grid.latStep : grid.latStep, grid.lonOrigin };
    return grid.rowCount != 0 && grid.columnCount != 0;
}

double TrimbleGGF::value(const char *bytes) const
{
    const double stored = number<float>(bytes, 0);
    // The null marker is stored as it is, so scaling must not move it off the null value.
    if (stored == double(float(m_nullValue)))
        return m_nullValue;
    return stored * m_scale;
}

} // namespace Tvl::TvlGeo
