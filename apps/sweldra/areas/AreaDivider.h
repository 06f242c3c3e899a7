#pragma once

#include <cstdint>

namespace Tvl::Math {
class OrientedBox2D;
class PolyLine3D;
}
namespace Tvl::Util {
class TvlGeometryCollection;
}

// Divides an area's enclosing rectangle into rows and columns of new favourite areas.
class AreaDivider
{
public:
    enum Mode { NorthOriented = 0, BestFit = 1 };

    // The rectangle cut into cells: north oriented, or along the vertices' principal axes with
    // the width the longer side.
    static Tvl::Math::OrientedBox2D enclosingBox(const Tvl::Math::PolyLine3D &polygon, int mode);
    // The number of areas added; dropEmpty leaves out cells the polygon does not meet.
    static int divide(Tvl::Util::TvlGeometryCollection &areas, int32_t areaId, int rows, int columns, int mode,
        bool dropEmpty);
};
