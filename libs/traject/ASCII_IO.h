#pragma once

#include "data/traject/ITrajectoryIO.h"
#include "data/traject/Motion.h"
#include "data/traject/Position.h"
#include "decode/formats/FormatDef.h"

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Traject {

// Text trajectories laid out by a user ASCII format definition: one position, and motion
// when the definition has attitude fields, per line. The file is read whole.
class ASCII_IO : public ITrajectoryIO
{
public:
    ASCII_IO();
    explicit ASCII_IO(const Decode::Fmt::FormatDef &format);
    ~ASCII_IO() override;
    ASCII_IO(const ASCII_IO &) = delete;
    ASCII_IO &operator=(const ASCII_IO &) = delete;

    QString fileSuffix() const override;
    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    void setUpdateRateLimit(double rateHz) override;
    // The definition as the trajectory settings keep it (no key prefix).
    void setImportSettings(const QVariantMap &settings) override;
    // A cancel answers false at once; what was stored stays, unsorted.
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    QString readError() const override { return m_readError; }

    // Fills position, motion and time from one line; false when it is no record.
    bool parseLine(const QString &line);
    const Position &position() const { return m_position; }
    const Motion &motion() const { return m_motion; }
    double time() const { return m_time; }
    bool hasMotion() const { return m_hasMotion; }

private:
    void deriveFlags();
    QStringList split(const QString &line) const;
    void store(int observationType, double value);

    Decode::Fmt::FormatDef m_format;
    bool m_hasMotion = false;
    bool m_hasErrors = false;
    std::unique_ptr<Util::MappedFile> m_file;
    QString m_path;
    QString m_readError;
    Position m_position;
    Motion m_motion;
    double m_time = 0.0;
    double m_minInterval = 0.0;
};

} // namespace Tvl::Traject
