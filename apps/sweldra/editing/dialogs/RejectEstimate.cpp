/*
 * Turns a partition count into an approximate survey area, and a chosen area into a percentage of
 * it.
 */
#include "editing/dialogs/RejectEstimate.h"

#include <algorithm>
#include <cmath>

namespace RejectEstimate {

double surveyArea(long long partitionCount, double partitionSize, double cellSize)
{
    if (cellSize <= 0.0)
        return 0.0;
    // Only whole cells count: 64 m over 0.3 m gives 213 cells, an edge of 63.9 m.
    const double edge = std::trunc(partitionSize / cellSize) * cellSize;
    return double(partitionCount) * edge * edge * 0.9;
}

int share(double chosenArea, double survey, bool inside, bool outsideLimited)
{
    if (survey == 0.0)
        return 0;
    double a = chosenArea;
    if (!inside) {
        if (outsideLimited)
            return 0;
        a = survey - a;
    }
    return std::min(100, int(std::lround(a / survey * 100.0)));
}

} // namespace RejectEstimate
