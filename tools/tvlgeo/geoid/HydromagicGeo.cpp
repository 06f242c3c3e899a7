#include "tvlgeo/geoid/HydromagicGeo.h"

#include <cmath>

namespace Tvl::TvlGeo {

QString HydromagicGeo::extension() const
{
    return QStringLiteral("geo");
}

QString HydromagicGeo::description() const
{
    return QStringLiteral("Hydromagic Geoid File");
}

BinaryGridReader::Layout HydromagicGeo::layout() const
{
    return { 52, 53, 4, QStringLiteral("File is too small, can not be a Hydromagic Geo file"),
        QStringLiteral("Invalid Geo Header, file format is not compatible"),
        QStringLiteral("Reading Hydromagic Geo File...") };
}

bool HydromagicGeo::readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows)
{
    const char *h = header.constData();
    if (std::memcmp(h, "GEOD", 4) != 0)
        return false;
    GtxGrid &grid = *result.grid;
    const double west = number<double>(h, 4);
    const double south = number<double>(h, 12);
    const double east = number<double>(h, 20);
    const double north = number<double>(h, 28);
    grid.lonStep = number<double>(h, 36);
    grid.latStep = number<double>(h, 44);
    if (!(grid.lonStep > 0.0) || !(grid.latStep > 0.0))
        return false;
    const double columns = std::round((east - west) / grid.lonStep) + 1.0;
    const double rowCount = std::round((north - south) / grid.latStep) + 1.0;
    if (!(columns >= 1.0 && columns < 2e9 && rowCount >= 1.0 && rowCount < 2e9))
        return false;
    grid.columnCount = std::int32_t(columns);
    grid.rowCount = std::int32_t(rowCount);
    grid.latOrigin = south;
    grid.lonOrigin = west;
    grid.northFirst = false;
    grid.nullValue = double(1.70141e38F);
    rows = { south, grid.latStep, west };
    return true;
}

double HydromagicGeo::value(const char *bytes) const
{
    return number<float>(bytes, 0);
}

} // namespace Tvl::TvlGeo
