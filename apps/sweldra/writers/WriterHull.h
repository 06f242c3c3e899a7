#pragma once

#include "writers/IResultFileWriter.h"

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <vector>

namespace Tvl::MbeProc::SWShared {

// The coverage hull of a file's ping footprints (the "hull" file) and the file's footprint:
// the smallest rectangle around them, a little larger.
class WriterHull : public IResultFileWriter
{
public:
    WriterHull();
    ~WriterHull() override;

    WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const Grid::Grid *projectGrid, const PointImportOptions &options,
        const SystemIdSet &excludedSystems, const LineRecords &lineRecords) override;
    void flush() override;
    bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems) override;
    void reset() override;
    void consolidate() override;
    bool writePing(PingWriteInfo &info, const Data::PingResult &ping) override;

    const Math::PolyLine3D &hull() const { return m_hull; }
    const Math::OrientedBox2D &footprint() const { return m_footprint; }
    // What the corners seen so far are held as (for tests of the memory bound).
    uint32_t heldPointCount() const { return m_collected.count(); }

private:
    QString m_outputPath;
    Math::OrientedBox2D m_footprint;
    Math::PolyLine3D m_hull;
    Math::PolyLine3D m_collected;
    std::vector<Math::Point3D> m_scratch;
};

} // namespace Tvl::MbeProc::SWShared
