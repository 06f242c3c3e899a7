#pragma once

#include "writers/IResultFileWriter.h"

#include <memory>

namespace Tvl::MbeProc::SWShared {

// The project's own result file of an imported point file. An own result file under options
// that keep it as it is is copied into the project (or used where it lies); everything else is
// re-encoded ping by ping into a new file, written beside it under a temporary name and put in
// place only once complete.
class WriterTvlRes : public IResultFileWriter
{
public:
    WriterTvlRes();
    ~WriterTvlRes() override;
    WriterTvlRes(const WriterTvlRes &) = delete;
    WriterTvlRes &operator=(const WriterTvlRes &) = delete;

    WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const Grid::Grid *projectGrid, const PointImportOptions &options,
        const SystemIdSet &excludedSystems, const LineRecords &lineRecords) override;
    void flush() override;
    bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems) override;
    void reset() override;
    void consolidate() override;
    bool writePing(PingWriteInfo &info, const Data::PingResult &ping) override;

    // The input itself serves as the project's result file (copied or in place).
    bool keepsInput() const;

private:
    class Impl;
    class ImplDummy;
    class ImplTvlRes;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tvl::MbeProc::SWShared
