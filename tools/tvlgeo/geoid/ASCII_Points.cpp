/*
 * Describes the scattered text format: its extension, its display name, and that its nodes form no
 * grid.
 */
#include "tvlgeo/geoid/ASCII_Points.h"

namespace Tvl::TvlGeo {

QString ASCII_Points::extension() const
{
    return QStringLiteral("xyz");
}

QString ASCII_Points::description() const
{
    return QStringLiteral("User Definable ASCII (Points/River Lines)");
}

bool ASCII_Points::isGridded() const
{
    return false;
}

} // namespace Tvl::TvlGeo
