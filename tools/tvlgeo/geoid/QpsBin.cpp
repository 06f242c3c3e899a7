#include "tvlgeo/geoid/QpsBin.h"

#include <algorithm>
#include <cmath>

namespace Tvl::TvlGeo {

QString QpsBin::extension() const
{
    return QStringLiteral("bin");
}

QString QpsBin::description() const
{
    return QStringLiteral("QINSy Binary");
}

bool QpsBin::needsCrs() const
{
    return true;
}

BinaryGridReader::Layout QpsBin::layout() const
{
    return { 24, 25, 4, QStringLiteral("File is too small, can not be a Qps bin file"),
        QStringLiteral("Invalid Qps bin Header, file format is not compatible"),
        QStringLiteral("Qps Bin File...") };
}

bool QpsBin::readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows)
{
    const char *h = header.constData();
    const float lat1 = number<float>(h, 0);
    const float lat2 = number<float>(h, 4);
    const float lonStep = number<float>(h, 8);
    const float lon1 = number<float>(h, 12);
    const float lon2 = number<float>(h, 16);
    const float latStep = number<float>(h, 20);
    if (!(lonStep > 0.0F) || !(latStep > 0.0F))
        return false;
    const float columns = (lon2 - lon1) / lonStep + 1.0F;
    const float rowCount = (lat2 - lat1) / latStep + 1.0F;
    if (!(columns >= 1.0F && columns < 2e9F && rowCount >= 1.0F && rowCount < 2e9F))
        return false;
    GtxGrid &grid = *result.grid;
    grid.columnCount = std::int32_t(columns);
    grid.rowCount = std::int32_t(rowCount);
    grid.latStep = latStep;
    grid.lonStep = lonStep;
    grid.latOrigin = lat1 - 0.5 * double(latStep);
    grid.lonOrigin = lon1 - 0.5 * double(lonStep);
    grid.northFirst = true;
    grid.nullValue = -999.0;
    rows = { double(lat2), -double(latStep), double(lon1) };
    // Edges outside geographic limits are projected coordinates for the engine to transform.
    result.isGrid = std::min(lat1, lat2) >= -90.0F && std::max(lat1, lat2) <= 90.0F
        && std::min(lon1, lon2) >= -180.0F && std::max(lon1, lon2) < 180.0F;
    return true;
}

double QpsBin::value(const char *bytes) const
{
    return number<float>(bytes, 0);
}

} // namespace Tvl::TvlGeo
