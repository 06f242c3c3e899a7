#include "lineplanning/PlannedLineCellTexts.h"

#include "math/PolyLine3D.h"
#include "planning/lines/PlannedLine.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DiaLinePlanning", text);
}

QString position(const Tvl::Math::Point3D &p)
{
    return QStringLiteral("E ") + QString::number(p.x, 'f', 2) + QStringLiteral(",N ")
        + QString::number(p.y, 'f', 2);
}

} // namespace

QString PlannedLineCellTexts::length(const Tvl::Planning::PlannedLine &line)
{
    return QString::number(line.geometry().totalLength(), 'f', 2);
}

QString PlannedLineCellTexts::bearing(const Tvl::Planning::PlannedLine &line)
{
    const Tvl::Math::PolyLine3D vertices = line.geometry().toPolyLine(false);
    double degrees = 0.0;
    if (vertices.count() > 1) {
        const Tvl::Math::Point3D &first = vertices.at(0);
        const Tvl::Math::Point3D &last = vertices.at(vertices.count() - 1);
        const double dx = last.x - first.x;
        const double dy = last.y - first.y;
        if (dx != 0.0 || dy != 0.0) {
            double radians = std::atan2(dx, dy);
            if (radians < 0.0)
                radians += 2.0 * M_PI;
            degrees = radians * 57.29577951308232;
        }
    }
    return QString::number(degrees, 'f', 0) + QChar(0x00B0);
}

QString PlannedLineCellTexts::startChainage(const Tvl::Planning::PlannedLine &line)
{
    return QString::number(line.startChainage(), 'f', 2);
}

QString PlannedLineCellTexts::coordinates(const Tvl::Planning::PlannedLine &line)
{
    const Tvl::Math::PolyLine3D vertices = line.geometry().toPolyLine(false);
    switch (vertices.count()) {
    case 0:
        return tr("<no coordinates>");
    case 1:
        return position(vertices.at(0));
    case 2:
        return position(vertices.at(0)) + tr(" to ") + position(vertices.at(1));
    default:
        return tr("Polyline with ") + QString::number(vertices.count()) + tr(" vertices");
    }
}
