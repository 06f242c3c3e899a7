#pragma once

#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::TvlGeo {

// One geoid model on its way to a GTX file: the header of a regular latitude/longitude grid
// and its nodes (x longitude or easting, y latitude or northing, z height in metres). Nodes
// stand row after row, west to east, rows south to north unless northFirst is set.
struct GtxGrid
{
    double latOrigin = 0.0;
    double lonOrigin = 0.0;
    double latStep = 0.0;
    double lonStep = 0.0;
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;
    bool northFirst = false;
    double nullValue = DefaultNullValue;
    std::vector<Math::Point3D> nodes;

    static constexpr double DefaultNullValue = 999999.0;
    // What GTX readers take as "no data".
    static constexpr float GtxNullValue = -88.8888f;

    void clear();
    // Flips the sign bit, so null nodes still equal the (negated) null value.
    void negateHeights();
    // Puts the rows south to north; clears northFirst.
    void orderForOutput();
    // (smallest, largest) non-null height; (max double, -max double) when there is none.
    std::pair<double, double> heightRange() const;
    Math::Rect2D boundingRect() const;
    QString summary() const;

    // False for an empty grid, a file that cannot be opened or a cancelled write (the
    // shortened file stays).
    bool writeGtx(const QString &fileName, Util::IProgress *progress);
    // lon,lat,height text lines; false only when the file cannot be opened.
    bool writeLlh(const QString &fileName, bool includeNullNodes, Util::IProgress *progress) const;
};

} // namespace Tvl::TvlGeo
