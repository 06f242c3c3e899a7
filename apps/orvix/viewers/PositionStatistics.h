#pragma once

#include "math/Point3D.h"

#include <QString>
#include <QStringList>

#include <array>
#include <limits>
#include <vector>

namespace Tvl::Math {
class IGeoTransform;
}

// The positions of one positioning system as the position check uses them.
struct PositionSample
{
    std::vector<Tvl::Math::Point3D> projected; // project CRS
    std::vector<Tvl::Math::Point3D> geographic; // x longitude, y latitude (degrees), z height
    double firstTime = std::numeric_limits<double>::max();
    double lastTime = -std::numeric_limits<double>::max();
};

// The surveyed point the positions are checked against.
struct PositionTarget
{
    double instrumentHeight = 0.0; // antenna above the target point
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
};

// Statistics of a position check: counts, spread, resolution of the recorded values and the
// difference to the target.
class PositionStatistics
{
public:
    // Easting and northing resolution in the project CRS and height resolution: the smallest
    // step between sorted recorded values; all 0 for fewer than two positions.
    static std::array<double, 3> estimateResolution(
        const std::vector<Tvl::Math::Point3D> &geographic, Tvl::Math::IGeoTransform &toProject);

    // The nine summary lines, in order.
    static QStringList summaryLines(const QString &systemText, const PositionSample &sample,
        const PositionTarget &target, const std::array<double, 3> &resolution);
    // A resolution this coarse is shown in bold.
    static constexpr double coarseResolution = 0.003;
    static bool isCoarse(const std::array<double, 3> &resolution);

    // Scatter points: horizontal offsets from the target, and distance (negative to the east
    // of the target) against height below the target.
    static std::vector<std::pair<double, double>> horizontalScatter(
        const PositionSample &sample, const PositionTarget &target);
    static std::vector<std::pair<double, double>> verticalScatter(
        const PositionSample &sample, const PositionTarget &target);
};
