#pragma once

#include "writers/BackgroundGridFeed.h"
#include "writers/IResultFileWriter.h"

#include "grid/Grid.h"

#include <memory>

namespace Tvl::MbeProc::SWShared {

// The per-file grid (the "filegrid" file): every sounding in the depth layer, the intensities of
// the accepted ones in the intensity layer, laid out like the project grid.
class WriterGrid : public IResultFileWriter
{
public:
    WriterGrid();
    ~WriterGrid() override;

    WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const Grid::Grid *projectGrid, const PointImportOptions &options,
        const SystemIdSet &excludedSystems, const LineRecords &lineRecords) override;
    void flush() override;
    bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems) override;
    QString closeError() const override { return m_closeError; }
    void reset() override;
    void consolidate() override;
    bool writePing(PingWriteInfo &info, const Data::PingResult &ping) override;

    // Once every ping written is in it.
    const Grid::Grid *grid() const;
    Grid::Grid *grid();
    // Whether close writes the file.
    void setWriteFile(bool write) { m_writeFile = write; }

private:
    void settle() const;

    bool m_writeFile = true;
    std::unique_ptr<Grid::Grid> m_grid;
    Grid::LayerCells *m_depth = nullptr;
    Grid::LayerCells *m_intensity = nullptr; // null unless intensities are gridded
    // The soundings go into the grid on a thread of its own; gone before the grid.
    std::unique_ptr<BackgroundGridFeed> m_feed;
    QString m_outputPath;
    QString m_closeError;
    SystemIdSet m_excluded;
};

} // namespace Tvl::MbeProc::SWShared
