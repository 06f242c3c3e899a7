#pragma once

#include "data/traject/ITrajectoryIO.h"

#include <QString>

#include <limits>
#include <memory>

class QSaveFile;

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Traject {

// The suite's own trajectory file: a 1280-byte header, the file-name block, then position
// and motion records in time order, all little-endian.
class IO : public ITrajectoryIO
{
public:
    static constexpr int headerSize = 1280;
    static constexpr int maxCrsUnits = 588;
    static constexpr int maxFileNameUnits = 128;

    IO();
    ~IO() override;
    IO(const IO &) = delete;
    IO &operator=(const IO &) = delete;

    QString fileSuffix() const override;
    FileInfo open(const QString &path, bool forReading) override;
    void close() override;
    bool isOpen() const override;
    bool read(Trajectory &trajectory, double startTime, double endTime,
        Util::IProgress *progress = nullptr) override;
    // The file is replaced only when every byte was written; a reference-system text that
    // the header cannot hold whole is refused. Either way the output is closed afterwards.
    bool write(Trajectory &trajectory) override;

    // Why the last open or write failed; empty after a success.
    QString errorString() const { return m_error; }

private:
    bool writeAll(const QByteArray &bytes);
    bool writeRecords(Trajectory &trajectory, const QString &crsText);

    std::unique_ptr<Util::MappedFile> m_input;
    std::unique_ptr<QSaveFile> m_output;
    double m_startTime = -std::numeric_limits<double>::max();
    double m_endTime = std::numeric_limits<double>::max();
    QString m_error;
};

} // namespace Tvl::Traject
