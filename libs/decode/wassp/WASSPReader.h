#pragma once

#include "decode/files/IResultFileReader.h"
#include "decode/wassp/WASSPPacketDecoder.h"
#include "decode/wassp/WASSPPacketFile.h"
#include "math/CRSDef.h"

#include <memory>

namespace Tvl::GDALWrapper {
class GeoTransform;
}

namespace Tvl::Decode {

// Corrected bathymetry (system 1) and water-column targets (system 10) of a WASSP recording
// as processed pings in the target reference system. Packets without soundings give pings
// without beams.
class WASSPReader : public IResultFileReader
{
public:
    // keepHeights 0 transforms heights as well.
    WASSPReader(const Math::CRSDef &target, int keepHeights);
    ~WASSPReader() override;
    WASSPReader(const WASSPReader &) = delete;
    WASSPReader &operator=(const WASSPReader &) = delete;

    bool open(const QString &path) override;
    QString readError() const override { return m_readError; }
    void close() override;
    int formatNumber() const override;
    bool isOpen() const override;
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;
    bool hasGeographicPositions() const override;
    bool firstPosition(double &latitude, double &longitude) override;
    TvlHeaderSystems systems() const override;

    double referenceTime() const { return m_decoder.referenceTime(); }

private:
    void findReferenceTime();

    WASSPPacketFile m_file;
    QString m_readError;
    WASSPPacketDecoder m_decoder;
    std::unique_ptr<GDALWrapper::GeoTransform> m_transform;
    int m_bathymetryPings = 0;
    int m_waterColumnPings = 0;
    double m_sensorUpdateTime = 0.0;
};

} // namespace Tvl::Decode
