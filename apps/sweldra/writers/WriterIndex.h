/*
 * Declares the index writer, which has two stages: entries pile up in a plain list during the
 * import, and flush packs them into the tree that close saves and tree() hands out.
 */
#pragma once

#include "writers/IResultFileWriter.h"

#include "math/Point3D.h"
#include "store/SpatialTree.h"

#include <vector>

namespace Tvl::MbeProc::SWShared {

// The spatial index of a file's pings (the ".spatial" file), packed from every ping written.
class WriterIndex : public IResultFileWriter
{
public:
    WriterIndex();
    ~WriterIndex() override;

    WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const Grid::Grid *projectGrid, const PointImportOptions &options,
        const SystemIdSet &excludedSystems, const LineRecords &lineRecords) override;
    void flush() override;
    bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems) override;
    void reset() override;
    void consolidate() override;
    bool writePing(PingWriteInfo &info, const Data::PingResult &ping) override;

    const Sp::SpatialTree &tree() const { return m_tree; }

private:
    QString m_outputPath;
    // Working space lent to pingFootprint, kept as a member so that it can be used again from ping
    // to ping.
    std::vector<Math::Point3D> m_scratch;
    // Empty until flush.
    Sp::SpatialTree m_tree;
    std::vector<Sp::SpatialValue> m_pending;
};

} // namespace Tvl::MbeProc::SWShared
