#pragma once

#include "math/Point3D.h"

#include <QString>

#include <cstdint>

namespace Tvl {
namespace GDALWrapper {

// A local construction grid on top of a reference system, as carried in "tvlcongrid".
struct sConstructionGridDef
{
    enum Kind : int32_t
    {
        None = 0,
        Parameters = 1, // p1 -> p2 with two angles and two scales
        PointPairs = 2 // p1 -> p2 and p3 -> p4
    };

    // The parameter value, with the leading "=" the writer has always put in front.
    QString toText() const;
    // Reads one or two leading "="; fewer than eleven fields give kind 0.
    static sConstructionGridDef fromText(const QString &text);

    int32_t kind = None;
    Math::Point3D p1;
    Math::Point3D p2;
    Math::Point3D p3; // z 0
    Math::Point3D p4; // z 0
    double angle1 = 0.0;
    double angle2 = 0.0; // rotation = angle1 - angle2
    double scaleX = 0.0;
    double scaleY = 0.0;
};

} // namespace GDALWrapper
} // namespace Tvl
