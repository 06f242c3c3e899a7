#pragma once

#include <QString>

// The point file in which the hole interpolation keeps its points, and its older name.
inline QString interpolatedPointsFileName()
{
    return QStringLiteral("InterpolatedPoints.SW.tvlres");
}

inline QString legacyInterpolatedPointsResultName()
{
    return QStringLiteral("InterpolatedPoints.SW.fau.tvlres");
}
