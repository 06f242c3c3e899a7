#pragma once

#include "data/traject/ITrajectoryIO.h"

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Traject {

// Applanix SBET: headerless 136-byte records of 17 little-endian doubles, times in GPS
// seconds of the week and angles in radians.
class SBETIO : public ITrajectoryIO
{
public:
    static constexpr qint64 recordSize = 136;

    SBETIO();
    ~SBETIO() override;
    SBETIO(const SBETIO &) = delete;
    SBETIO &operator=(const SBETIO &) = delete;

    QString fileSuffix() const override;
    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    // The start of the GPS week holding the time, or 0 for 0.
    double setReferenceTime(double time) override;
    void setUpdateRateLimit(double rateHz) override;
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    QString readError() const override { return m_readError; }

private:
    qint64 recordCount() const;
    double recordValue(qint64 record, int field) const;

    std::unique_ptr<Util::MappedFile> m_file;
    QString m_path;
    QString m_readError;
    double m_referenceTime = 0.0;
    double m_minInterval = 0.0;
};

} // namespace Tvl::Traject
