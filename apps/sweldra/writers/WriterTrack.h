#pragma once

#include "writers/IResultFileWriter.h"

#include "math/PolyLine3D.h"

#include <vector>

namespace Tvl::MbeProc::SWShared {

// The vessel track of a file (the "track" file): the pings' reference positions in time order,
// thinned while the import runs and averaged into at most about 100 vertices at the end.
class WriterTrack : public IResultFileWriter
{
public:
    WriterTrack();
    ~WriterTrack() override;

    WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const Grid::Grid *projectGrid, const PointImportOptions &options,
        const SystemIdSet &excludedSystems, const LineRecords &lineRecords) override;
    void flush() override;
    bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems) override;
    void reset() override;
    void consolidate() override;
    bool writePing(PingWriteInfo &info, const Data::PingResult &ping) override;

    struct TrackPoint
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double time = 0.0;
    };
    static constexpr uint32_t vertexLimit = 100;

    const Math::PolyLine3D &track() const { return m_track; }
    const std::vector<TrackPoint> &points() const { return m_points; }
    // Grid bearing from the first to the last vertex; 0 with fewer than two.
    double heading() const;
    double meanTransducerHeight() const { return m_meanHeight; }

private:
    std::vector<TrackPoint> m_points;
    QString m_outputPath;
    double m_meanHeight = 0.0;
    Math::PolyLine3D m_track;
};

} // namespace Tvl::MbeProc::SWShared
