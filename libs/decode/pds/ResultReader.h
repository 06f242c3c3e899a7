#pragma once

#include "decode/files/IResultFileReader.h"
#include "decode/pds/ReaderBase.h"

#include <set>
#include <utility>

namespace Tvl::Decode::PDS {

// The computed multibeam results of a PDS file (data kind 1011) as pings with a reference
// position, attitude and georeferenced beams.
class ResultReader : public IResultFileReader, public ReaderBase
{
public:
    // The system's kit; without it every open fails.
    ResultReader();
    explicit ResultReader(std::unique_ptr<Platform::IPdsKit> kit);
    ~ResultReader() override;

    bool open(const QString &path) override;
    void close() override;
    int formatNumber() const override;
    // With a file that has at least one result source.
    bool isOpen() const override;
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;
    bool hasGeographicPositions() const override;
    bool firstPosition(double &latitude, double &longitude) override;
    TvlHeaderSystems systems() const override;

protected:
    std::vector<quint16> dataKinds() const override;

private:
    int m_pingCount = 0;
    std::set<std::pair<int, bool>> m_seenSystems;
};

} // namespace Tvl::Decode::PDS
