#pragma once

#include "data/traject/ITrajectoryIO.h"
#include "traject/AnppPacketState.h"

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Traject {

// Advanced Navigation ANPP logs: one position and one motion record per output cycle,
// timed by the cycle's system state.
class ANPPIO : public ITrajectoryIO
{
public:
    // Bytes looked at from either end of the file when opening.
    static constexpr qint64 scanLength = 5000;

    ANPPIO();
    ~ANPPIO() override;
    ANPPIO(const ANPPIO &) = delete;
    ANPPIO &operator=(const ANPPIO &) = delete;

    QString fileSuffix() const override;
    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    void setUpdateRateLimit(double rateHz) override;
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    QString readError() const override { return m_readError; }

private:
    bool scanStart(double &startTime);
    void scanEnd(double &endTime, std::vector<double> &cycleTimes);
    void storeCycle(Trajectory &trajectory, double time) const;

    std::unique_ptr<Util::MappedFile> m_file;
    QString m_path;
    QString m_readError;
    AnppPacketState m_state;
    qint64 m_firstPacket = 0;
    double m_minInterval = 0.0;
};

} // namespace Tvl::Traject
