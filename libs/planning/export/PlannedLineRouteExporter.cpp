/*
 * Runs the export shared by the route formats: check each line, build one route, convert it and
 * write the text that the derived class makes of it. setSettings must come first, since it creates
 * the transform.
 */
#include "planning/export/PlannedLineRouteExporter.h"

#include "geodesy/GeoTransform.h"
#include "planning/OwnTextFile.h"
#include "planning/lines/PlannedLineList.h"

namespace Tvl::Planning {

PlannedLineRouteExporter::PlannedLineRouteExporter() = default;

PlannedLineRouteExporter::~PlannedLineRouteExporter() = default;

bool PlannedLineRouteExporter::setSettings(
    const Math::CRSDef &crs, const PlannedLineExportSettings &settings)
{
    m_settings = settings;
    // The forward direction is WGS 84 to grid, which is why toGeographic uses the inverse.
    m_transform = std::make_shared<GDALWrapper::GeoTransform>(Math::CRSDef::wgs84(), crs, 1);
    return true;
}

// Converts in place and stops at the first failure, leaving earlier vertices converted and later
// ones not; callers should pass a copy if they still need the grid values.
bool PlannedLineRouteExporter::toGeographic(Math::PolyLine3D &vertices) const
{
    if (!m_transform)
        return false;
    for (Math::Point3D &p : vertices.points()) {
        if (!m_transform->inverseTransform(p))
            return false;
    }
    return true;
}

bool PlannedLineRouteExporter::exportLines(const PlannedLineList &lines)
{
    // Checked line by line first, so that a failure can name its line.
    for (int k = 0; k < lines.count(); ++k) {
        Math::PolyLine3D vertices = lines.lineAt(k)->geometry().toPolyLine(false);
        if (!toGeographic(vertices)) {
            m_error = QStringLiteral("The line %1 could not be converted to WGS 84")
                          .arg(lines.lineAt(k)->name());
            return false;
        }
    }
    const Math::PolyLine3D grid = buildRoute(lines);
    // The grid route stays untouched beside the converted copy, because routeText receives both,
    // matched vertex by vertex.
    Math::PolyLine3D geographic = grid;
    if (!toGeographic(geographic)) {
        m_error = QStringLiteral("The route could not be converted to WGS 84");
        return false;
    }
    return writeUtf8File(m_settings.fileName, routeText(grid, geographic), &m_error);
}

} // namespace Tvl::Planning
