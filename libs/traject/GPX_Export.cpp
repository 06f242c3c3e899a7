/*
 * Converts a trajectory's usable positions to WGS 84 and writes them as GPX. All points are
 * gathered in memory and written in one step after the loop, so a cancel leaves the target file
 * alone.
 */
#include "traject/GPX_Export.h"

#include "data/traject/Trajectory.h"
#include "geodesy/GeoTransform.h"
#include "traject/GpxFile.h"
#include "util/IProgress.h"
#include "util/TextFiles.h"
#include "util/TimeConversion.h"

namespace Tvl::Traject {

GPX_Export::GPX_Export(const Math::CRSDef &crs)
    : m_crs(crs)
{
}

GPX_Export::~GPX_Export() = default;

bool GPX_Export::exportFile(
    const Trajectory &trajectory, const QString &fileName, Util::IProgress *progress)
{
    GDALWrapper::GeoTransform transform(Math::CRSDef::wgs84(), m_crs, 1);
    const auto &positions = trajectory.positions;
    QList<GpxPoint> points;
    size_t handled = 0;
    for (const Position &p : positions) {
        ++handled;
        if (p.isUsable()) {
            // The position's offsets are added before the conversion, while all values are still
            // in grid coordinates.
            Math::Point3D point(p.x + p.dx, p.y + p.dy, double(p.z + p.dz));
            // The transform is set up from WGS 84 to the grid, hence the inverse.
            transform.inverseTransform(point);
            GpxPoint gpx;
            gpx.longitude = point.x;
            gpx.latitude = point.y;
            gpx.elevation = point.z;
            gpx.time = Util::qDateTimeFromSeconds(p.time);
            points.append(gpx);
        }
        // Skipped positions count too, so the bar reaches 100.
        if (progress && progress->setProgress(int(100 * handled / positions.size())))
            return false;
    }
    QByteArray bytes;
    writeGpx(points, bytes);
    return Util::writeFileBytes(bytes, fileName);
}

} // namespace Tvl::Traject
