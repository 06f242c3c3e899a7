#pragma once

#include "data/traject/ITrajectoryIO.h"
#include "decode/parsers/NcomParser.h"

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Traject {

// OXTS NCOM and Coda Octopus MCOM navigation logs: fixed-length packets from the first byte,
// one position and one motion record each; MCOM's delayed heave replaces the real-time one.
class OxtsIO : public ITrajectoryIO
{
public:
    enum class Mode
    {
        Ncom,
        Mcom
    };

    // Fewer packets than this do not open.
    static constexpr qint64 minimumPackets = 100;

    explicit OxtsIO(Mode mode);
    ~OxtsIO() override;
    OxtsIO(const OxtsIO &) = delete;
    OxtsIO &operator=(const OxtsIO &) = delete;

    QString fileSuffix() const override;
    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    void setUpdateRateLimit(double rateHz) override;
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    QString readError() const override { return m_readError; }

private:
    qint32 format() const;
    bool parseAt(qint64 offset);
    void widenHeaveMargin();

    Mode m_mode;
    Decode::NcomParser m_parser;
    std::unique_ptr<Util::MappedFile> m_file;
    QString m_path;
    QString m_readError;
    qint64 m_firstPacket = -1;
    qint64 m_lastPacket = -1;
    double m_heaveMargin = 0.0;
    double m_minInterval = 0.0;
};

} // namespace Tvl::Traject
