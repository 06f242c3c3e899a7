/*
 * Writes the route as one "$PMARLINE," command per leg, using only the geographic coordinates.
 */
#include "planning/export/PlannedLineExportMaridanAUV.h"

#include "planning/TextFields.h"

namespace Tvl::Planning {

QString PlannedLineExportMaridanAUV::name() const
{
    return QStringLiteral("Maridan AUV");
}

QString PlannedLineExportMaridanAUV::fileFilter(bool withDescription) const
{
    return withDescription ? QStringLiteral("Maridan AUV(*.asc)") : QStringLiteral("*.asc");
}

// Points hold longitude in x and latitude in y, but the command wants latitude first, so y is
// written before x.
QString PlannedLineExportMaridanAUV::legLine(const Math::Point3D &from, const Math::Point3D &to)
{
    return QStringLiteral("$PMARLINE,") + fixedText(from.y, 9) + QLatin1Char(',')
        + fixedText(from.x, 9) + QLatin1Char(',') + fixedText(to.y, 9) + QLatin1Char(',')
        + fixedText(to.x, 9) + QStringLiteral(",0.000,0.00,0");
}

QString PlannedLineExportMaridanAUV::routeText(
    const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic)
{
    Q_UNUSED(grid);
    QString text;
    // Adding to k instead of subtracting from the unsigned count avoids a wrap at zero; fewer than
    // two waypoints give an empty text.
    for (uint32_t k = 0; k + 1 < geographic.count(); ++k)
        text += legLine(geographic.at(k), geographic.at(k + 1)) + QStringLiteral("\r\n");
    return text;
}

} // namespace Tvl::Planning
