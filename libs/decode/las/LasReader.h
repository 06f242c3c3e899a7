#pragma once

#include "decode/files/IResultFileReader.h"
#include "decode/files/PingSegmenter.h"
#include "decode/las/LasHeader.h"

#include <QString>

#include <memory>

namespace Tvl::Decode {

class ILasPointSource;
struct LasPoint;

// Lidar point clouds of LAS and LAZ files, cut into pings by the segmenter so that they are
// processed like swath data. LAS records are read directly, LAZ through LASzip.
class LasReader : public IResultFileReader
{
public:
    LasReader();
    ~LasReader() override;
    LasReader(const LasReader &) = delete;
    LasReader &operator=(const LasReader &) = delete;

    bool open(const QString &path) override;
    void close() override;
    bool isOpen() const override;
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;
    QString readError() const override { return m_readError; }

    // Why the last open failed.
    QString errorString() const { return m_error; }
    const LasHeader &header() const { return m_header; }
    quint64 pointTotal() const { return m_pointTotal; }

private:
    void convert(const LasPoint &point, Data::PingBeam &beam) const;

    std::unique_ptr<ILasPointSource> m_source;
    LasHeader m_header;
    QString m_error;
    QString m_path;
    QString m_readError;
    quint64 m_pointIndex = 0;
    quint64 m_pointTotal = 0;
    int m_pingCounter = 0;
    bool m_hasColour = false;
    Data::PingBeam m_pendingPoint;
    bool m_hasPendingPoint = false;
    PingSegmenter m_segmenter;
};

} // namespace Tvl::Decode
