#include "planning/export/IPlannedLineExporter.h"

#include "planning/lines/PlannedLineList.h"

#include <cmath>

namespace Tvl::Planning {

namespace {

double distance3D(const Math::Point3D &a, const Math::Point3D &b)
{
    return std::sqrt(
        (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace

IPlannedLineExporter::~IPlannedLineExporter() = default;

bool IPlannedLineExporter::hasSettingsDialog() const
{
    return false;
}

bool IPlannedLineExporter::exportsRoute() const
{
    return false;
}

Math::PolyLine3D IPlannedLineExporter::buildRoute(const PlannedLineList &lines)
{
    Math::PolyLine3D route;
    for (int k = 0; k < lines.count(); ++k) {
        const Math::PolyLine3D vertices = lines.lineAt(k)->geometry().toPolyLine(false);
        if (vertices.isEmpty())
            continue;
        bool reversed = false;
        if (!route.isEmpty()) {
            const Math::Point3D &end = route.at(route.count() - 1);
            reversed = distance3D(end, vertices.at(0))
                > distance3D(end, vertices.at(vertices.count() - 1));
        }
        route.append(vertices, reversed);
    }
    return route;
}

} // namespace Tvl::Planning
