#include "grid/export/GridExporterTvlCenterLaz.h"

#include "decode/las/PointExporterLas.h"
#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/export/PartitionSoundings.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Rect2D.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::Grid::Export {

namespace {

GridExporterTvlCenterLaz::PointExporterMaker &pointExporterMaker()
{
    static GridExporterTvlCenterLaz::PointExporterMaker maker;
    return maker;
}

} // namespace

void GridExporterTvlCenterLaz::setPointExporterMaker(PointExporterMaker maker)
{
    pointExporterMaker() = std::move(maker);
}

GridExporterTvlCenterLaz::GridExporterTvlCenterLaz()
{
    m_ping.beams.resize(1);
}

GridExporterTvlCenterLaz::~GridExporterTvlCenterLaz() = default;

bool GridExporterTvlCenterLaz::run(Grid &grid, const QList<Math::PolyLine3D> &polygons,
    const QString &suffix, Util::IProgress *progress)
{
    m_error.clear();
    const PointExporterMaker &maker = pointExporterMaker();
    m_points = maker ? maker() : std::make_unique<Decode::PointExporterLas>(true);
    // Every cell is written; the selection flags only keep accepted and rejected apart.
    if (!m_points->open(m_settings.outputFileName(suffix), Decode::IPointExporter::ModeCreate,
            Decode::IPointExporter::SelectAll, false)) {
        m_error = m_points->errorText();
        m_points.reset();
        return false;
    }
    m_polygons = SelectionPolygons(polygons);
    if (progress) {
        progress->setProgress(0);
    }
    bool result = writeCells(grid, progress);
    if (!m_points->close(Decode::IPointExporter::CloseNormal) && result) {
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
    constexpr int32_t Side = Partition::CellsPerSide;
    const std::unique_ptr<ToolCellFinder> reference = referenceFinder(grid);
    const Math::Rect2D area = m_polygons.isEmpty() ? Math::Rect2D() : selectionBounds();
    PartitionIteratorArea partitions(area, grid, m_settings.LayerID);
    const int partitionCount = std::max(1, partitions.selectedCount());
    int finished = 0;
    int last = -1;
    for (Partition *partition = partitions.next(); partition != nullptr;
         partition = partitions.next(), ++finished) {
        if (!partition->hasStorage()) {
            continue;
        }
        // A cell the provider has no soundings for keeps the time 0.
        PartitionSoundings times(grid, *partition, PartitionSoundings::Kind::TimeLimits);
        times.collect(m_provider, m_polygons);
        for (int32_t position = 0; position < Partition::CellCount; ++position) {
            const std::shared_ptr<Cell> cell = partition->cell(position);
            if (cell && cell->count() > 0) {
                const int32_t column = partition->column() * Side + position % Side;
                const int32_t row = partition->row() * Side + position / Side;
                const Math::Point3D centre = grid.cellCentre(column, row);
                double value = 0.0;
                if (m_polygons.contains(centre.x, centre.y)
                    && cellValue(*cell, reference.get(), column, row, value)
                    && !writePoint(times.timeLimits()[size_t(position)].newest, centre.x,
                        centre.y, value)) {
                    m_error = m_points->errorText();
                    return false;
                }
            }
            const int percent
                = (position * 100 / Partition::CellCount + finished * 100) / partitionCount;
            if (reportProgress(progress, percent, last)) {
                return false;
            }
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
