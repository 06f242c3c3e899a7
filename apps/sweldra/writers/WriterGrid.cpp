/*
 * Collects the soundings of one file in a grid of its own and writes that grid at close. Pings are
 * handed to a BackgroundGridFeed, which fills the cells of the layers that open looked up. Whoever
 * reads the grid must therefore first wait for the feed, as grid() does, or end it, as flush and
 * close do.
 */
#include "writers/WriterGrid.h"

#include "data/results/PingResult.h"
#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/LayerCells.h"

namespace Tvl::MbeProc::SWShared {

WriterGrid::WriterGrid() = default;
WriterGrid::~WriterGrid() = default;

WriterOpenResult WriterGrid::open(const QString &outputFolder, const QString &inputPath,
    int32_t fileTypeRead, const Grid::Grid *projectGrid, const PointImportOptions &options,
    const SystemIdSet &excludedSystems, const LineRecords &)
{
    m_excluded = excludedSystems;
    // The feed holds on to cells of the old grid, so it has to go before that grid is replaced
    // below.
    m_feed.reset();
    m_depth = nullptr;
    m_intensity = nullptr;
    m_grid = std::make_unique<Grid::Grid>();
    if (projectGrid != nullptr) {
        // Laid out like the project grid, so that its cells merge one to one.
        if (projectGrid->hasOrigin()) {
            m_grid->setLayerDefinitions(projectGrid->layerDefinitions());
            projectGrid->copyGeometryTo(*m_grid);
        } else {
            // A project grid without an origin has no geometry to copy yet, so only its cell size
            // is passed on.
            m_grid->setCellSizeIfUnset(projectGrid->cellSize());
        }
    }
    // Looked up only after the layer definitions are in, since these pointers lead into the layers
    // of m_grid and are used until the next open.
    m_depth = m_grid->layer(m_grid->indexOfLayerKind(Grid::LayerDefault));
    m_intensity = options.useIntensity
        ? m_grid->layer(m_grid->indexOfLayerKind(Grid::LayerIntensity))
        : nullptr;
    m_outputPath
        = writerOutputPath(outputFolder, inputPath, fileTypeRead, QStringLiteral("filegrid"));
    return { true, m_outputPath, WriterKind::FileGrid };
}

bool WriterGrid::writePing(PingWriteInfo &, const Data::PingResult &ping)
{
    if (m_depth == nullptr || m_excluded.count(ping.systemId) != 0)
        return false;
    // From the first ping on, until flushed: a thread the writer holds only while it is fed.
    if (m_feed == nullptr)
        m_feed = std::make_unique<BackgroundGridFeed>(*m_depth, m_intensity);
    m_feed->add(ping);
    return true;
}

void WriterGrid::settle() const
{
    if (m_feed != nullptr)
        m_feed->wait();
}

const Grid::Grid *WriterGrid::grid() const
{
    settle();
    return m_grid.get();
}

Grid::Grid *WriterGrid::grid()
{
    settle();
    return m_grid.get();
}

bool WriterGrid::close(int32_t, const ResultStatistics &, const Decode::TvlHeaderSystems &)
{
    m_feed.reset();
    // With writing turned off, close still succeeds and the grid stays available through grid().
    if (!m_writeFile)
        return true;
    if (m_grid == nullptr)
        return false;
    Grid::GridFile file(*m_grid);
    const bool written = file.write(pathToWrite(m_outputPath));
    m_closeError = written ? QString() : file.errorString();
    return written;
}

void WriterGrid::flush()
{
    m_feed.reset();
}

void WriterGrid::reset()
{
    m_feed.reset();
}

void WriterGrid::consolidate() { }

} // namespace Tvl::MbeProc::SWShared
