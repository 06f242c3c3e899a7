/*
 * Carries a survey cloud's point count, extent and mean.
 */
#pragma once

#include "detection/CloudPoint.h"

#include <limits>

namespace Tvl::Gantrel {

struct CloudStats
{
    int count = 0;
    // Minima start at the largest double and maxima at its negative, so the first point replaces
    // both; with no points, minimum exceeds maximum.
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double minZ = std::numeric_limits<double>::max();
    double meanX = 0.0;
    double meanY = 0.0;
    double meanZ = 0.0;
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    double maxZ = -std::numeric_limits<double>::max();
};

CloudStats computeCloudStats(const SurveyPointList &points);

} // namespace Tvl::Gantrel
