#pragma once

#include "writers/PointImportOptions.h"
#include "writers/ResultStatistics.h"
#include "writers/WriterTypes.h"

#include "decode/files/TvlHeaderSystems.h"

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::Grid {
class Grid;
} // namespace Tvl::Grid

namespace Tvl::MbeProc::SWShared {

// One product of an imported point file. A writer is opened once, fed the pings, flushed after
// the last one and closed.
class IResultFileWriter
{
public:
    virtual ~IResultFileWriter();

    virtual WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const Grid::Grid *projectGrid, const PointImportOptions &options,
        const SystemIdSet &excludedSystems, const LineRecords &lineRecords)
        = 0;
    virtual void flush() = 0;
    // False when the product could not be written.
    virtual bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems)
        = 0;
    // Why close() failed, as the system told it; empty when not known.
    virtual QString closeError() const { return QString(); }
    // Drops buffers.
    virtual void reset();
    // Another million points passed: bound the memory held.
    virtual void consolidate() = 0;
    virtual bool writePing(PingWriteInfo &info, const Data::PingResult &ping) = 0;
    // The product goes into the slot (FileSets::stagedPath of the slot and its path), for the
    // caller to put in place together with the others; empty: in its place.
    void setStaging(const QString &slot) { m_slot = slot; }
    const QString &staging() const { return m_slot; }

protected:
    // Where close() writes the product of the path.
    QString pathToWrite(const QString &path) const;

    IResultFileWriter() = default;
    IResultFileWriter(const IResultFileWriter &) = default;
    IResultFileWriter &operator=(const IResultFileWriter &) = default;

private:
    QString m_slot;
};

// The file a writer makes for the input: named after the complete base name of an own result
// file (type 1), else after the whole file name, with the writer's extension.
QString writerOutputPath(const QString &outputFolder, const QString &inputPath,
    int32_t fileTypeRead, const QString &extension);

} // namespace Tvl::MbeProc::SWShared
