#include "tvlgeo/geoid/UKOSGM15.h"

#include "tvlgeo/geoid/QTextStreamEx.h"

#include "geodesy/GeoTransform.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "math/CRSDef.h"
#include "math/ScalarMath.h"
#include "util/IProgress.h"

#include <QStringList>

#include <cmath>

namespace Tvl::TvlGeo {

namespace {

constexpr double RasterSize = 1000.0;
constexpr double LatStep = 0.009;
constexpr double LonStep = 0.013;
// Points flagged so lie outside the height datums: they hold no height.
constexpr int NoHeightFlag = -16;

const char *const EtrsTransverseMercator
    = "+ellps=GRS80 +k_0=0.9996012717 +lat_0=49.000000000000 +lon_0=-2.000000000000 +nodefs "
      "+proj=tmerc +x_0=400000.0000 +y_0=-100000.0000";

bool readPoint(const QString &line, Math::Point3D &point)
{
    const QStringList parts = line.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() <= 6)
        return false;
    bool okE = false;
    bool okN = false;
    bool okH = false;
    point = Math::Point3D(parts.at(1).toDouble(&okE), parts.at(2).toDouble(&okN),
        parts.at(5).toDouble(&okH));
    if (!okE || !okN || !okH)
        return false;
    return parts.at(6).trimmed().toInt(nullptr, 10) != NoHeightFlag;
}

// Mean of the cell, or false when it does not exist or holds no point.
bool cellMean(Grid::ToolCellFinder &finder, std::int32_t column, std::int32_t row, double &mean)
{
    const Grid::Cell *cell = finder.cellAt(column, row);
    if (!cell || cell->isEmpty())
        return false;
    mean = cell->mean();
    return true;
}

} // namespace

bool UKOSGM15::needsCrs() const
{
    return false;
}

QString UKOSGM15::extension() const
{
    return QStringLiteral("txt");
}

QString UKOSGM15::description() const
{
    return QStringLiteral("UK OSGM ASCII File(E, N, HEIGHT)");
}

GeoidReadResult UKOSGM15::read(
    const GeoidConversionSettings & /*settings*/, QTextStreamEx &input, Util::IProgress *progress)
{
    GeoidReadResult result;
    result.grid = std::make_shared<GtxGrid>();
    GtxGrid &grid = *result.grid;
    grid.northFirst = false;
    grid.nullValue = GtxGrid::DefaultNullValue;
    if (progress) {
        progress->setText(QStringLiteral("Reading UK OSGM/OSTN Grid File - 1/2..."));
        progress->setProgress(0);
    }

    Grid::Grid work(0.0, 0.0, RasterSize, false);
    work.createDefaultLayers();
    {
        Grid::GridUpdater updater(work, 0);
        while (!input.atEnd()) {
            Math::Point3D point;
            if (readPoint(input.readLine(), point))
                updater.addPoint(point.x, point.y, point.z);
            if (progress && input.fileSize > 0 && input.fileDevice) {
                const qint64 percent = input.fileDevice->pos() * 100 / input.fileSize / 2;
                if (progress->setProgress(int(percent)))
                    break; // what was read so far is still resampled
            }
        }
    }

    if (progress) {
        progress->setText(QStringLiteral("Regridding/ Projecting UK OSGM/OSTN Grid File - 2/2..."));
        progress->setProgress(50);
    }
    GDALWrapper::GeoTransform transform(Math::CRSDef(4258),
        Math::CRSDef::fromProj4(QLatin1String(EtrsTransverseMercator)), 1);
    Math::Point3D farCorner(700000.0, 1250000.0, 0.0);
    Math::Point3D origin(0.0, 0.0, 0.0);
    transform.inverseTransform(farCorner);
    transform.inverseTransform(origin);
    grid.lonOrigin = origin.x;
    grid.latOrigin = origin.y;
    grid.lonStep = LonStep;
    grid.latStep = LatStep;
    grid.columnCount = std::int32_t(std::ceil((farCorner.x - grid.lonOrigin) / LonStep));
    grid.rowCount = std::int32_t(std::ceil((farCorner.y - grid.latOrigin) / LatStep));
    grid.nodes.reserve(size_t(std::max(0, grid.columnCount)) * size_t(std::max(0, grid.rowCount)));

    Grid::ToolCellFinder finder(work, 0);
    for (std::int32_t j = 0; j < grid.rowCount; ++j) {
        for (std::int32_t k = 0; k < grid.columnCount; ++k) {
            const double longitude = k * LonStep + grid.lonOrigin;
            const double latitude = j * LatStep + grid.latOrigin;
            Math::Point3D projected(longitude, latitude, 0.0);
            double height = grid.nullValue;
            std::int32_t c = 0;
            std::int32_t r = 0;
            double bl = 0.0;
            double br = 0.0;
            double tr = 0.0;
            double tl = 0.0;
            if (transform.transform(projected) && work.cellIndexAt(projected.x, projected.y, c, r)
                && cellMean(finder, c, r, bl) && cellMean(finder, c + 1, r, br)
                && cellMean(finder, c + 1, r + 1, tr) && cellMean(finder, c, r + 1, tl)) {
                const Math::Rect2D rect = work.cellRectAt(projected.x, projected.y);
                const double left = rect.left;
                const double bottom = rect.bottom;
                height = Math::bilinearInCell(projected,
                    Math::Point3D(left, bottom + RasterSize, tl),
                    Math::Point3D(left + RasterSize, bottom + RasterSize, tr),
                    Math::Point3D(left + RasterSize, bottom, br), Math::Point3D(left, bottom, bl));
            }
            grid.nodes.emplace_back(longitude, latitude, height);
        }
        if (progress)
            progress->setProgress(50 + (j * 50) / grid.rowCount);
    }
    return result;
}

} // namespace Tvl::TvlGeo
