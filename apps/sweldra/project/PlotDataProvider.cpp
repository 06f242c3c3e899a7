/*
 * Supplies plots with a grid at a wanted cell size and with a list of soundings, both drawn from
 * the project. getGrid takes the cheapest way that fits: the project's own grid, a merge of its
 * cells into larger ones, or a new grid built for the area. soundings reads pings through the
 * spatial index and can thin them on the way. Progress sinks may be null, and cancelling yields a
 * partial result rather than none.
 */
#include "project/PlotDataProvider.h"

#include "decode/sp/PingResultIterator.h"
#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/view/SoundingThinner.h"
#include "project/InterpolatedPointsFile.h"
#include "project/ProjectManagement.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QDebug>

#include <cmath>

using Tvl::Grid::Grid;

PlotDataProvider::PlotDataProvider(ProjectManagement &project)
    : m_project(project)
{ }

std::shared_ptr<Grid> PlotDataProvider::plotGrid(
    bool wantsGrid, double cellSize, const Tvl::Math::Rect2D &area, Tvl::Util::IProgress *progress)
{
    PlotGridRequest request;
    request.includeInterpolated = wantsGrid;
    request.cellSize = cellSize;
    request.area = area;
    return getGrid(request, progress);
}

Tvl::GL::GLCollectionWrapper *PlotDataProvider::geoLocators()
{
    return &m_project.geoLocators();
}

// Compares in steps of 1/10000: 1.0 over 0.5 is 10000 % 5000 = 0 and passes, 0.75 over 0.5 leaves
// 2500 and does not. Equal sizes give false. A g below 0.0001 scales to 0 and is turned away
// before the modulo.
bool PlotDataProvider::isWholeMultiple(double c, double g)
{
    const auto scaledG = static_cast<uint64_t>(g * 10000.0);
    if (!(c > g) || scaledG == 0)
        return false;
    return static_cast<uint64_t>(c * 10000.0) % scaledG == 0;
}

std::shared_ptr<Grid> PlotDataProvider::getGrid(
    const PlotGridRequest &request, Tvl::Util::IProgress *progress)
{
    Grid &own = m_project.getGrid();
    const double g = own.cellSize();
    const double c = request.cellSize;
    // The project's grid is used, directly or merged, only when interpolated points are wanted;
    // without them a grid has to be built anew.
    if (request.includeInterpolated) {
        if (c == 0.0 || c == g) {
            // The deleter frees nothing, because the project owns this grid. The pointer is
            // therefore valid only as long as the project's grid, and changes made through it
            // reach the project.
            return std::shared_ptr<Grid>(&own, [](Grid *grid) {
                qDebug().noquote() << "boom, keep alive" << static_cast<const void *>(grid);
            });
        }
        if (isWholeMultiple(c, g))
            return mergedGrid(c, request.area, progress);
    }
    auto built = std::make_shared<Grid>();
    m_project.buildAreaGrid(*built, c, request.area, request.includeInterpolated, progress);
    return built;
}

std::shared_ptr<Grid> PlotDataProvider::mergedGrid(
    double cellSize, const Tvl::Math::Rect2D &area, Tvl::Util::IProgress *progress)
{
    Grid &own = m_project.getGrid();
    auto merged = std::make_shared<Grid>();
    own.prepareCopy(*merged, area, cellSize);
    std::vector<int32_t> used;
    for (int32_t i = 0; i < merged->layerCount(); ++i)
        if (own.layerPartitionCount(i) > 0)
            used.push_back(i);
    const int n = std::max<int>(1, int(used.size()));
    int finished = 0;
    for (int32_t layer : used) {
        Tvl::Grid::CellIterator cells(own, area, layer);
        Tvl::Grid::ToolCellFinder target(*merged, layer);
        while (Tvl::Grid::Cell *cell = cells.nextValid()) {
            // A cell with rejected soundings only is merged too, so its rejected count is not
            // lost.
            if (cell->count() != 0 || cell->rejectedCount() != 0) {
                const auto centre = cells.cellCentre();
                int32_t column = 0;
                int32_t row = 0;
                // A source cell goes whole into the target cell that holds its centre, so it is
                // never split or counted twice. Going from 0.5 to 1.0, up to four cells end in
                // one. A centre outside the merged grid is dropped.
                if (merged->cellIndexAt(centre.x, centre.y, column, row))
                    if (Tvl::Grid::Cell *into = target.cellAt(column, row))
                        into->merge(*cell);
            }
            // Each layer has an equal share: with two layers, halfway through the second gives (50
            // + 100) / 2 = 75. On cancel the grid holds what was merged so far, and only the
            // progress sink tells the caller so.
            if (progress && progress->setProgress((cells.progress() + 100 * finished) / n))
                return merged;
        }
        ++finished;
    }
    return merged;
}

std::shared_ptr<Tvl::Grid::SoundingList> PlotDataProvider::soundings(
    const Tvl::Math::OrientedBox2D &area, Tvl::Util::IProgress *progress,
    const Tvl::Grid::SoundingsRequest &request)
{
    auto list = std::make_shared<Tvl::Grid::SoundingList>();
    SpatialAccessor accessor(m_project);
    Tvl::Sp::Index &index = accessor.getIndex();
    Tvl::Sp::FileQueryResults query;
    if (!index.queryPingsInArea(query, area, -1))
        return list;
    if (!request.includeInterpolated) {
        // The interpolated points have a file of their own. Taking it out of the query before the
        // iterator is created keeps its pings from being read at all.
        const auto interpolated = index.findFileByName(interpolatedPointsFileName());
        if (interpolated != index.end()) {
            const auto drop = std::find_if(query.begin(), query.end(),
                [&](const Tvl::Sp::FileQueryResult &r) { return r.fileId == interpolated->first; });
            if (drop != query.end())
                query.erase(drop);
        }
    }
    const Grid &grid = m_project.getGrid();
    const auto centre = grid.hasOrigin() ? grid.centre() : Tvl::Math::Point3D(0.0, 0.0);
    std::unique_ptr<Tvl::Grid::SoundingThinner> thinner;
    // With a reduction of 0 there is no thinner, and every accepted beam in the area goes straight
    // into the list.
    if (request.reduction != 0)
        thinner = std::make_unique<Tvl::Grid::SoundingThinner>(
            request.reduction, request.squareSize, centre.x, centre.y, grid.cellsPerPartition());
    auto pings = accessor.createPingIterator(query);
    while (pings->next()) {
        const auto &ping = pings->ping();
        for (size_t i = 0; i < ping.beams.size(); ++i) {
            const auto &beam = ping.beams[i];
            // The query selects pings, and a ping reaching into the area can have beams outside
            // it, so each beam is tested again.
            if ((beam.flags & Tvl::Data::PingResult::BeamFlagRejected)
                || !area.contains(beam.easting, beam.northing))
                continue;
            Tvl::Grid::sSounding s;
            // File, ping number and beam index together lead from a plotted sounding back to its
            // beam.
            s.id1 = ping.fileId;
            s.id2 = ping.pingNumber;
            s.id3 = int32_t(i);
            s.x = beam.easting;
            s.y = beam.northing;
            s.z = Tvl::Data::getBeamZ(beam);
            if (thinner)
                thinner->add(s);
            else
                list->push_back(s);
        }
        if (progress && progress->setProgress(pings->progress()))
            break;
    }
    // The thinner holds its soundings back until here. This also runs after a cancel, so what was
    // read by then is still returned.
    if (thinner)
        thinner->appendTo(*list);
    return list;
}
