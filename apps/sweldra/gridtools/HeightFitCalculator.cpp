/*
 * Supplies the project's data to the height fit of the base class: the grid's lattice, the enabled
 * files that overlap each other, and the soundings of one file at a time. The lattice goes to the
 * base constructor, while overlaps and soundings are read through the accessor when asked for.
 */
#include "gridtools/HeightFitCalculator.h"

#include "data/results/PingResult.h"
#include "decode/sp/PingResultIterator.h"
#include "grid/Grid.h"
#include "grid/updaters/GridUpdater.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "store/IndexIterator.h"
#include "util/IProgress.h"

void HeightFitCalculator::projectLattice(SpatialAccessor &accessor, double &cellSize, double &x, double &y)
{
    const Tvl::Grid::Grid &grid = accessor.getGrid();
    cellSize = grid.cellSize();
    // The cell geometry is read only when the grid has an origin.
    x = grid.hasOrigin() ? grid.cellGeometry().originX() : 0.0;
    y = grid.hasOrigin() ? grid.cellGeometry().originY() : 0.0;
}

namespace {

// Returns one lattice value, 0 for the cell size, 1 for x and otherwise y, because the base
// constructor needs them as separate arguments.
double latticeValue(SpatialAccessor &accessor, int which)
{
    double s = 1.0;
    double x = 0.0;
    double y = 0.0;
    HeightFitCalculator::projectLattice(accessor, s, x, y);
    return which == 0 ? s : which == 1 ? x : y;
}

} // namespace

HeightFitCalculator::HeightFitCalculator(SpatialAccessor &accessor)
    : HeightFitCalculatorBase(latticeValue(accessor, 0), latticeValue(accessor, 1), latticeValue(accessor, 2))
    , m_accessor(accessor)
{
}

HeightFitCalculator::OverlapList HeightFitCalculator::overlappingFiles()
{
    OverlapList list;
    Tvl::Sp::Index &index = m_accessor.getIndex();
    for (const auto &entry : index.entries()) {
        if (!index.isFileEnabled(entry.first))
            continue;
        std::vector<int32_t> overlapping;
        for (int32_t id : index.overlappingFiles(entry.first)) {
            if (id != entry.first && index.isFileEnabled(id))
                overlapping.push_back(id);
        }
        // A file without enabled neighbours still gets its entry, with an empty list.
        list.emplace_back(entry.first, overlapping);
    }
    return list;
}

// False means cancelled; a file whose pings cannot be queried counts as done and adds no points.
bool HeightFitCalculator::gridFile(Tvl::Grid::GridUpdater &tool, int32_t fileId, Tvl::Util::IProgress *progress)
{
    Tvl::Sp::FileQueryResults query;
    if (!m_accessor.getIndex().readPingsOfFile(query, fileId))
        return true;
    auto pings = m_accessor.createPingIterator(query);
    while (pings->next()) {
        const Tvl::Data::PingResult &ping = pings->ping();
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            // Rejected beams are passed on too, marked false in the last argument.
            tool.addPoint(beam.easting, beam.northing, Tvl::Data::getBeamZ(beam),
                (beam.flags & Tvl::Data::PingResult::BeamFlagRejected) == 0);
        }
        if (progress && progress->setProgress(pings->progress()))
            return false;
    }
    return true;
}
