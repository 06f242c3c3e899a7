/*
 * Turns a grid rectangle into WGS 84 limits plus a rotation and writes them as a KML ground
 * overlay named after the exported file. Both public writers end in writeTo, which does the
 * geometry: write stages the file for its final path, while writeBeside puts it in the folder of
 * an output that is still staged itself. Both routes pass through applies, so a rectangle it
 * refuses gives false and no file.
 */
#include "grid/export/GridKmlOverlay.h"

#include "geodesy/GeoTransform.h"
#include "geodesy/export/StagedOutput.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"
#include "util/KmlGroundOverlay.h"

#include <QFileInfo>

namespace Tvl::Grid::Export {

GridKmlOverlay::GridKmlOverlay(const GridExportSettings &settings)
    : m_settings(settings)
{
}

QString GridKmlOverlay::overlayPath(const QString &suffix) const
{
    const QString output = m_settings.outputFileName(suffix);
    const QFileInfo info(output);
    // The extra 1 drops the dot: grid.tif has 8 characters, and 8 - 3 - 1 leaves the 4 of grid,
    // giving grid.kml.
    const QString base = info.suffix().isEmpty()
        ? output
        : output.left(output.size() - info.suffix().size() - 1);
    return base + QStringLiteral(".kml");
}

bool GridKmlOverlay::applies(const QString &suffix, const Math::Rect2D &rect) const
{
    // An unbounded rectangle (no selection) has no place on the globe.
    return m_settings.OutputCRS.kind != Math::CRSDef::KindNone && m_settings.ExportKML && !rect.isNull()
        && rect.isValid() && overlayPath(suffix) != m_settings.outputFileName(suffix);
}

bool GridKmlOverlay::write(const QString &suffix, const Math::Rect2D &rect) const
{
    if (!applies(suffix, rect))
        return false;
    // Moved in as the grid was, so that a folder that takes no new entries takes it too.
    QString error;
    return GDALWrapper::StagedOutput::writeFile(
        overlayPath(suffix), [&](const QString &path, QString *reason) { return writeTo(path, suffix, rect, reason); },
        &error);
}

bool GridKmlOverlay::writeBeside(const QString &stagedOutput, const QString &suffix, const Math::Rect2D &rect,
    QString *error) const
{
    return writeTo(QFileInfo(stagedOutput).dir().filePath(QFileInfo(overlayPath(suffix)).fileName()), suffix, rect, error);
}

bool GridKmlOverlay::writeTo(const QString &kmlPath, const QString &suffix, const Math::Rect2D &rect, QString *error) const
{
    if (!applies(suffix, rect))
        return false;
    const QString output = m_settings.outputFileName(suffix);

    GDALWrapper::GeoTransform transform(Math::CRSDef::wgs84(), m_settings.OutputCRS, 1);
    const double midX = (rect.left + rect.right) / 2.0;
    const double midY = (rect.top + rect.bottom) / 2.0;
    // The limits come from the middles of the four edges, not the corners, because KML turns the
    // box about its centre afterwards. For x from 1000 to 3000, top and bottom are taken at x
    // 2000.
    Math::Point3D top(midX, rect.top, 0.0);
    Math::Point3D bottom(midX, rect.bottom, 0.0);
    Math::Point3D right(rect.right, midY, 0.0);
    Math::Point3D left(rect.left, midY, 0.0);
    if (!transform.inverseTransform(top) || !transform.inverseTransform(bottom)
        || !transform.inverseTransform(right) || !transform.inverseTransform(left)) {
        // error keeps what it held, as no write was tried.
        return false;
    }
    // The edge points now hold WGS 84 values, so the centre is built from the grid midpoints.
    const Math::Point3D centre(midX, midY, 0.0);
    const double rotation = -transform.gridConvergence(&centre, true);
    return Util::writeKmlGroundOverlay(
        kmlPath, QFileInfo(output).fileName(), top.y, right.x, bottom.y, left.x, rotation, error);
}

} // namespace Tvl::Grid::Export
