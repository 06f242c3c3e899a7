/*
 * Turns an area's filled part into a percentage of its polygon, 30 of 40 giving 75.
 */
#include "areas/AreaVolumeRow.h"

#include <algorithm>

double AreaVolumeRow::filledPercent() const
{
    return totalArea == 0.0 ? 0.0 : std::min(100.0, filledArea * 100.0 / totalArea);
}
