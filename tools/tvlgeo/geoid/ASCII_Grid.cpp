/*
 * Describes the gridded text format: its extension, its display name, and that its nodes form a
 * grid.
 */
#include "tvlgeo/geoid/ASCII_Grid.h"

namespace Tvl::TvlGeo {

QString ASCII_Grid::extension() const
{
    return QStringLiteral("txt");
}

QString ASCII_Grid::description() const
{
    return QStringLiteral("User Definable ASCII (Gridded)");
}

bool ASCII_Grid::isGridded() const
{
    return true;
}

} // namespace Tvl::TvlGeo
