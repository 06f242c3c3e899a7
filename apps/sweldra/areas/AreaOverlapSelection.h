#pragma once

#include <cstdint>
#include <vector>

namespace Tvl::Util {
class TvlGeometryCollection;
}

// The areas that lie inside a reference area by at least a share of their own size.
class AreaOverlapSelection
{
public:
    // Ids in list order; empty when the reference is not in the list. The reference itself and
    // areas of no plane area are never chosen.
    static std::vector<int32_t> select(
        const Tvl::Util::TvlGeometryCollection &areas, int32_t referenceId, double minimumPercent);
    // 100 % takes a share a shade below 1, so a wholly covered area passes despite rounding.
    static bool sharePasses(double share, double minimumPercent);
};
