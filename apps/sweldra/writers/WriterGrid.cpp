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
    m_useIntensity = options.useIntensity;
    m_depth.reset();
    m_intensity.reset();
    m_grid = std::make_unique<Grid::Grid>();
    if (projectGrid != nullptr) {
        // Laid out like the project grid, so that its cells merge one to one.
        if (projectGrid->hasOrigin()) {
            m_grid->setLayerDefinitions(projectGrid->layerDefinitions());
            projectGrid->copyGeometryTo(*m_grid);
        } else {
            m_grid->setCellSizeIfUnset(projectGrid->cellSize());
        }
    }
    m_depth = std::make_unique<LayerFeed>();
    m_depth->layer = m_grid->layer(m_grid->indexOfLayerKind(Grid::LayerDefault));
    m_intensity = std::make_unique<LayerFeed>();
    m_intensity->layer = m_grid->layer(m_grid->indexOfLayerKind(Grid::LayerIntensity));
    m_outputPath
        = writerOutputPath(outputFolder, inputPath, fileTypeRead, QStringLiteral("filegrid"));
    return { true, m_outputPath, WriterKind::FileGrid };
}

bool WriterGrid::writePing(PingWriteInfo &, const Data::PingResult &ping)
{
    if (m_depth == nullptr || m_depth->layer == nullptr || m_excluded.count(ping.systemId) != 0)
        return false;
    m_depth->hint = m_depth->layer->addValues(ping.beams.data(), ping.beams.size(), m_depth->hint);
    if (m_useIntensity && m_intensity->layer != nullptr) {
        for (const Data::PingBeam &beam : ping.beams) {
            if ((beam.flags & Data::PingResult::BeamFlagRejected) != 0)
                continue;
            Data::PingBeam value = beam;
            value.ping = nullptr;
            value.flags = 0;
            value.height = beam.intensity;
            m_intensity->hint = m_intensity->layer->addValue(value, m_intensity->hint);
        }
    }
    return true;
}

bool WriterGrid::close(int32_t, const ResultStatistics &, const Decode::TvlHeaderSystems &)
{
    if (!m_writeFile)
        return true;
    if (m_grid == nullptr)
        return false;
    Grid::GridFile file(*m_grid);
    return file.write(m_outputPath);
}

void WriterGrid::flush() { }
void WriterGrid::reset() { }
void WriterGrid::consolidate() { }

} // namespace Tvl::MbeProc::SWShared
