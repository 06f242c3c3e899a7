#pragma once

#include "decode/sp/PingQuery.h"
#include "math/Rect2D.h"
#include "project/CellRange.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Tvl::Data {
class PingResult;
}
namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Sp {
class Index;
class PointFileCache;
class PingResultIterator;
} // namespace Tvl::Sp
namespace Tvl::Util {
class IProgress;
}

// Global cells (column, row).
using CellSet = std::set<std::pair<int32_t, int32_t>>;

// What a whole rebuild of the project grid is asked to do.
struct GridRebuildRequest
{
    // Also layer 1 and the extent go, unless layer 1 holds data.
    bool clearAll = false;
    // 1 keeps the layer's switch, 2 switches it on, anything else off.
    int correctedConfidenceMode = 1;
    int intensityMode = 1;
    // 0 keeps the cell size.
    double newCellSize = 0.0;
};

// Builds the project grid's layers from the point files: depth (0), reference resampled to a
// new cell size (1), slope-corrected depth (2) and intensity (3). Whole builds read each
// enabled file; area builds read the pings the point store finds in the area through the
// project's open-file cache. Writes no file. GUI thread only.
class ProjectGridBuilder
{
public:
    ProjectGridBuilder(
        Tvl::Grid::Grid &grid, Tvl::Sp::Index &index, Tvl::Sp::PointFileCache &cache);
    virtual ~ProjectGridBuilder();

    // Point files that could not be read; cancelled tells a cancel apart.
    unsigned rebuild(
        const GridRebuildRequest &request, Tvl::Util::IProgress *progress, bool &cancelled);
    // Layers 0, 3 (and 2 when on) of the cells the area touches, from every point that falls
    // in them; clearLayers empties those layers over the whole grid first. False on cancel.
    bool updateArea(
        const Tvl::Math::Rect2D &area, bool clearLayers, Tvl::Util::IProgress *progress);
    // Layer 2 over the whole grid; false when some point file could not be read.
    bool rebuildCorrectedConfidenceLayer(Tvl::Util::IProgress *progress);
    // Layer 2 of the range and its ring of neighbours, from the query's pings. False on cancel.
    bool rebuildCorrectedConfidenceArea(
        const CellRange &range, const Tvl::Sp::PingQuery &query, Tvl::Util::IProgress *progress);

    // The cells of the set built again from the pings' beams, which must hold every point of
    // those cells (and, with layer 2 on, of their neighbours): layers 0 and 3 (when on) of the
    // set, layer 2 (when on) of the set grown by the four neighbours of each cell. After point
    // edits in memory. False when the set is empty.
    bool refreshCells(
        const CellSet &cells, const std::vector<const Tvl::Data::PingResult *> &pings);
    // Fills the target, anchored at the project grid's origin (cellSize 0: the project's), with
    // the project's reference cells and the points of the area; the files of the excluded ids
    // stay out. False when cancelled.
    bool buildAreaGrid(Tvl::Grid::Grid &target, double cellSize, const Tvl::Math::Rect2D &area,
        const std::set<int32_t> &excludedFiles, Tvl::Util::IProgress *progress);

    // The cells of the area's corners; false while the grid has no origin.
    static bool cellRangeOf(
        const Tvl::Grid::Grid &grid, const Tvl::Math::Rect2D &area, CellRange &range);
    // A rectangle inside the range's cells and holding their centres, for the cell tools.
    static Tvl::Math::Rect2D innerRectOf(const Tvl::Grid::Grid &grid, const CellRange &range);

private:
    std::set<int32_t> switchedOffSystems(int32_t fileId) const;

    Tvl::Grid::Grid &m_grid;
    Tvl::Sp::Index &m_index;
    Tvl::Sp::PointFileCache &m_cache;
};
