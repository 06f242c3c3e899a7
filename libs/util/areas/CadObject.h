#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "util/areas/CadObjectStyle.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tvl::Util {

// One drawable object of a background drawing: its lines with the attributes and style its
// source feature gave it.
struct CadObject
{
    qint64 featureId = 0;
    QString name; // the feature's text, or the area entry's name
    QString layer;
    QString lineType;
    CadObjectStyle style;
    std::vector<Math::PolyLine3D> lines;

    // The fewest vertices of any line; 0 without lines.
    uint32_t vertexCount() const;
    // Mean of every vertex of every line; (0, 0, 0) without vertices.
    Math::Point3D centre() const;
    // Keeps the first of lines whose vertices are exactly equal.
    void removeDuplicateLines();
};

} // namespace Tvl::Util
