/*
 * Fills a project grid's layers with soundings from the point files in the index, over the whole
 * grid, a rectangle or a given set of cells, and builds a separate grid of an area. The pattern
 * stays the same: empty the target cells, then add the beams of the pings that touch them. Depth
 * and intensity go in during a first pass; the slope-corrected layer takes a second pass, as it
 * corrects with slopes estimated from the grid itself. Layer visibility doubles as the switch that
 * tells partial updates which optional layers to fill. The reference layer is not read from files
 * but resampled from existing cells.
 */
#include "project/ProjectGridBuilder.h"

#include "project/GridSlopeEstimator.h"
#include "project/KnownPointFile.h"
#include "project/ProjectPingQuery.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ResultFileReader.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/sp/PointFileCache.h"
#include "grid/Grid.h"
#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellEraser.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/updaters/GridUpdater.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Tvl::Grid::Grid;
using Tvl::Grid::GridUpdater;

// The lowest flag bit marks a rejected beam. The depth layer is handed such beams all the same;
// intensity and the slope-corrected layer leave them out.
bool isRejected(const Tvl::Data::PingBeam &beam)
{
    return (beam.flags & 0x01) != 0;
}

// Reports a percentage only when it grew and is below 100; true once the user cancels.
class PercentSteps
{
public:
    explicit PercentSteps(Tvl::Util::IProgress *progress)
        : m_progress(progress)
    { }
    bool report(int percent)
    {
        // The cancel answer comes back only from setProgress, so a cancel is noticed at the next
        // whole percent, not at the next ping. Without a progress object nothing can cancel.
        if (!m_progress || percent <= m_last || percent >= 100)
            return false;
        m_last = percent;
        return m_progress->setProgress(percent);
    }
    void restart(const char *text)
    {
        // Back below zero, or a new pass would stay silent until it overtook the last percent of
        // the pass before.
        m_last = -1;
        if (m_progress) {
            m_progress->setText(QCoreApplication::translate("ProjectGridBuilder", text));
            m_progress->setProgress(0);
        }
    }

private:
    Tvl::Util::IProgress *m_progress;
    int m_last = -1;
};

// A layer the grid does not have counts as switched off.
bool isLayerOn(const Grid &grid, int32_t kind)
{
    const int32_t index = grid.indexOfLayerKind(kind);
    return index >= 0 && grid.layer(index)->isVisible();
}

void setLayerOn(Grid &grid, int32_t kind, bool on)
{
    const int32_t index = grid.indexOfLayerKind(kind);
    if (index >= 0)
        grid.layer(index)->setVisible(on);
}

void clearLayerOfKind(Grid &grid, int32_t kind)
{
    const int32_t index = grid.indexOfLayerKind(kind);
    if (index >= 0)
        grid.clearLayer(index);
}

void eraseCells(Grid &grid, int32_t kind, const Tvl::Math::Rect2D &rect)
{
    const int32_t index = grid.indexOfLayerKind(kind);
    // Without an origin the grid has no lattice to place the rectangle on, so there is nothing to
    // erase.
    if (index >= 0 && grid.hasOrigin())
        Tvl::Grid::ToolCellEraser(grid, index, rect).execute(nullptr);
}

// Mode 1 keeps the current state, 2 switches on, and other values switch off: with mode 0 a
// visible layer ends up off.
bool switchFor(int mode, bool current)
{
    return mode == 1 ? current : mode == 2;
}

// Adds beams to the depth and intensity layers, each with its own partition hint.
class DepthAndIntensity
{
public:
    DepthAndIntensity(Grid &grid, bool intensity)
        : m_depth(grid.layer(grid.indexOfLayerKind(Tvl::Grid::LayerDefault)))
    {
        const int32_t values = grid.indexOfLayerKind(Tvl::Grid::LayerIntensity);
        // The updater exists only when intensity is wanted and the grid has that layer; add()
        // takes a null one as "no intensity".
        if (intensity && values >= 0)
            m_intensity = std::make_unique<GridUpdater>(grid, values);
    }
    void add(const Tvl::Data::PingBeam &beam)
    {
        // The partition that took this beam is the first guess for the next, as neighbouring beams
        // mostly fall close together. The pointer is kept between calls, so the methods here empty
        // the depth layer before they make this object, not while it is in use.
        if (m_depth)
            m_hint = m_depth->addValue(beam, m_hint);
        if (m_intensity && !isRejected(beam)) {
            m_intensity->setTime(beam.time);
            m_intensity->addPoint(beam.easting, beam.northing, double(beam.intensity));
        }
    }

private:
    Tvl::Grid::LayerCells *m_depth;
    Tvl::Grid::Partition *m_hint = nullptr;
    std::unique_ptr<GridUpdater> m_intensity;
};

// The slope-corrected layer's updater and the slopes it corrects with.
class CorrectedDepths
{
public:
    // The grid must have the slope-corrected layer: the callers check that first, as the index
    // found here goes to the updater unchecked.
    explicit CorrectedDepths(Grid &grid)
        : m_updater(grid, grid.indexOfLayerKind(Tvl::Grid::LayerCorrectedConfidence))
        , m_slopes(grid)
    { }
    // Column and row must be the beam's own cell, and the caller has already dropped rejected
    // beams. The corrected height is added at the beam's unchanged position.
    void add(const Tvl::Data::PingBeam &beam, int32_t column, int32_t row)
    {
        const double z = m_slopes.correctedHeight(
            beam.easting, beam.northing, Tvl::Data::getBeamZ(beam), column, row);
        m_updater.setTime(beam.time);
        m_updater.addPoint(beam.easting, beam.northing, z);
    }
    GridSlopeEstimator &slopes() { return m_slopes; }

private:
    GridUpdater m_updater;
    GridSlopeEstimator m_slopes;
};

} // namespace

ProjectGridBuilder::ProjectGridBuilder(
    Tvl::Grid::Grid &grid, Tvl::Sp::Index &index, Tvl::Sp::PointFileCache &cache)
    : m_grid(grid)
    , m_index(index)
    , m_cache(cache)
{ }

ProjectGridBuilder::~ProjectGridBuilder() = default;

// The ids of the file's systems whose lowest flag bit is set. A file not in the index gives an
// empty set, so none of its pings would be left out.
std::set<int32_t> ProjectGridBuilder::switchedOffSystems(int32_t fileId) const
{
    std::set<int32_t> off;
    const auto it = m_index.find(fileId);
    if (it == m_index.end())
        return off;
    for (const auto &system : it->second.systems.systems()) {
        if (system.second.flags & 1)
            off.insert(system.first);
    }
    return off;
}

// The corners are put in order first, so an area drawn in any direction gives first <= last. False
// when either corner has no cell; the range may then be half filled and must not be used.
bool ProjectGridBuilder::cellRangeOf(
    const Tvl::Grid::Grid &grid, const Tvl::Math::Rect2D &area, CellRange &range)
{
    Tvl::Math::Rect2D a = area;
    a.normalize();
    return grid.cellIndexAt(a.left, a.bottom, range.firstColumn, range.firstRow)
        && grid.cellIndexAt(a.right, a.top, range.lastColumn, range.lastRow);
}

// With a cell size of 2 and columns whose centres run from x = 7 to x = 11, the rectangle spans
// 6.5 to 11.5, inside the outer edges at 6 and 12. A range of one cell still gives a rectangle
// half a cell wide.
Tvl::Math::Rect2D ProjectGridBuilder::innerRectOf(
    const Tvl::Grid::Grid &grid, const CellRange &range)
{
    // The centres widened by a quarter cell: no neighbour reached, never degenerate.
    const double quarter = grid.cellSize() / 4.0;
    const Tvl::Math::Point3D first = grid.cellCentre(range.firstColumn, range.firstRow);
    const Tvl::Math::Point3D last = grid.cellCentre(range.lastColumn, range.lastRow);
    return Tvl::Math::Rect2D(
        first.x - quarter, last.y + quarter, last.x + quarter, first.y - quarter);
}

// Returns the number of problems: files that could not be opened or read to their end, and a
// failed slope-corrected pass. A bad file does not stop the run, so the grid holds what the others
// gave.
unsigned ProjectGridBuilder::rebuild(
    const GridRebuildRequest &request, Tvl::Util::IProgress *progress, bool &cancelled)
{
    using namespace Tvl::Grid;
    cancelled = false;
    unsigned problems = 0;
    // Both switches are settled before anything is cleared, as mode 1 asks for the visibility the
    // layers have now. They are written back after the clearing, where later partial updates read
    // them.
    const bool intensity = switchFor(request.intensityMode, isLayerOn(m_grid, LayerIntensity));
    const bool corrected
        = switchFor(request.correctedConfidenceMode, isLayerOn(m_grid, LayerCorrectedConfidence));

    // Taken before the grid is cleared and used again for the resample at the end, so this relies
    // on clear(false) leaving the layers in their places.
    const int32_t referenceIndex = m_grid.indexOfLayerKind(LayerReference);
    const bool refData = m_grid.layerCount() > 1 && referenceIndex >= 0
        && m_grid.layerPartitionCount(referenceIndex) > 0;
    // Zero means "keep the size", as does the present size itself.
    const bool newSize = request.newCellSize != 0.0 && request.newCellSize != m_grid.cellSize();
    // The reference layer is resampled from its old cells' centres when the size changes.
    std::unique_ptr<Grid> backup;
    if (newSize) {
        if (refData) {
            // Both layers are read again from the files, so they are emptied before the copy to
            // keep the backup small.
            clearLayerOfKind(m_grid, LayerDefault);
            clearLayerOfKind(m_grid, LayerIntensity);
            backup = std::make_unique<Grid>();
            backup->copyFrom(m_grid);
        }
        // The clear has to come first: the new size is taken only by a grid that has none set.
        m_grid.clear(false);
        m_grid.setCellSizeIfUnset(request.newCellSize);
    } else if (request.clearAll && !refData) {
        m_grid.clear(false);
    } else {
        // Reached also when everything was to be cleared but reference data exists: only the
        // layers that can be read again from files are emptied, and the reference cells stay.
        clearLayerOfKind(m_grid, LayerDefault);
        clearLayerOfKind(m_grid, LayerCorrectedConfidence);
        clearLayerOfKind(m_grid, LayerIntensity);
    }
    setLayerOn(m_grid, LayerIntensity, intensity);
    setLayerOn(m_grid, LayerCorrectedConfidence, corrected);

    if (m_grid.indexOfLayerKind(LayerDefault) < 0)
        return 1;
    DepthAndIntensity layers(m_grid, intensity);
    // Each file counts for 100 parts. With 4 files the total is 400; one done and the second half
    // read gives (100 + 50) * 100 / 400 = 37 percent. At least one file is assumed, so the
    // division is never by zero.
    const int total = std::max(1, m_index.enabledFileCount()) * 100;
    int done = 0;
    PercentSteps steps(progress);
    for (auto it = m_index.entries().begin(); it != m_index.entries().end() && !cancelled; ++it) {
        if (!it->second.enabled)
            continue;
        const std::set<int32_t> off = switchedOffSystems(it->first);
        Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
        if (!openKnownPointFile(reader, m_cache, it->first, m_index.getFilePath(it))) {
            ++problems;
            // A file that fails still counts as done, or the percentage would fall short for the
            // rest of the run.
            ++done;
            continue;
        }
        Tvl::Data::PingResult ping;
        while (reader.readNextPing(ping)) {
            if (off.count(ping.systemId))
                continue;
            for (const Tvl::Data::PingBeam &beam : ping.beams)
                layers.add(beam);
            if (steps.report((100 * done + reader.progressPercent()) * 100 / total)) {
                cancelled = true;
                break;
            }
        }
        // The soundings after a cut are missing from the grid as a whole file's would be.
        if (!readToItsEnd(reader, m_cache, m_index, it))
            ++problems;
        reader.close();
        ++done;
    }

    // Comes after all files are in the depth layer: slopes estimated from a half-filled grid would
    // give wrong corrections.
    if (!cancelled && corrected && !rebuildCorrectedConfidenceLayer(progress))
        ++problems;

    if (backup) {
        // The old reference cells live only in the backup now: the resample runs to its end,
        // also after a cancel, or the layer would be lost with the next grid file.
        steps.restart("Rebuilding Reference Layer");
        const int32_t from = backup->indexOfLayerKind(LayerReference);
        GridUpdater reference(m_grid, referenceIndex);
        CellIterator cells(*backup, Tvl::Math::Rect2D(), from);
        while (Cell *cell = cells.nextValid()) {
            // An empty cell has no mean to carry over.
            if (cell->count() == 0)
                continue;
            const Tvl::Math::Point3D centre = cells.cellCentre();
            // Each old cell goes in as one point with its mean, so the new counts tell how many
            // old cells fell into a new one, not how many soundings were behind them.
            reference.addPoint(centre.x, centre.y, cell->mean());
            if (steps.report(cells.progress()))
                cancelled = true;
        }
    }
    return problems;
}

// Reads all enabled files a second time, against depth cells that must already be complete. False
// when the layer is missing or some file could not be opened or read to its end.
bool ProjectGridBuilder::rebuildCorrectedConfidenceLayer(Tvl::Util::IProgress *progress)
{
    using namespace Tvl::Grid;
    if (m_grid.indexOfLayerKind(LayerCorrectedConfidence) < 0)
        return false;
    PercentSteps steps(progress);
    steps.restart("Rebuilding Corrected 95% Confidence");
    clearLayerOfKind(m_grid, LayerCorrectedConfidence);
    CorrectedDepths corrected(m_grid);
    bool allOpened = true;
    const int total = std::max(1, m_index.enabledFileCount()) * 100;
    int done = 0;
    for (auto it = m_index.entries().begin(); it != m_index.entries().end(); ++it) {
        if (!it->second.enabled)
            continue;
        const std::set<int32_t> off = switchedOffSystems(it->first);
        Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
        if (!openKnownPointFile(reader, m_cache, it->first, m_index.getFilePath(it))) {
            allOpened = false;
            ++done;
            continue;
        }
        corrected.slopes().clearCache();
        Tvl::Data::PingResult ping;
        bool cancelled = false;
        while (reader.readNextPing(ping)) {
            if (off.count(ping.systemId))
                continue;
            for (const Tvl::Data::PingBeam &beam : ping.beams) {
                int32_t column = 0, row = 0;
                // Finding the cell also drops beams that lie on no cell of the grid.
                if (!isRejected(beam)
                    && m_grid.cellIndexAt(beam.easting, beam.northing, column, row))
                    corrected.add(beam, column, row);
            }
            if (steps.report((100 * done + reader.progressPercent()) * 100 / total)) {
                cancelled = true;
                break;
            }
        }
        if (!readToItsEnd(reader, m_cache, m_index, it))
            allOpened = false;
        reader.close();
        if (cancelled)
            break;
        ++done;
    }
    return allOpened;
}

// The query must reach the beams of the range grown by one cell, not just of the range; updateArea
// widens its query for that. False only after a cancel, which leaves the erased cells partly
// filled.
bool ProjectGridBuilder::rebuildCorrectedConfidenceArea(
    const CellRange &range, const Tvl::Sp::PingQuery &query, Tvl::Util::IProgress *progress)
{
    using namespace Tvl::Grid;
    if (m_grid.indexOfLayerKind(LayerCorrectedConfidence) < 0)
        return true;
    // Changed depths in the range also change the slopes of the cells next to it, so one more cell
    // on each side, corners included, is corrected anew.
    const CellRange ring = range.grown(1);
    eraseCells(m_grid, LayerCorrectedConfidence, innerRectOf(m_grid, ring));
    CorrectedDepths corrected(m_grid);
    PercentSteps steps(progress);
    steps.restart("Rebuilding Corrected 95% Confidence");
    Tvl::Sp::PingResultIterator pings(query, m_cache);
    while (pings.next()) {
        for (const Tvl::Data::PingBeam &beam : pings.ping().beams) {
            int32_t column = 0, row = 0;
            // The ring test keeps cells outside the erased ones from taking the same beam twice.
            if (!isRejected(beam) && m_grid.cellIndexAt(beam.easting, beam.northing, column, row)
                && ring.contains(column, row))
                corrected.add(beam, column, row);
        }
        if (steps.report(pings.progress()))
            return false;
    }
    return true;
}

// Erases the cells under the area and fills them again from the indexed files. True when it ran
// through or had nothing to do; false after a cancel, with the cells partly filled.
bool ProjectGridBuilder::updateArea(
    const Tvl::Math::Rect2D &area, bool clearLayers, Tvl::Util::IProgress *progress)
{
    using namespace Tvl::Grid;
    const bool corrected = isLayerOn(m_grid, LayerCorrectedConfidence);
    const bool intensity = isLayerOn(m_grid, LayerIntensity);
    if (clearLayers) {
        clearLayerOfKind(m_grid, LayerDefault);
        clearLayerOfKind(m_grid, LayerCorrectedConfidence);
        clearLayerOfKind(m_grid, LayerIntensity);
    }
    Tvl::Math::Rect2D rect = area;
    rect.normalize();
    // The beams of the edge cells (and, for the slopes, of their neighbours) lie up to one
    // (two) cells beyond the area; below 1 m a cell size squared would fall short of that.
    const double cell = m_grid.cellSize();
    // With 0.5 m cells and the corrected layer on, the margin is 2 * 0.5 * 1 = 1 m, two cells;
    // with 4 m cells it is 2 * 4 * 4 = 32 m, eight cells. Too wide does no harm, as beams outside
    // the range are dropped one by one below.
    const double margin = (corrected ? 2.0 : 1.0) * cell * std::max(cell, 1.0);
    Tvl::Math::Rect2D queryRect(
        rect.left - margin, rect.top + margin, rect.right + margin, rect.bottom - margin);

    Tvl::Sp::FileQueryResults found;
    m_index.queryPingsInRect(found, queryRect, -1);
    if (!m_grid.hasOrigin()) {
        // Nothing to erase yet; the first sounding would place the lattice the same way.
        if (found.empty())
            return true;
        m_grid.setOrigin(rect.center().x, rect.center().y, cell, true);
    }
    CellRange range;
    if (!cellRangeOf(m_grid, rect, range))
        return true;
    const Tvl::Math::Rect2D inner = innerRectOf(m_grid, range);
    // Erased before the check for an empty result, so that depth and intensity go away where no
    // ping is left.
    eraseCells(m_grid, LayerDefault, inner);
    eraseCells(m_grid, LayerIntensity, inner);
    if (found.empty())
        return true;

    const Tvl::Sp::PingQuery query = toPingQuery(found);
    DepthAndIntensity layers(m_grid, intensity);
    PercentSteps steps(progress);
    Tvl::Sp::PingResultIterator pings(query, m_cache);
    while (pings.next()) {
        for (const Tvl::Data::PingBeam &beam : pings.ping().beams) {
            int32_t column = 0, row = 0;
            if (m_grid.cellIndexAt(beam.easting, beam.northing, column, row)
                && range.contains(column, row))
                layers.add(beam);
        }
        if (steps.report(pings.progress()))
            return false;
    }
    // Only now are the depths of the range final, and the same query serves again because its
    // margin was doubled for this layer.
    if (corrected)
        return rebuildCorrectedConfidenceArea(range, query, progress);
    return true;
}

namespace {

// Empties the cells in place and passes over those that do not exist.
void clearCells(Grid &grid, int32_t kind, const CellSet &cells)
{
    const int32_t index = grid.indexOfLayerKind(kind);
    if (index < 0)
        return;
    Tvl::Grid::ToolCellFinder finder(grid, index);
    for (const auto &[column, row] : cells) {
        if (Tvl::Grid::Cell *cell = finder.cellAt(column, row))
            cell->clear();
    }
}

} // namespace

// The cells are refilled from the given pings alone, so these must include each ping with a beam
// in them and, when the corrected layer is on, in their side neighbours too. False when there is
// nothing to refresh: no cells, or a grid without an origin.
bool ProjectGridBuilder::refreshCells(
    const CellSet &cells, const std::vector<const Tvl::Data::PingResult *> &pings)
{
    using namespace Tvl::Grid;
    if (cells.empty() || !m_grid.hasOrigin())
        return false;
    const bool intensity = isLayerOn(m_grid, LayerIntensity);
    clearCells(m_grid, LayerDefault, cells);
    if (intensity)
        clearCells(m_grid, LayerIntensity, cells);
    DepthAndIntensity layers(m_grid, intensity);
    for (const Tvl::Data::PingResult *ping : pings) {
        for (const Tvl::Data::PingBeam &beam : ping->beams) {
            int32_t column = 0, row = 0;
            // A beam in a cell that was not cleared is already counted there and must not go in
            // again.
            if (m_grid.cellIndexAt(beam.easting, beam.northing, column, row)
                && cells.count({ column, row }))
                layers.add(beam);
        }
    }
    if (!isLayerOn(m_grid, LayerCorrectedConfidence))
        return true;
    // A copy, as the loop walks over cells while it inserts. Only the four side neighbours are
    // added, and shared ones once: cells (5,5) and (6,5) grow to 8 cells, not 10.
    CellSet grown = cells;
    for (const auto &[column, row] : cells) {
        grown.insert({ column + 1, row });
        grown.insert({ column - 1, row });
        grown.insert({ column, row + 1 });
        grown.insert({ column, row - 1 });
    }
    clearCells(m_grid, LayerCorrectedConfidence, grown);
    CorrectedDepths corrected(m_grid);
    for (const Tvl::Data::PingResult *ping : pings) {
        for (const Tvl::Data::PingBeam &beam : ping->beams) {
            int32_t column = 0, row = 0;
            if (!isRejected(beam) && m_grid.cellIndexAt(beam.easting, beam.northing, column, row)
                && grown.count({ column, row }))
                corrected.add(beam, column, row);
        }
    }
    return true;
}

// Builds the grid of an area in target and leaves the project grid as it is. A cell size of zero
// takes the project's. False after a cancel, with target partly filled.
bool ProjectGridBuilder::buildAreaGrid(Tvl::Grid::Grid &target, double cellSize,
    const Tvl::Math::Rect2D &area, const std::set<int32_t> &excludedFiles,
    Tvl::Util::IProgress *progress)
{
    using namespace Tvl::Grid;
    const double size = cellSize == 0.0 ? m_grid.cellSize() : cellSize;
    target.clear(false);
    if (m_grid.hasOrigin()) {
        // The first partition's lower-left corner on the project grid's.
        const double half = size * Grid::CellsPerPartition / 2.0;
        // Half a partition is measured in the target's own cell size, so the corners meet even
        // when the two grids differ in size.
        target.setOrigin(m_grid.partitionGeometry().originX() + half,
            m_grid.partitionGeometry().originY() + half, size, false);
    } else {
        target.setCellSizeIfUnset(size);
    }
    const int32_t from = m_grid.indexOfLayerKind(LayerReference);
    const int32_t to = target.indexOfLayerKind(LayerReference);
    if (from >= 0 && to >= 0 && m_grid.layerPartitionCount(from) > 0) {
        GridUpdater reference(target, to);
        CellIterator cells(m_grid, area, from);
        while (Cell *cell = cells.nextValid()) {
            if (cell->count() > 0) {
                const Tvl::Math::Point3D centre = cells.cellCentre();
                // One point per project cell, as in the resample of a rebuild.
                reference.addPoint(centre.x, centre.y, cell->mean());
            }
            if (progress && progress->setProgress(cells.progress()))
                return false;
        }
    }
    Tvl::Sp::FileQueryResults found;
    Tvl::Math::Rect2D rect = area;
    rect.normalize();
    m_index.queryPingsInArea(found, Tvl::Math::OrientedBox2D(rect), -1);
    // Left out before the ping query is made, so that excluded files are not read at all.
    found.erase(std::remove_if(found.begin(), found.end(),
                    [&](const Tvl::Sp::FileQueryResult &file) {
                        return excludedFiles.count(file.fileId) > 0;
                    }),
        found.end());
    const Tvl::Sp::PingQuery query = toPingQuery(found);
    // Intensity is filled whenever target has the layer, whatever the project grid shows.
    DepthAndIntensity layers(target, true);
    PercentSteps steps(progress);
    Tvl::Sp::PingResultIterator pings(query, m_cache);
    while (pings.next()) {
        // The beams are not clipped: a ping that touches the area brings all its beams, so target
        // can hold cells beyond the area's edge.
        for (const Tvl::Data::PingBeam &beam : pings.ping().beams)
            layers.add(beam);
        if (steps.report(pings.progress()))
            return false;
    }
    return true;
}
