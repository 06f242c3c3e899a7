#pragma once

#include "decode/files/IResultFileReader.h"
#include "decode/files/ResultReaderOptions.h"
#include "decode/gsf/GsfFile.h"

#include <memory>

namespace Tvl::GDALWrapper {
class GeoTransform;
} // namespace Tvl::GDALWrapper

namespace Tvl::Decode {

// Swath pings of a Generic Sensor Format file as georeferenced pings in the target grid,
// with the transducer offset the file says was applied added back to the reference point.
class GsfReader : public IResultFileReader
{
public:
    explicit GsfReader(const ResultReaderOptions &options);
    ~GsfReader() override;
    GsfReader(const GsfReader &) = delete;
    GsfReader &operator=(const GsfReader &) = delete;

    bool open(const QString &path) override;
    void close() override;
    int formatNumber() const override;
    bool isOpen() const override;
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;
    bool hasGeographicPositions() const override;
    // Rewinds; the read position stays after the first ping.
    bool firstPosition(double &latitude, double &longitude) override;
    QString readError() const override { return m_readError; }

    // False when a "GEOID" parameter names a model other than the ellipsoids taken as is.
    static bool isGeoidAccepted(const Gsf::ProcessingParameters &parameters);
    // The applied transducer offset of the parameters, zero when they hold none.
    static void appliedTransducerOffset(
        const Gsf::ProcessingParameters &parameters, double &x, double &y, double &z);

private:
    bool convertPing(const Gsf::SwathPing &source, Data::PingResult &ping);

    Gsf::GsfFile m_file;
    QString m_path;
    QString m_readError;
    Math::CRSDef m_targetCrs;
    bool m_keepHeights = false;
    std::unique_ptr<GDALWrapper::GeoTransform> m_transform;
    double m_leverArm[3] = { 0.0, 0.0, 0.0 };
    int m_pingCount = 0;
    bool m_hasIntensity = false;
};

} // namespace Tvl::Decode
