#pragma once

#include "data/traject/ITrajectoryIO.h"
#include "decode/parsers/PosMvGroupParser.h"

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Traject {

// Applanix POS MV group logs: one position and one motion record per navigation group of
// the selected sensor; true heave (group 111) replaces the real-time heave.
class PosMVIO : public ITrajectoryIO
{
public:
    static constexpr qint32 navigationGroup = 102;
    static constexpr qint32 trueHeaveGroup = 111;

    explicit PosMVIO(qint32 group = navigationGroup);
    ~PosMVIO() override;
    PosMVIO(const PosMVIO &) = delete;
    PosMVIO &operator=(const PosMVIO &) = delete;

    QString fileSuffix() const override;
    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    QString readError() const override { return m_readError; }

private:
    Decode::PosMvGroupHeader headerAt(qint64 offset) const;
    static bool hasRecordTime(const Decode::PosMvGroupHeader &header);

    qint32 m_group;
    Decode::PosMvGroupParser m_parser;
    std::unique_ptr<Util::MappedFile> m_file;
    QString m_path;
    QString m_readError;
    qint64 m_firstPacket = -1;
    qint64 m_lastPacket = -1;
};

} // namespace Tvl::Traject
