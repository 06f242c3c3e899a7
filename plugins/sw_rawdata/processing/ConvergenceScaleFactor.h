#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace Tvl::Math {
class GeoTransformDummy;
}

namespace Tvl::MbeProc {

// Grid scale factor and convergence at the survey site, for files whose positions arrive
// already projected: taken from one positioning system giving grid and another giving
// geographic positions at the same instants.
class ConvergenceScaleFactor
{
public:
    struct Position
    {
        double time = 0.0;
        double x = 0.0; // easting, or longitude in degrees
        double y = 0.0; // northing, or latitude in degrees
        qint32 mode = 0; // position quality
    };

    // One positioning system's positions in time order.
    struct System
    {
        bool geographic = false;
        std::vector<Position> positions;
    };

    // The first and last system of a positioning group.
    struct Group
    {
        System first;
        System last;
    };

    // Groups in order; a later group that gives values overwrites an earlier one. False,
    // with scale 1 and convergence 0, when no group gives values.
    static bool compute(const std::vector<Group> &groups, double &scale, double &convergence);
    // Stores the values in the transform and gives the log line; isError tells its level.
    static bool apply(const std::vector<Group> &groups, Math::GeoTransformDummy &transform,
        QString &logLine, bool &isError);
};

} // namespace Tvl::MbeProc
