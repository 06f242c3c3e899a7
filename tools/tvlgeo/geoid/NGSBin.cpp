#include "tvlgeo/geoid/NGSBin.h"

#include <cmath>

namespace Tvl::TvlGeo {

QString NGSBin::extension() const
{
    return QStringLiteral("bin");
}

QString NGSBin::description() const
{
    return QStringLiteral("U.S. National Geodetic Survey bin file");
}

BinaryGridReader::Layout NGSBin::layout() const
{
    return { 44, 45, 4, QStringLiteral("File is too small, can not be an NGS bin file"),
        QStringLiteral("Invalid NGS bin Header, file format is not compatible"),
        QStringLiteral("U.S. NGS File...") };
}

bool NGSBin::readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows)
{
    const char *h = header.constData();
    GtxGrid &grid = *result.grid;
    grid.latOrigin = number<double>(h, 0);
    grid.lonOrigin = number<double>(h, 8);
    grid.latStep = number<double>(h, 16);
    grid.lonStep = number<double>(h, 24);
    grid.rowCount = number<std::int32_t>(h, 32);
    grid.columnCount = number<std::int32_t>(h, 36);
    grid.northFirst = false;
    // Heights of exactly 0 mark missing data in this format.
    grid.nullValue = 0.0;
    rows = { grid.latOrigin, grid.latStep, grid.lonOrigin };
    return grid.latStep != 0.0 && grid.lonStep != 0.0;
}

double NGSBin::value(const char *bytes) const
{
    return number<float>(bytes, 0);
}

} // namespace Tvl::TvlGeo
