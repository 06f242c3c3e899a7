#include "geodesy/TileLevelSet.h"

#include "util/ViewPortInfo.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Util {

TileLevelSet::TileLevelSet()
    : levels(LevelCount)
{
    for (int i = 0; i < LevelCount; ++i)
        levels[i].index = i;
}

void TileLevelSet::clearTiles()
{
    for (TileCollection &level : levels)
        level.clear();
}

bool TileLevelSet::isEmpty() const
{
    return std::all_of(levels.begin(), levels.end(),
        [](const TileCollection &level) { return level.isEmpty(); });
}

int TileLevelSet::levelFor(const ViewPortInfo &viewPort) const
{
    const double pixelsPerUnit = viewPort.pixelsPerUnitY();
    const double unitsPerPixel = pixelsPerUnit == 0.0 ? 0.0 : 1.0 / pixelsPerUnit;
    for (int level = static_cast<int>(levels.size()) - 1; level >= 1; --level) {
        if (levels[level].isEmpty())
            continue;
        if (unitsPerPixel > resolution * std::ldexp(1.0, level))
            return level;
    }
    return 0;
}

} // namespace Tvl::Util
