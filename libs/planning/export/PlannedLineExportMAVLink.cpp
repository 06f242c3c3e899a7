#include "planning/export/PlannedLineExportMAVLink.h"

#include "planning/TextFields.h"

#include <QStringList>

namespace Tvl::Planning {

QString PlannedLineExportMAVLink::name() const
{
    return QStringLiteral("MAVLink/ArduPilot Waypoints");
}

QString PlannedLineExportMAVLink::fileFilter(bool withDescription) const
{
    return withDescription ? QStringLiteral("MAVLink/ArduPilot Waypoints(*.waypoints)")
                           : QStringLiteral("*.waypoints");
}

QString PlannedLineExportMAVLink::waypointLine(int index, const Math::Point3D &geographic)
{
    const QString zero = fixedText(0.0, 8);
    return QStringList(
        { QString::number(index), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("16"),
            zero, zero, zero, zero, fixedText(geographic.y, 9), fixedText(geographic.x, 9),
            fixedText(geographic.z, 3), QStringLiteral("1") })
        .join(QLatin1Char('\t'));
}

QString PlannedLineExportMAVLink::routeText(
    const Math::PolyLine3D &grid, const Math::PolyLine3D &geographic)
{
    Q_UNUSED(grid);
    QString text = QStringLiteral("QGC WPL 110\r\n0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\r\n");
    for (uint32_t k = 0; k < geographic.count(); ++k)
        text += waypointLine(int(k) + 1, geographic.at(k)) + QStringLiteral("\r\n");
    return text;
}

} // namespace Tvl::Planning
