#include "grid/export/GridExporterTvlCenterLaz.h"

#include "decode/las/PointExporterLas.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"

namespace Tvl::Grid::Export {

GridExporterTvlCenterLaz::GridExporterTvlCenterLaz()
{
    m_ping.beams.resize(1);
}

GridExporterTvlCenterLaz::~GridExporterTvlCenterLaz() = default;

bool GridExporterTvlCenterLaz::run(Grid &grid, const QList<Math::PolyLine3D> &polygons,
    const QString &suffix, Util::IProgress *progress)
{
    m_error.clear();
    m_points = std::make_unique<Decode::PointExporterLas>(true);
    // Every cell is written; the selection flags only keep accepted and rejected apart.
    if (!m_points->open(m_settings.outputFileName(suffix), 1, 255)) {
        m_error = m_points->errorText();
        m_points.reset();
        return false;
    }
    m_polygons = SelectionPolygons(polygons);
    if (progress) {
        progress->setProgress(0);
    }
    bool result = writeCells(grid, progress);
    if (!m_points->close() && result) {
        m_error = m_points->errorText();
        result = false;
    }
    m_points.reset();
    return result;
}

bool GridExporterTvlCenterLaz::writeCells(Grid &grid, Util::IProgress *progress)
{
    if (!m_points) {
        return false;
    }
    const std::unique_ptr<ToolCellFinder> reference = referenceFinder(grid);
    const Math::Rect2D area = m_polygons.isEmpty() ? Math::Rect2D() : selectionBounds();
    CellIterator cells(grid, area, m_settings.LayerID);
    int last = -1;
    for (Cell *cell = cells.nextValid(); cell != nullptr; cell = cells.nextValid()) {
        if (cell->count() > 0) {
            const Math::Point3D centre = cells.cellCentre();
            int32_t column = 0;
            int32_t row = 0;
            cells.cellIndex(column, row);
            double value = 0.0;
            if (m_polygons.contains(centre.x, centre.y)
                && cellValue(*cell, reference.get(), column, row, value)
                && !writePoint(0.0, centre.x, centre.y, value)) {
                m_error = m_points->errorText();
                return false;
            }
        }
        if (reportProgress(progress, cells.progress(), last)) {
            return false;
        }
    }
    return true;
}

bool GridExporterTvlCenterLaz::writePoint(double time, double x, double y, double z)
{
    Data::PingBeam &beam = m_ping.beams.front();
    beam = Data::PingBeam();
    beam.time = time;
    beam.easting = x;
    beam.northing = y;
    beam.height = z;
    m_ping.tdEasting = x;
    m_ping.tdNorthing = y;
    m_ping.tdHeight = z;
    return m_points->writePing(m_ping);
}

} // namespace Tvl::Grid::Export
