/*
 * Writes the route as a CSV table with a header, a row for the starting waypoint and one row per
 * leg. Bearings come from the grid points and distances from the geographic ones, so both
 * polylines must hold the same vertices in the same order.
 */
#include "planning/export/PlannedLineExportNavPlannerRoute.h"

#include "planning/TextFields.h"

#include "geodesy/GeoTransform.h"
#include "math/ScalarMath.h"

namespace Tvl::Planning {

QString PlannedLineExportNavPlannerRoute::name() const
{
    return QStringLiteral("Navionics Navplanner Route");
}

QString PlannedLineExportNavPlannerRoute::fileFilter(bool withDescription) const
{
    return withDescription ? QStringLiteral("Navionics Navplanner Route(*.csv)")
                           : QStringLiteral("*.csv");
}

QString PlannedLineExportNavPlannerRoute::routeText(
    const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic)
{
    QString text = QStringLiteral("Leg,to WP,Latitude,Longitude,Bearing,Distance\r\n");
    if (geographic.count() < 2)
        return text;
    // Worked out once, at the first waypoint, and used for every leg.
    Math::Point3D first = geographic.at(0);
    // Added to a grid bearing, this angle gives the bearing from true north.
    const double convergence = transform()->gridConvergence(&first, false);
    text += QStringLiteral(",1, ") + fixedText(geographic.at(0).y, 9) + QStringLiteral(", ")
        + fixedText(geographic.at(0).x, 9) + QStringLiteral("\r\n");
    for (uint32_t i = 0; i + 1 < geographic.count(); ++i) {
        // The sum can leave the 0 to 360 range: 350 plus a convergence of 12.5 is 362.5, which
        // becomes 2.5.
        const double bearing
            = Math::normalizeAngle360(grid.at(i).bearingTo(grid.at(i + 1)) + convergence);
        // A nautical mile is 1852 metres, so a leg of 926 metres is written as 0.50.
        const double miles
            = transform()->geodeticDistance(geographic.at(i), geographic.at(i + 1), false) / 1852.0;
        // Waypoints are numbered from 1 and the row describes the leg's end: i = 0 writes leg 1 to
        // waypoint 2.
        text += QString::number(i + 1) + QLatin1Char(',') + QString::number(i + 2)
            + QStringLiteral(", ") + fixedText(geographic.at(i + 1).y, 9) + QStringLiteral(", ")
            + fixedText(geographic.at(i + 1).x, 9) + QLatin1Char(',') + fixedText(bearing, 1)
            + QLatin1Char(',') + fixedText(miles, 2) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace Tvl::Planning
